// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QIcon;
class QMenu;
class QString;

namespace platform {

// An icon in the desktop's notification area, shown while it is "in the tray".
class TrayIcon : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the desktop has a notification area right now. Once the icon has learnt how it is
    // shown, the answer comes from watching the notification area, not from asking the desktop.
    virtual bool isAvailable() const = 0;
    virtual bool isInTray() const = 0;
    virtual void setInTray(bool inTray) = 0;

    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& tip) = 0;
    virtual void setContextMenu(QMenu* menu) = 0;

signals:
    // The user acted on the icon: clicked or double-clicked it.
    void activated();
    // The desktop's notification area went away (its host ended). The icon stays in the tray:
    // it shows again in a notification area that comes back.
    void notificationAreaGone();
    // A notification area is there again after it went away.
    void notificationAreaBack();
};

// Makes notification-area icons.
class TrayHost {
public:
    virtual ~TrayHost() = default;
    virtual TrayIcon* createIcon(QObject* parent) = 0;
};

} // namespace platform
