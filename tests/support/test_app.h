// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "app/program.h"
#include "support/fakes.h"
#include "support/widgets.h"

#include "forms/timer.h"

#include <QCoreApplication>
#include <QPushButton>

inline forms::Timer* alarmCheckTimer(MainWindow* window)
{
    return control<forms::Timer>(window, "alarmCheckTimer");
}

// The program with every platform service replaced, its clock standing at `start`.
struct TestApp {
    explicit TestApp(const QDateTime& start = QDateTime(QDate(2026, 12, 13), QTime(7, 29, 55)))
        : clock(start)
    {
    }
    ~TestApp()
    {
        program.end();
        // Unloaded windows are deleted from the event loop; let that happen while the fakes
        // they use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MainWindow& mainWindow() { return *program.mainWindow().loaded(); }

    // Types the hour and the minute into the lists and clicks "确认".
    void confirm(const QString& hour, const QString& minute)
    {
        typeInto(control<QComboBox>(&mainWindow(), "hourList"), hour);
        typeInto(control<QComboBox>(&mainWindow(), "minuteList"), minute);
        QTest::mouseClick(control<QPushButton>(&mainWindow(), "confirmButton"), Qt::LeftButton);
    }

    FakeClock clock;
    ScriptedRandom random;
    CountingBell bell;
    FakeLauncher launcher;
    RecordingMessageBoxes messages;
    FakeTrayHost tray;
    Program program{{clock, random, bell, launcher, messages, tray}};
};

// The program started at 07:29:58 with the alarm confirmed for 07:30.
struct ArmedApp : TestApp {
    ArmedApp()
        : TestApp(QDateTime(QDate(2026, 12, 13), QTime(7, 29, 58)))
    {
        program.start();
        confirm(u"7"_qs, u"30"_qs);
    }
};
