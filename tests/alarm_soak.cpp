// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// A soak of the alarm cycle through the real windows, with the test stand-ins for the platform:
// arm for 07:30, let the alarm come and flash, press "返回"; then the same with the main window
// closed first, so that "返回" loads it again. Prints the live objects, widgets and heap at
// cycles 10, 100 and 1,000 of each; what a cycle leaves behind shows as growth.
//
// alarm_soak [cycles [pixmap-cache-KiB]]      (run by scripts/bench; QT_QPA_PLATFORM=offscreen)
//
// The widget style keeps drawn pieces in Qt's pixmap cache, up to its limit (10 MiB unless told
// otherwise): the heap grows with it until it is full. A limit of 0 shows the growth without it.

#include "support/test_app.h"
#include "support/widgets.h"

#include <QApplication>
#include <QPixmapCache>
#include <QPushButton>

#include <malloc.h>

#include <cstdio>

// Qt calls these hooks for every QObject made and destroyed (the same table debugging tools
// use); the table is exported by QtCore.
extern "C" Q_DECL_IMPORT quintptr qtHookData[];

namespace {

enum HookIndex { kAddObject = 3, kRemoveObject = 4 };
qint64 liveObjects = 0;

void objectAdded(QObject*)
{
    ++liveObjects;
}
void objectRemoved(QObject*)
{
    --liveObjects;
}

const QDate kDay(2026, 12, 13);

void alarmCycle(TestApp& t, bool closeMainWindowFirst)
{
    t.clock.setWallClock(QDateTime(kDay, QTime(7, 29, 58)));
    t.confirm(u"7"_qs, u"30"_qs);
    t.clock.advance(2100); // the check's first tick at 07:30:00 shows the alarm
    AlarmWindow* alarm = t.program.alarmWindow().loaded();
    if (!alarm)
        qFatal("no alarm at 07:30");
    t.clock.advance(2000); // five flashes and beeps
    if (closeMainWindowFirst)
        t.mainWindow().close();
    QTest::mouseClick(control<QPushButton>(alarm, "returnButton"), Qt::LeftButton);
    // What the event loop would do between cycles: run what was posted, delete what was
    // unloaded.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (t.program.alarmWindow().loaded() || !t.program.mainWindow().loaded())
        qFatal("\"返回\" did not return to the main window");
}

void report(const char* kind, int cycle)
{
    std::printf("%-22s cycle %5d: objects %6lld  widgets %4lld  heap %8.1f KiB\n", kind, cycle,
                static_cast<long long>(liveObjects),
                static_cast<long long>(QApplication::allWidgets().size()),
                double(mallinfo2().uordblks) / 1024.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    qtHookData[kAddObject] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&objectRemoved);
    QApplication qtApp(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const int cycles = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    if (argc > 2)
        QPixmapCache::setCacheLimit(QString::fromLocal8Bit(argv[2]).toInt());
    std::printf("pixmap cache limit %d KiB\n", QPixmapCache::cacheLimit());

    for (const bool closeFirst : {false, true}) {
        const char* kind = closeFirst ? "main window reloaded" : "main window stays";
        TestApp t(QDateTime(kDay, QTime(7, 29, 58)));
        t.program.start();
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            alarmCycle(t, closeFirst);
            if (cycle == 10 || cycle == 100 || cycle == 1000 || cycle == cycles)
                report(kind, cycle);
        }
    }
    return 0;
}
