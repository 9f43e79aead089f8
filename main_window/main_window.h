// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "forms/form.h"
#include "forms/timer.h"
#include "main_window/alarm_time.h"
#include "main_window/clock_format.h"

#include <QStringList>

#include <memory>

namespace Ui {
class MainWindow;
}
namespace forms {
class Yields;
}
namespace platform {
class Clock;
class MessageBoxes;
class ProgramLauncher;
class TrayHost;
class TrayIcon;
class WakeUp;
} // namespace platform

// What the main window takes from its definition as it loads.
struct MainWindowDesign {
    // The design captions of the clock label and the confirmation label, which their handlers
    // write again in front of the time.
    QString clockPrefix;
    QString confirmationPrefix;
    // The notification-area icon: its pictures, every size the area may ask for; its name in
    // the icon theme; its tooltip.
    QStringList trayIconFiles;
    QString trayIconName;
    QString trayToolTip;
};

// Applies the definition of a window that `ui` has set up from main_window.ui: the forms layer's
// values (forms::Form::applyDefinition) and the main window's own, which it returns. Throws
// forms::DesignError when a value is missing, of another type or unknown.
MainWindowDesign applyMainWindowDefinition(forms::Form& window, const Ui::MainWindow& ui);

// What the main window asks of the program it runs in.
class MainWindowHost {
public:
    // Loads the alarm window if needed and shows it; one already on screen is left alone.
    virtual void showAlarmWindow() = 0;
    virtual void endProgram() = 0;

protected:
    ~MainWindowHost() = default;
};

// The main window: the running clock, the alarm setting and its once-a-second check, the
// notification-area icon and the menus.
class MainWindow final : public forms::Form {
    Q_OBJECT

public:
    MainWindow(MainWindowHost& host, forms::Yields& yields, platform::Clock& clock,
               platform::TrayHost& tray, platform::ProgramLauncher& launcher,
               platform::MessageBoxes& messages);
    ~MainWindow() override;

    void onLoad() override;

    // The note the user typed for the alarm.
    QString note() const;
    // Stops the alarm check until "确认" is clicked again.
    void stopAlarmCheck();

protected:
    void onResize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onClockTick();
    void onConfirmClicked();
    void onAlarmCheckTick();
    void onTrayIconActivated();
    void onNotificationAreaGone();
    void onNotificationAreaBack();
    void onNotificationAreaStillGone();
    void onQuitTriggered();
    void onCalculatorTriggered();
    void onAboutTriggered();

    // The notification-area icon, made the first time it is needed.
    platform::TrayIcon& trayIcon();
    void giveTrayIconItsPicture();
    // Shows the alarm window when the alarm the lists set is due.
    void checkForAlarm();
    AlarmSetting alarmSetting() const;

    MainWindowHost& host_;
    forms::Yields& yields_;
    platform::Clock& clock_;
    platform::TrayHost& trayHost_;
    platform::ProgramLauncher& launcher_;
    platform::MessageBoxes& messages_;
    std::unique_ptr<Ui::MainWindow> ui;
    forms::Timer clockTimer_;
    forms::Timer alarmCheckTimer_;
    platform::TrayIcon* trayIcon_ = nullptr;
    bool trayIconHasPicture_ = false;
    MainWindowDesign design_;
    PreviousLook previousLook_;
    // Runs out when a notification area that went away has not come back in time.
    std::unique_ptr<platform::WakeUp> notificationAreaWait_;
    const ClockFormat clockFormat_;
};
