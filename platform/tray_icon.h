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

    // Whether the desktop has a notification area right now.
    virtual bool isAvailable() const = 0;
    virtual bool isInTray() const = 0;
    virtual void setInTray(bool inTray) = 0;

    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& tip) = 0;
    virtual void setContextMenu(QMenu* menu) = 0;

signals:
    // The user acted on the icon: clicked or double-clicked it.
    void activated();
};

} // namespace platform
