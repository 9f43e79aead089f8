#pragma once

#include "app/application.h"
#include "support/fakes.h"

#include <QCoreApplication>

// The program with every platform service replaced, its clock standing at `start`.
struct TestApp {
    explicit TestApp(const QDateTime& start = QDateTime(QDate(2026, 12, 13), QTime(7, 29, 55)))
        : clock(start)
    {
    }
    ~TestApp()
    {
        app.end();
        // Unloaded windows are deleted from the event loop; let that happen while the fakes
        // they use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Form2& form2() { return *app.form2().loaded(); }

    FakeClock clock;
    ScriptedRandom random;
    CountingBell bell;
    FakeLauncher launcher;
    RecordingMessageBoxes messages;
    FakeTrayHost tray;
    Application app{{clock, random, bell, launcher, messages, tray}};
};
