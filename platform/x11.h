// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

// What the program tells and asks the X server itself, where Qt does not: on other platforms
// these do nothing.

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <memory>

class QWidget;

namespace platform::x11 {

// Makes the window manager give a hidden top-level window the window's own state, minimised or
// normal, when it is shown next. Window managers take that state from the window's WM_HINTS,
// where Qt leaves whatever it wrote the last time it changed the state itself (a window
// restored from the notification area would come back on screen, not minimised).
void presetStateForShowing(QWidget& window);

// Watches who owns the XEmbed system tray of the default screen (the selection
// _NET_SYSTEM_TRAY_S<screen>) through the X server's selection events. Learning the owner and
// each change takes no request to the tray's host, so a hung panel holds up nothing.
class TraySelection final : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Null where the program does not run on an X server.
    static std::unique_ptr<TraySelection> watch();
    ~TraySelection() override;

    bool hasOwner() const { return hasOwner_; }

signals:
    void ownerChanged();

private:
    TraySelection(std::uint32_t selection, std::uint8_t selectionNotify, bool hasOwner);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::uint32_t selection_;
    std::uint8_t selectionNotify_; // the event code of the server's XFixes selection events
    bool hasOwner_;
};

} // namespace platform::x11
