#pragma once

#include <QMainWindow>

namespace forms {

// A top-level window built from its definition: the designer file sets up its controls, and
// these dynamic properties of the window carry what Qt widgets have no property for:
//   clientArea        QRect    where the client area (below any menu bar) opens on the screen,
//                              and its size
//   systemBackground  QString  the desktop colour the window is filled with: "buttonFace" or
//                              "grayText"
// and of any control:
//   pointSizeF        double   a fractional font size, which designer files cannot hold
//
// A form is created and destroyed by its FormSlot: destroying it is unloading it.
class Form : public QMainWindow {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);

    // The load handler, run once the controls exist and before the window is shown.
    virtual void formLoad() {}

    // Stops what would otherwise outlive the window until it is deleted: its timers and its
    // notification-area icon.
    void releaseControls();

signals:
    // The user closed the window through its title bar.
    void closedByUser();

protected:
    // Applies the definition's extra properties; call once the designer file is set up.
    void applyDefinition();

    // Runs whenever the window's size or state changes, minimising and restoring included.
    virtual void formResize() {}

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace forms
