// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/notification_area.h"

#include "platform/x11.h"

#include <QSystemTrayIcon>

#ifdef TINDREL_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#endif

namespace platform {

#ifdef TINDREL_HAVE_DBUS
namespace {
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
}
#endif

NotificationArea::NotificationArea(QObject* parent)
    : QObject(parent)
    , traySelection_(x11::TraySelection::watch())
{
    if (traySelection_)
        connect(traySelection_.get(), &x11::TraySelection::ownerChanged, this,
                &NotificationArea::onTraySelectionChanged);
#ifdef TINDREL_HAVE_DBUS
    // Qt takes the StatusNotifierItem way when the watcher says a host is registered with it;
    // the same question, asked without waiting for the answer, tells which way it took.
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto* watcher = new QDBusServiceWatcher(kWatcherService, bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &NotificationArea::onWatcherOwnerChanged);
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &NotificationArea::onWayFound);
#else
    // Qt shows its icons in the X server's tray where there is one, without a bus to ask.
    if (traySelection_)
        way_ = Way::SystemTray;
#endif
}

NotificationArea::~NotificationArea() = default;

bool NotificationArea::isPresent() const
{
    switch (way_) {
    case Way::SystemTray:
        return traySelection_ && traySelection_->hasOwner();
    case Way::StatusNotifier:
        return watcherOwned_.value_or(true);
    case Way::Unknown:
        break;
    }
    // Until the answer comes: Qt shows an icon either way where the X server has a tray. Else
    // Qt's own answer, which on a StatusNotifierItem desktop asks the host over the bus.
    if (traySelection_ && traySelection_->hasOwner())
        return true;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void NotificationArea::onWayFound(QDBusPendingCallWatcher* call)
{
#ifdef TINDREL_HAVE_DBUS
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    // An error: no watcher on the bus (or no bus), so Qt took the X server's tray.
    way_ = !reply.isError() && reply.value().variant().toBool() ? Way::StatusNotifier
                                                                : Way::SystemTray;
    report();
#else
    (void)call;
#endif
}

void NotificationArea::onWatcherOwnerChanged(const QString&, const QString&,
                                             const QString& newOwner)
{
    watcherOwned_ = !newOwner.isEmpty();
    report();
}

void NotificationArea::onTraySelectionChanged()
{
    report();
}

void NotificationArea::report()
{
    if (way_ == Way::Unknown)
        return;
    const bool present = isPresent();
    // The first icon went into the notification area when Qt said there was one.
    if (present == reported_.value_or(true)) {
        reported_ = present;
        return;
    }
    reported_ = present;
    if (present)
        emit back();
    else
        emit gone();
}

} // namespace platform
