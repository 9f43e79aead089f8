// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QScreen;
class QWidget;
class QWindow;

namespace platform {

// Where a window's frame goes so that it lies wholly inside `area`: where it already does, where
// it is; otherwise moved just enough, edge by edge. A frame wider or taller than the area keeps
// its left or top edge inside, where the title bar and the window's beginning are.
QPoint framePositionInside(const QRect& frame, const QRect& area);

// Keeps a top-level window wholly inside the available area of its screen (without panels),
// frame included. Checked at a few moments only, so that a window the user moves stays where
// the user put it: when the window is shown, when it comes back from being minimised, when
// asked (placeNow), and when a screen's area changes or a screen goes away while the window is
// on screen.
//
// The window manager frames a window only once it is mapped, and tells its frame's size
// asynchronously: a window shown for the first time is placed by the frame of a window seen
// before (or none), and corrected once, if at all, when its own frame is known.
class ScreenKeeper final : public QObject {
public:
    // Starts keeping `window` on screen for as long as it exists. Null where the platform
    // places windows itself (Wayland).
    static ScreenKeeper* watch(QWidget* window);

    // Moves the window inside its screen's available area now if it is on screen and does not
    // lie wholly inside it.
    void placeNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenKeeper(QWidget* window);
    void watchScreen(QScreen* screen);
    void watchNativeWindow();
    void onScreenChanged();
    void onQueuedScreenCheck();
    // Places the window shown last by its own frame, once the window manager has framed it.
    void placeByOwnFrame();
    // The frame as the window manager has drawn it, or as the last frame seen suggests.
    QMargins frameMargins() const;
    // Whether the window is on screen in a state the program places: not minimised, maximised
    // or full-screen.
    bool canPlace() const;
    // Where the client area goes so that the frame around it lies inside its screen's area.
    QPoint placeFor(const QRect& client, const QMargins& margins) const;
    void moveClientTo(QPoint position);

    QWidget* window_;
    QPointer<QWindow> nativeWindow_;
    QMargins ownMargins_;
    // Where the window was when it was last shown, and where it was placed then.
    QPoint shownAt_;
    QPoint placedAt_;
    bool awaitingFrame_ = false;
    bool screenCheckQueued_ = false;
};

} // namespace platform
