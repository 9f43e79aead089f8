// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "forms/design_values.h"

#include <QMainWindow>

namespace platform {
class ScreenKeeper;
}

namespace forms {

// A top-level window built from its definition: the designer file sets up its controls, and
// these dynamic properties carry what Qt widgets have no property for. Of the window:
//   clientPosition    QPoint   where the top-left corner of the client area (below any menu
//                              bar) opens on the screen; the window's geometry gives its size
//   systemBackground  QString  the desktop colour the window is filled with: "buttonFace" or
//                              "grayText"
// and of any control:
//   pointSizeF        double   a fractional font size, which designer files cannot hold
//   pictureFile       QString  the picture a label shows, at its natural size; a file named
//                              like it with "@2x" is taken on denser screens
// A window may carry values of its own besides, which it takes itself (DesignValues).
//
// A form is created and destroyed by its FormSlot: destroying it is unloading it.
class Form : public QMainWindow {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);

    // Applies the definition's extra values above, once the designer file has set the window
    // up and the window has taken its own values from `windowValues` (those of the window that
    // only it reads). Throws DesignError when a value is missing or of another type, when the
    // background is neither of the two, or when the window or a control carries a value that
    // nothing took (a misspelt name). Call it once, as the window loads.
    void applyDefinition(DesignValues& windowValues);
    // The same for a window with no values of its own.
    void applyDefinition();

    // The load handler, run once the controls exist and before the window is shown.
    virtual void onLoad() {}

    // Stops the window's timers and takes its icon out of the notification area, so that
    // neither outlives the window while it waits to be deleted.
    void stopTimersAndRemoveTrayIcon();

    // Showing a hidden window leaves its state as it is: a minimised one comes back minimised.
    void setVisible(bool visible) override;

    // Moves the window, when it is on screen, just enough to lie wholly inside its screen's
    // available area, frame included. It is kept there by itself when shown, when it comes back
    // from being minimised and when the screens change.
    void placeOnScreen();

signals:
    // The user closed the window through its title bar.
    void closedByUser();

protected:
    // Runs whenever the window's size or state changes, minimising and restoring included.
    virtual void onResize() {}

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::ScreenKeeper* screenKeeper_;
};

} // namespace forms
