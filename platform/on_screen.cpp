// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace platform {
namespace {

int fittedStart(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The frame last seen around any of the program's windows: the best guess for a window that
// the window manager has not framed yet, since it draws them all alike.
QMargins lastSeenMargins;

// Margins that can be a frame. On X11 Qt works out a window's frame from the window manager's
// windows where the manager has not published it yet, and while the manager is still building
// the frame that gives nonsense (the window larger than its frame).
bool isFrame(const QMargins& margins)
{
    return !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 &&
           margins.bottom() >= 0;
}

// The screen that holds the largest part of the frame; where none does, the window's own.
QScreen* screenHolding(const QRect& frame, QScreen* own)
{
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry() & frame;
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best)
        return best;
    return own ? own : QGuiApplication::primaryScreen();
}

} // namespace

QPoint framePositionInside(const QRect& frame, const QRect& area)
{
    return {fittedStart(frame.x(), frame.width(), area.x(), area.width()),
            fittedStart(frame.y(), frame.height(), area.y(), area.height())};
}

ScreenKeeper* ScreenKeeper::watch(QWidget* window)
{
    // A Wayland compositor places the windows; a program cannot.
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        return nullptr;
    return new ScreenKeeper(window);
}

ScreenKeeper::ScreenKeeper(QWidget* window)
    : QObject(window)
    , window_(window)
{
    window_->installEventFilter(this);
    watchNativeWindow();
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenKeeper::watchScreen);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenKeeper::onScreenChanged);
}

void ScreenKeeper::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenKeeper::onScreenChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenKeeper::onScreenChanged);
}

void ScreenKeeper::watchNativeWindow()
{
    QWindow* native = window_->windowHandle();
    if (native == nativeWindow_)
        return;
    if (nativeWindow_)
        nativeWindow_->removeEventFilter(this);
    nativeWindow_ = native;
    if (nativeWindow_)
        nativeWindow_->installEventFilter(this);
}

void ScreenKeeper::onScreenChanged()
{
    // Once Qt has finished with the change: a screen that goes away is still listed while it
    // says so, and its windows are handed to another screen after.
    if (screenCheckQueued_)
        return;
    screenCheckQueued_ = true;
    QMetaObject::invokeMethod(this, &ScreenKeeper::onQueuedScreenCheck, Qt::QueuedConnection);
}

void ScreenKeeper::onQueuedScreenCheck()
{
    screenCheckQueued_ = false;
    placeNow();
}

bool ScreenKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            // The native window exists from here on; its own show follows.
            watchNativeWindow();
            break;
        case QEvent::WindowStateChange:
            if ((static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) &&
                !window_->isMinimized())
                placeNow();
            break;
        default:
            break;
        }
    } else if (watched == nativeWindow_) {
        switch (event->type()) {
        case QEvent::Show:
            // Everything the window does when shown is done (a dialog has centred itself on
            // its parent), and it is not mapped yet: placed now, it appears in its place.
            shownAt_ = window_->geometry().topLeft();
            placeNow();
            placedAt_ = window_->geometry().topLeft();
            awaitingFrame_ = true;
            break;
        case QEvent::Hide:
            awaitingFrame_ = false;
            break;
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
            if (awaitingFrame_)
                placeByOwnFrame();
            break;
        default:
            break;
        }
    }
    return false;
}

void ScreenKeeper::placeByOwnFrame()
{
    // Once the window is on screen: its frame is complete then.
    const QMargins margins = nativeWindow_->frameMargins();
    if (!nativeWindow_->isExposed() || !isFrame(margins))
        return;
    awaitingFrame_ = false;
    ownMargins_ = margins;
    lastSeenMargins = margins;
    if (!canPlace())
        return;
    // Placed afresh from where it was shown, so that a guess too large does not move it further
    // than it must. Moved only where the guess was wrong: the window manager may have put it
    // elsewhere meanwhile, and on X11 Qt may still report where it was inside its frame.
    const QPoint place = placeFor(QRect(shownAt_, window_->size()), margins);
    if (place != placedAt_)
        moveClientTo(place);
}

QMargins ScreenKeeper::frameMargins() const
{
    const QMargins margins = nativeWindow_ ? nativeWindow_->frameMargins() : QMargins();
    if (isFrame(margins))
        return margins;
    // Not framed (yet, or again: a hidden window loses its frame on X11).
    return ownMargins_.isNull() ? lastSeenMargins : ownMargins_;
}

bool ScreenKeeper::canPlace() const
{
    return nativeWindow_ && window_->isVisible() &&
           !(window_->windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void ScreenKeeper::placeNow()
{
    watchNativeWindow();
    if (canPlace())
        moveClientTo(placeFor(window_->geometry(), frameMargins()));
}

void ScreenKeeper::moveClientTo(QPoint position)
{
    if (position != window_->geometry().topLeft())
        window_->setGeometry(QRect(position, window_->size()));
}

QPoint ScreenKeeper::placeFor(const QRect& client, const QMargins& margins) const
{
    QRect frame = client.marginsAdded(margins);
    const QScreen* screen = screenHolding(frame, nativeWindow_->screen());
    if (!screen)
        return client.topLeft();
    QRect area = screen->availableGeometry();
    // On a scaled screen the area, the window's position and size and the window manager's
    // frame each round between logical and device pixels: a logical pixel more of frame and
    // one less of area on each side keep the frame inside in device pixels.
    if (screen->devicePixelRatio() != 1.0) {
        frame += QMargins(1, 1, 1, 1);
        area -= QMargins(1, 1, 1, 1);
    }
    return client.topLeft() + (framePositionInside(frame, area) - frame.topLeft());
}

} // namespace platform
