// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "alarm_window/alarm_window.h"
#include "forms/form_slot.h"
#include "main_window/main_window.h"
#include "platform/services.h"

// The running program: its one instance of each window, the platform services they use, and
// its end.
class Program final : private MainWindowHost, private AlarmWindowHost {
public:
    explicit Program(platform::Services services);
    ~Program();

    forms::FormSlot<MainWindow>& mainWindow() { return mainWindow_; }
    forms::FormSlot<AlarmWindow>& alarmWindow() { return alarmWindow_; }

    // Loads the main window and shows it.
    void start();

    // Ends the program at once: every window and the notification-area icon go, no handler
    // runs after it, and the event loop returns 0.
    void end();
    bool hasEnded() const { return ended_; }

private:
    void showAlarmWindow() override;
    void endProgram() override { end(); }
    QString alarmNote() const override;
    void stopAlarmCheck() override;
    void unloadAlarmWindow() override;
    void showMainWindow() override;

    // Closing the last loaded window through its title bar ends the program: nothing would be
    // left to reach either of its exit commands.
    void endIfNoWindowLoaded();

    platform::Services services_;
    forms::Yields yields_;
    forms::FormSlot<MainWindow> mainWindow_;
    forms::FormSlot<AlarmWindow> alarmWindow_;
    bool ended_ = false;
};
