// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "forms/on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace forms {
namespace {

int fittedStart(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The frame last seen around any of the program's windows: the best guess for a window that
// the window manager has not framed yet, since it draws them all alike.
QMargins lastSeenMargins;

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
            awaitingFrame_ = true;
            placeNow();
            break;
        case QEvent::Hide:
            awaitingFrame_ = false;
            break;
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
            // Once, when the window manager has framed the window after it was shown.
            if (awaitingFrame_ && !nativeWindow_->frameMargins().isNull()) {
                awaitingFrame_ = false;
                placeNow();
            }
            break;
        default:
            break;
        }
    }
    return false;
}

QMargins ScreenKeeper::frameMargins()
{
    const QMargins margins = nativeWindow_ ? nativeWindow_->frameMargins() : QMargins();
    if (!margins.isNull()) {
        ownMargins_ = margins;
        lastSeenMargins = margins;
        return margins;
    }
    // Not framed (yet, or again: a hidden window loses its frame on X11).
    return ownMargins_.isNull() ? lastSeenMargins : ownMargins_;
}

void ScreenKeeper::placeNow()
{
    watchNativeWindow();
    if (!nativeWindow_ || !window_->isVisible() ||
        (window_->windowState() &
         (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect client = window_->geometry();
    QRect frame = client.marginsAdded(frameMargins());
    const QScreen* screen = screenHolding(frame, nativeWindow_->screen());
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    // On a scaled screen the area, the window's position and size and the window manager's
    // frame each round between logical and device pixels: a logical pixel more of frame and
    // one less of area on each side keep the frame inside in device pixels.
    if (screen->devicePixelRatio() != 1.0) {
        frame += QMargins(1, 1, 1, 1);
        area -= QMargins(1, 1, 1, 1);
    }
    const QPoint to = framePositionInside(frame, area);
    if (to != frame.topLeft())
        window_->setGeometry(client.translated(to - frame.topLeft()));
}

} // namespace forms
