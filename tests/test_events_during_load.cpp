// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// Whatever arrives while the main window loads (its load lets pending events run between list
// items) is handled, and nothing touches a window after it is gone: the program ends, or the
// window the user asked for is shown.

#include "app/exit_signals.h"
#include "support/test_app.h"
#include "support/widgets.h"

#include <QAction>
#include <QPushButton>

#include <csignal>

namespace {

// Runs `action` from the event queue at the n-th time events run from now on: at the n-th
// yield of a load that starts next.
class AtYield : public QObject {
public:
    AtYield(int n, std::function<void()> action)
        : remaining_(n)
        , action_(std::move(action))
    {
        queue();
    }
    bool done() const { return remaining_ == 0; }

private:
    void queue()
    {
        QMetaObject::invokeMethod(
            this, [this] { step(); }, Qt::QueuedConnection);
    }
    void step()
    {
        if (--remaining_ > 0)
            return queue();
        action_();
    }
    int remaining_;
    std::function<void()> action_;
};

// The main window's load yields once per hour and minute item.
constexpr int kYieldsPerLoad = 24 + 60;

} // namespace

class TestEventsDuringLoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
    void whatArrivesDuringTheLoad_data();
    void whatArrivesDuringTheLoad();
};

void TestEventsDuringLoad::whatArrivesDuringTheLoad_data()
{
    QTest::addColumn<QString>("loading");
    QTest::addColumn<QString>("arrives");
    QTest::addColumn<int>("atYield");
    QTest::addColumn<bool>("ends");

    // The main window at start-up, or reloaded by "返回" after the user closed it.
    const QList<std::tuple<QString, QString, bool>> cases = {
        {u"start-up"_qs, u"quit menu"_qs, true},
        {u"start-up"_qs, u"termination signal"_qs, true},
        {u"start-up"_qs, u"main window closed"_qs, true},
        {u"return"_qs, u"quit menu"_qs, true},
        {u"return"_qs, u"termination signal"_qs, true},
        {u"return"_qs, u"quit button"_qs, true},
        {u"return"_qs, u"main window closed"_qs, false},
        {u"return"_qs, u"alarm window closed"_qs, false},
        {u"return"_qs, u"return again"_qs, false},
    };
    for (const auto& [loading, arrives, ends] : cases) {
#ifndef Q_OS_UNIX
        // Windows ends programs through their windows, not with signals.
        if (arrives == u"termination signal")
            continue;
#endif
        for (const int n : {1, kYieldsPerLoad})
            QTest::addRow("%s, %s at yield %d", qPrintable(loading), qPrintable(arrives), n)
                << loading << arrives << n << ends;
    }
}

void TestEventsDuringLoad::whatArrivesDuringTheLoad()
{
    QFETCH(QString, loading);
    QFETCH(QString, arrives);
    QFETCH(int, atYield);
    QFETCH(bool, ends);

    TestApp t;
    QObject context;
    ExitSignals exitSignals;
    exitSignals.deliverTo(&context, [&t] { t.program.end(); });

    QPointer<AlarmWindow> alarm;
    if (loading == u"return") {
        t.program.start();
        t.program.alarmWindow().makeVisible();
        alarm = t.program.alarmWindow().loaded();
        t.mainWindow().close();
        QVERIFY(!t.program.mainWindow().loaded());
        QVERIFY(!t.program.hasEnded());
    }

    AtYield arrival(atYield, [&] {
        MainWindow* main = t.program.mainWindow().loaded();
        QVERIFY(main); // it counts as loaded while it loads
        if (arrives == u"quit menu")
            control<QAction>(main, "quitAction")->trigger();
        else if (arrives == u"termination signal")
            ::raise(SIGTERM);
        else if (arrives == u"main window closed")
            main->close();
        else if (arrives == u"alarm window closed")
            alarm->close();
        else if (arrives == u"quit button")
            QTest::mouseClick(control<QPushButton>(alarm, "quitButton"), Qt::LeftButton);
        else if (arrives == u"return again")
            QTest::mouseClick(control<QPushButton>(alarm, "returnButton"), Qt::LeftButton);
    });

    if (loading == u"start-up")
        t.program.start();
    else
        QTest::mouseClick(control<QPushButton>(alarm, "returnButton"), Qt::LeftButton);
    QVERIFY(arrival.done());

    QTRY_COMPARE(t.program.hasEnded(), ends);
    QCOMPARE(t.program.alarmWindow().loaded(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alarm.isNull());
    if (ends) {
        QCOMPARE(t.program.mainWindow().loaded(), nullptr);
        return;
    }
    // The user's "返回" is done: the main window is shown, whole, with the alarm check off.
    MainWindow* main = t.program.mainWindow().loaded();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QCOMPARE(control<QComboBox>(main, "minuteList")->count(), 60);
    QVERIFY(!alarmCheckTimer(main)->isRunning());
    QVERIFY(control<forms::Timer>(main, "clockTimer")->isRunning());
}

QTEST_MAIN(TestEventsDuringLoad)
#include "test_events_during_load.moc"
