// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "forms/form.h"
#include "forms/timer.h"

#include <memory>

namespace Ui {
class AlarmWindow;
}
namespace platform {
class Bell;
class Clock;
class RandomSource;
} // namespace platform

// What the alarm window asks of the program it runs in.
class AlarmWindowHost {
public:
    // The note the user typed for the alarm in the main window.
    virtual QString alarmNote() const = 0;
    virtual void stopAlarmCheck() = 0;
    virtual void unloadAlarmWindow() = 0;
    // Loads the main window if needed, shows it and brings it to the front.
    virtual void showMainWindow() = 0;
    virtual void endProgram() = 0;

protected:
    ~AlarmWindowHost() = default;
};

// The alarm window: "时间到！" and the note, flashing in random colours and beeping until the
// user returns to the main window or quits.
class AlarmWindow final : public forms::Form {
    Q_OBJECT

public:
    AlarmWindow(AlarmWindowHost& host, platform::Clock& clock, platform::RandomSource& random,
                platform::Bell& bell);
    ~AlarmWindow() override;

    void onLoad() override;

private:
    void onFlashTick();
    void onReturnClicked();
    void onQuitClicked();

    AlarmWindowHost& host_;
    platform::RandomSource& random_;
    platform::Bell& bell_;
    std::unique_ptr<Ui::AlarmWindow> ui;
    forms::Timer flashTimer_;
};
