// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <memory>
#include <optional>

class QDBusPendingCallWatcher;

namespace platform {

namespace x11 {
class TraySelection;
}

// Whether the desktop's notification area is there, with word when it goes and when it comes
// back. On Linux Qt shows tray icons in one of two ways, chosen when the program makes its first
// icon and kept for the rest of the run: through a StatusNotifierItem host, where one is
// registered on the session bus then, or else in the X server's XEmbed system tray. This
// watches the one Qt took: the bus name org.kde.StatusNotifierWatcher, or the owner of the tray
// selection. (Qt itself docks its icons again when either comes back.) Elsewhere, and until it
// knows the way, it has Qt's own answer and no word of changes.
//
// Nothing here waits on the bus or on a panel: the way is learnt from an asynchronous call.
class NotificationArea final : public QObject {
    Q_OBJECT

public:
    // Starts watching. Make it with the program's first icon, when Qt chooses its way.
    explicit NotificationArea(QObject* parent = nullptr);
    ~NotificationArea() override;

    bool isPresent() const;

signals:
    void gone();
    void back();

private:
    enum class Way { Unknown, SystemTray, StatusNotifier };

    void onWayFound(QDBusPendingCallWatcher* call);
    void onWatcherOwnerChanged(const QString& service, const QString& oldOwner,
                               const QString& newOwner);
    void onTraySelectionChanged();
    // Tells of a change since the last time it told.
    void report();

    Way way_ = Way::Unknown;
    std::unique_ptr<x11::TraySelection> traySelection_;
    std::optional<bool> watcherOwned_; // known from the bus's word of a change
    std::optional<bool> reported_;
};

} // namespace platform
