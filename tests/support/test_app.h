#pragma once

#include "app/application.h"
#include "support/fakes.h"
#include "support/widgets.h"

#include <QCoreApplication>
#include <QPushButton>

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

    // Types the hour and the minute into the lists and clicks "确认".
    void confirm(const QString& hour, const QString& minute)
    {
        typeInto(control<QComboBox>(&form2(), "Combo1"), hour);
        typeInto(control<QComboBox>(&form2(), "Combo2"), minute);
        QTest::mouseClick(control<QPushButton>(&form2(), "Command1"), Qt::LeftButton);
    }

    FakeClock clock;
    ScriptedRandom random;
    CountingBell bell;
    FakeLauncher launcher;
    RecordingMessageBoxes messages;
    FakeTrayHost tray;
    Application app{{clock, random, bell, launcher, messages, tray}};
};
