// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// On a screen too small for the places the windows' definitions give them (run on one screen of
// 640 × 400 pixels), each window lies wholly on the screen, frame included, moved no more than
// it must; a window moved off the screen by the user stays there until it is shown again.

#include "support/test_app.h"
#include "support/widgets.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

const QDateTime kStart(QDate(2026, 12, 13), QTime(7, 29, 55));

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

bool onScreen(const QWidget& window)
{
    return workArea().contains(window.frameGeometry());
}

QString describe(const QWidget& window)
{
    const QRect f = window.frameGeometry();
    return u"frame %1×%2 at %3,%4 on a work area of %5×%6"_qs.arg(f.width())
        .arg(f.height())
        .arg(f.x())
        .arg(f.y())
        .arg(workArea().width())
        .arg(workArea().height());
}

// Moves a window as the user would drag it, keeping its size.
void drag(QWidget& window, QPoint frameTopLeft)
{
    window.setGeometry(
        window.geometry().translated(frameTopLeft - window.frameGeometry().topLeft()));
    QTRY_COMPARE(window.frameGeometry().topLeft(), frameTopLeft);
}

void returnFromAlarm(TestApp& t)
{
    t.program.alarmWindow().makeVisible();
    QTest::mouseClick(control<QPushButton>(t.program.alarmWindow().loaded(), "returnButton"),
                      Qt::LeftButton);
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsMoveJustEnoughToFit();
    void movedWindowIsCheckedWhenShownAgain_data();
    void movedWindowIsCheckedWhenShownAgain();
};

void TestSmallScreen::initTestCase()
{
    QCOMPARE(workArea(), QRect(0, 0, 640, 400));
}

void TestSmallScreen::windowsMoveJustEnoughToFit()
{
    TestApp t(kStart);
    t.program.start();
    MainWindow& main = t.mainWindow();
    // At 544, 232, where its definition puts it, it would reach beyond the right and the bottom
    // edge: it touches both.
    QTRY_VERIFY2(onScreen(main), qPrintable(describe(main)));
    QCOMPARE(main.frameGeometry().bottomRight(), workArea().bottomRight());
    QCOMPARE(main.size(), QSize(525, 212 + main.menuBar()->height()));

    t.program.alarmWindow().makeVisible();
    AlarmWindow& alarm = *t.program.alarmWindow().loaded();
    // At 208, 164 it would reach beyond the bottom edge only: it moves up, not sideways.
    QTRY_VERIFY2(onScreen(alarm), qPrintable(describe(alarm)));
    QCOMPARE(alarm.frameGeometry().bottom(), workArea().bottom());
    QCOMPARE(alarm.geometry().x(), 208);
    QCOMPARE(alarm.size(), QSize(271, 268));
}

void TestSmallScreen::movedWindowIsCheckedWhenShownAgain_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("placedAgain");
    QTest::newRow("none: it stays where the user put it") << "" << false;
    QTest::newRow("back from the notification area") << "tray" << true;
    QTest::newRow("back from the taskbar") << "taskbar" << true;
    QTest::newRow("返回 in the alarm window") << "return" << true;
}

void TestSmallScreen::movedWindowIsCheckedWhenShownAgain()
{
    QFETCH(QString, moment);
    QFETCH(bool, placedAgain);
    TestApp t(kStart);
    t.program.start();
    MainWindow& main = t.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY2(onScreen(main), qPrintable(describe(main)));
    const int top = main.frameGeometry().top();
    // Dragged half off the right edge.
    drag(main, QPoint(400, top));
    QCoreApplication::processEvents();

    if (moment == u"tray") {
        main.setWindowState(main.windowState() | Qt::WindowMinimized);
        QVERIFY(!main.isVisible());
        QCoreApplication::processEvents();
        t.tray.icon()->click();
    } else if (moment == u"taskbar") {
        t.tray.available = false;
        main.setWindowState(main.windowState() | Qt::WindowMinimized);
        QVERIFY(main.isVisible());
        QCoreApplication::processEvents();
        main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
    } else if (moment == u"return") {
        returnFromAlarm(t);
        QVERIFY(!t.program.alarmWindow().loaded());
    }
    QCoreApplication::processEvents();

    QVERIFY(main.isVisible());
    if (placedAgain) {
        // Moved back just enough: against the right edge, at the height the user left it.
        QTRY_VERIFY2(onScreen(main), qPrintable(describe(main)));
        QCOMPARE(main.frameGeometry().right(), workArea().right());
        QCOMPARE(main.frameGeometry().top(), top);
    } else {
        QCOMPARE(main.frameGeometry().topLeft(), QPoint(400, top));
    }
}

QTEST_MAIN(TestSmallScreen)
#include "test_small_screen.moc"
