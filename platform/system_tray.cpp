// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/system_tray.h"

#include "platform/notification_area.h"

#include <QSystemTrayIcon>

namespace platform {
namespace {

class SystemTrayIcon final : public TrayIcon {
public:
    explicit SystemTrayIcon(QObject* parent)
        : TrayIcon(parent)
        , icon_(this)
    {
        connect(&icon_, &QSystemTrayIcon::activated, this, &SystemTrayIcon::iconActivated);
    }

    // Takes its availability and word of changes from the watch.
    void watch(NotificationArea& area)
    {
        area_ = &area;
        connect(&area, &NotificationArea::gone, this, &TrayIcon::notificationAreaGone);
        connect(&area, &NotificationArea::back, this, &TrayIcon::notificationAreaBack);
    }

    bool isAvailable() const override { return area_->isPresent(); }
    bool isInTray() const override { return icon_.isVisible(); }
    void setInTray(bool inTray) override { icon_.setVisible(inTray); }
    void setIcon(const QIcon& icon) override { icon_.setIcon(icon); }
    void setToolTip(const QString& tip) override { icon_.setToolTip(tip); }
    void setContextMenu(QMenu* menu) override { icon_.setContextMenu(menu); }

private:
    void iconActivated(QSystemTrayIcon::ActivationReason reason)
    {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit activated();
    }

    QSystemTrayIcon icon_;
    const NotificationArea* area_ = nullptr;
};

} // namespace

SystemTrayHost::SystemTrayHost() = default;
SystemTrayHost::~SystemTrayHost() = default;

TrayIcon* SystemTrayHost::createIcon(QObject* parent)
{
    // Qt chooses how to show icons when the first is made, and the watch asks which way it took:
    // on the session bus that Qt has connected to by then.
    auto* icon = new SystemTrayIcon(parent);
    if (!area_)
        area_ = std::make_unique<NotificationArea>();
    icon->watch(*area_);
    return icon;
}

} // namespace platform
