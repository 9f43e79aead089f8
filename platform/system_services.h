// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/services.h"
#include "platform/system_bell.h"

#include <QStringList>

#include <random>

namespace platform {

// The 32-bit Mersenne Twister from its standard default seed, so every run draws the same
// sequence; each number is the top 24 bits of one output, exact in a float.
class MersenneRandom final : public RandomSource {
public:
    float next() override;

private:
    std::mt19937 engine_;
};

// Started programs get the user's environment: the program's own as it is when they start,
// without the variables the program set for itself at start-up.
class SystemLauncher final : public ProgramLauncher {
public:
    explicit SystemLauncher(const QStringList& variablesSetForItself = {});
    bool exists(const QString& program) const override;
    bool startMinimised(const QString& program) override;

private:
    QStringList variablesSetForItself_;
};

class SystemMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& title, const QString& text, Icon icon) override;
};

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
