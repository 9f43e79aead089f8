// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/tray_icon.h"

#include <memory>

namespace platform {

class NotificationArea;

// Makes QSystemTrayIcons, and watches the notification area from the first on.
class SystemTrayHost final : public TrayHost {
public:
    SystemTrayHost();
    ~SystemTrayHost() override;
    TrayIcon* createIcon(QObject* parent) override;

private:
    std::unique_ptr<NotificationArea> area_;
};

} // namespace platform
