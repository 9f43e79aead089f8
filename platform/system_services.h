// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/services.h"

#include <QStringList>

#include <future>
#include <memory>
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

// The desktop's bell sound through the sound server (libcanberra) where there is one, else
// the windowing system's bell.
class SystemBell final : public Bell {
public:
    SystemBell();
    ~SystemBell() override;
    // Connects to the sound server and loads the bell sound on a worker thread, once.
    void prepare() override;
    void ring() override;

private:
    struct Sound;
    std::future<std::unique_ptr<Sound>> connecting_;
    std::unique_ptr<Sound> sound_;
    bool prepared_ = false;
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

class SystemTrayHost final : public TrayHost {
public:
    TrayIcon* createIcon(QObject* parent) override;
};

} // namespace platform
