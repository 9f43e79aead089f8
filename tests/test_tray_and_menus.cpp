// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// Hiding in the notification area when minimised, and the menu commands.

#include "app/exit_signals.h"
#include "support/environment.h"
#include "support/test_app.h"
#include "support/widgets.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <csignal>

namespace {

// The clock starts five seconds before 07:30:00; every test's clock advances and clock-label
// checks count from here, e.g. 2100 ms later the label ends in 07:29:57, since 55 s plus 2.1 s
// shows as whole second 57.
const QDateTime kStart(QDate(2026, 12, 13), QTime(7, 29, 55));

// Steps a person (or the alarm window) takes on the main window.
void act(TestApp& t, const QString& step)
{
    // The main window must already be loaded, so act is only called after the program has started;
    // otherwise this dereference has nothing behind it.
    MainWindow& w = *t.program.mainWindow().loaded();
    // Steps are matched exactly; an unknown or misspelt step reaches qFatal and stops the whole
    // run rather than being skipped. "restore" clears only the minimised bit, while "maximise"
    // replaces the whole state.
    if (step == u"minimise")
        w.setWindowState(w.windowState() | Qt::WindowMinimized);
    else if (step == u"restore") // through the taskbar
        w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    else if (step == u"click icon")
        t.tray.icon()->click();
    else if (step == u"resize")
        w.resize(w.size() + QSize(40, 30));
    else if (step == u"maximise")
        w.setWindowState(Qt::WindowMaximized);
    else if (step == u"tray gone") // no notification area, and no word of it
        t.tray.available = false;
    else if (step == u"tray back")
        t.tray.available = true;
    else if (step == u"tray ends") // the notification area goes away
        t.tray.endNotificationArea();
    else if (step == u"tray returns")
        t.tray.startNotificationArea();
    else if (step.startsWith(u"wait "))
        t.clock.advance(step.sliced(5).toInt());
    else if (step == u"alarm then return") {
        // Stands in for an alarm coming up: the alarm window is made visible and its return button
        // clicked, which is how a window hidden in the tray comes back "shown with the icon".
        t.program.alarmWindow().makeVisible();
        QTest::mouseClick(control<QPushButton>(t.program.alarmWindow().loaded(), "returnButton"),
                          Qt::LeftButton);
    } else
        qFatal("unknown step");
}

// Starts the program and takes the steps, comma-separated, one after another.
void startAndAct(TestApp& t, const QString& steps)
{
    // Starting comes first because act needs the loaded main window. "wait N" steps pass N
    // milliseconds to the clock, e.g. "wait 1999" advances it by 1999 ms.
    t.program.start();
    // SkipEmptyParts turns an empty step string, as in the "on screen" row, into no steps at all.
    for (const QString& step : steps.split(u',', Qt::SkipEmptyParts))
        act(t, step);
}

// False before the first minimise as well, when no icon has been made and icon() gives null.
bool iconInTray(const TestApp& t)
{
    return t.tray.icon() && t.tray.icon()->isInTray();
}

} // namespace

// Uses TestApp's fake tray, clock, launcher and message boxes, so no real notification area or
// program is touched.
class TestTrayAndMenus : public QObject {
    Q_OBJECT

private slots:
    void trayIconHasItsDesignValues();
    void minimisingAndTheIcon_data();
    void minimisingAndTheIcon();
    void clickOnIconGivesTheWindowFocus();
    void notificationAreaGoesAway_data();
    void notificationAreaGoesAway();
    void alarmStillRingsWhileInTheTray();

    // The menu commands, and the ways the program ends.
    void quitEndsAndTakesTheIconAway();
    void calculator_data();
    void calculator();
    void aboutNamesTheAuthor();
    void terminationSignalEndsCleanly_data();
    void terminationSignalEndsCleanly();
};

void TestTrayAndMenus::trayIconHasItsDesignValues()
{
    TestApp t(kStart);
    t.program.start();
    // Made at the first minimise: nothing of the notification area is asked at start-up, nor
    // while the window changes size.
    t.clock.advance(1100);
    act(t, u"resize"_qs);
    // No icon exists after start-up and a resize; it is made only at the first minimise.
    QVERIFY(t.tray.icons.isEmpty());
    act(t, u"minimise"_qs);
    QCOMPARE(t.tray.icons.size(), 1);
    FakeTrayIcon* icon = t.tray.icon();
    QVERIFY(icon->isInTray());
    QCOMPARE(icon->toolTip, u"Tindrel 作者 Morvane"_qs);
    // The 16-pixel picture, and larger ones for notification areas that ask for them.
    QCOMPARE(icon->icon.availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32),
                           QSize(48, 48), QSize(64, 64)}));
    // Both pictures are converted to ARGB32 before comparing, so only their pixels must match, not
    // their image formats.
    QCOMPARE(icon->icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(u":/resources/tray.png"_qs).convertToFormat(QImage::Format_ARGB32));
    QVERIFY(icon->contextMenu);
    QStringList items;
    for (QAction* item : icon->contextMenu->actions())
        items << item->text();
    // Order matters: quit, calculator, then about; "&" marks each item's keyboard letter.
    QCOMPARE(items, (QStringList{u"退出(&Q)"_qs, u"计算器"_qs, u"关于作者(&D)"_qs}));
    // One icon for every later round trip.
    act(t, u"click icon"_qs);
    act(t, u"minimise"_qs);
    // After a click restores and a minimise hides again, the same icon is reused; no second one is
    // made.
    QCOMPARE(t.tray.icons.size(), 1);
    QVERIFY(icon->isInTray());
}

void TestTrayAndMenus::minimisingAndTheIcon_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("inTray");

    QTest::newRow("on screen") << "" << true << false << false;
    QTest::newRow("minimised into the tray") << "minimise" << false << true << true;
    QTest::newRow("icon click restores") << "minimise,click icon" << true << false << false;
    QTest::newRow("from maximised into the tray") << "maximise,minimise" << false << true << true;
    QTest::newRow("restored to normal, not maximised")
        << "maximise,minimise,click icon" << true << false << false;
    // The alarm brings the window back visible while it is still minimised, with its icon kept in
    // the tray.
    QTest::newRow("return from the alarm: shown with icon")
        << "minimise,alarm then return" << true << true << true;
    QTest::newRow("return from the alarm after a round trip: shown with icon")
        << "minimise,click icon,minimise,alarm then return" << true << true << true;
    QTest::newRow("shown with icon, restored through the taskbar")
        << "minimise,alarm then return,restore" << true << false << true;
    QTest::newRow("shown with icon, icon click")
        << "minimise,alarm then return,restore,click icon" << true << false << false;
    QTest::newRow("shown with icon, minimised again")
        << "minimise,alarm then return,restore,minimise" << false << true << true;
    QTest::newRow("resizing changes nothing") << "resize" << true << false << false;
    // With no notification area, minimising leaves the window visible and minimised on the
    // taskbar, and no icon goes into a tray.
    QTest::newRow("no notification area: stays on the taskbar")
        << "tray gone,minimise" << true << true << false;
    QTest::newRow("notification area comes back")
        << "tray gone,minimise,restore,tray back,minimise" << false << true << true;
}

void TestTrayAndMenus::minimisingAndTheIcon()
{
    QFETCH(QString, steps);
    QFETCH(bool, visible);
    QFETCH(bool, minimised);
    QFETCH(bool, inTray);

    TestApp t(kStart);
    startAndAct(t, steps);
    MainWindow& w = t.mainWindow();
    QCOMPARE(w.isVisible(), visible);
    QCOMPARE(w.isMinimized(), minimised);
    QCOMPARE(iconInTray(t), inTray);
    // A click on the icon restores to the normal state: a row ending in "click icon" must never
    // leave the window maximised.
    QVERIFY(!(w.windowState() & Qt::WindowMaximized) || !steps.endsWith(u"click icon"));
    // The clock goes on in every state.
    t.clock.advance(2100);
    // The label keeps counting whether the window is shown, minimised or hidden in the tray.
    QVERIFY(control<QLabel>(&w, "clockLabel")->text().endsWith(u"07:29:57"));
}

void TestTrayAndMenus::clickOnIconGivesTheWindowFocus()
{
    TestApp t(kStart);
    t.program.start();
    MainWindow& w = t.mainWindow();
    // Shown with the icon, restored through the taskbar: visible and normal.
    for (const char* step : {"minimise", "alarm then return", "restore"})
        act(t, QString::fromLatin1(step));
    // Visible and normal yet still with its icon: the one state where a click on the icon does not
    // need to show the window.
    QVERIFY(w.isVisible() && !w.isMinimized() && iconInTray(t));
    act(t, u"click icon"_qs);
    QVERIFY(!iconInTray(t));
    // The click must also make the window active, not only take the icon out of the tray.
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

void TestTrayAndMenus::notificationAreaGoesAway_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("inTray");

    // Back on the taskbar, minimised, 2 s after the notification area went; the icon stays.
    QTest::newRow("gone for good: on the taskbar after 2 s")
        << "minimise,tray ends,wait 2000" << true << true << true;
    // The 2 s limit is exact: at 1999 ms the window is still hidden, at 2000 ms it is on the
    // taskbar.
    QTest::newRow("gone: still in the tray 1 ms before")
        << "minimise,tray ends,wait 1999" << false << true << true;
    QTest::newRow("back within 2 s: stays in the tray")
        << "minimise,tray ends,wait 1999,tray returns,wait 10000" << false << true << true;
    // The wait restarts when the area ends the second time: 1500 and 1000 ms before that do not
    // count, so 1999 ms after it is still too soon.
    QTest::newRow("gone again: 2 s from the second time, not yet")
        << "minimise,tray ends,wait 1500,tray returns,wait 1000,tray ends,wait 1999" << false
        << true << true;
    QTest::newRow("gone again: 2 s from the second time")
        << "minimise,tray ends,wait 1500,tray returns,wait 1000,tray ends,wait 2000" << true << true
        << true;
    QTest::newRow("docked again: a click on the icon restores")
        << "minimise,tray ends,wait 2000,tray returns,click icon" << true << false << false;
    QTest::newRow("restored through the taskbar: the icon stays")
        << "minimise,tray ends,wait 2000,restore" << true << false << true;
    // With no area back, a minimise keeps the window visible on the taskbar rather than hiding it.
    QTest::newRow("minimised again while none is back: stays on the taskbar")
        << "minimise,tray ends,wait 2000,restore,minimise" << true << true << true;
    QTest::newRow("minimised again once one is back: into the tray")
        << "minimise,tray ends,wait 2000,tray returns,restore,minimise" << false << true << true;
    // Only a window hidden in the tray is brought back; one on screen is left alone.
    QTest::newRow("gone while on screen: nothing changes")
        << "minimise,click icon,tray ends,wait 2000" << true << false << false;
    QTest::newRow("gone while shown with the icon: nothing changes")
        << "minimise,alarm then return,tray ends,wait 2000" << true << true << true;
}

void TestTrayAndMenus::notificationAreaGoesAway()
{
    QFETCH(QString, steps);
    QFETCH(bool, visible);
    QFETCH(bool, minimised);
    QFETCH(bool, inTray);

    TestApp t(kStart);
    startAndAct(t, steps);
    MainWindow& w = t.mainWindow();
    QCOMPARE(w.isVisible(), visible);
    QCOMPARE(w.isMinimized(), minimised);
    QCOMPARE(iconInTray(t), inTray);
    // Losing and regaining the notification area never makes a second icon; each row ends with
    // exactly one.
    QCOMPARE(t.tray.icons.size(), 1);
}

void TestTrayAndMenus::alarmStillRingsWhileInTheTray()
{
    ArmedApp t;
    MainWindow& w = t.mainWindow();
    act(t, u"minimise"_qs);
    QVERIFY(!w.isVisible());

    // Half a second past 07:30: the alarm window must load and show even though the main window is
    // hidden in the tray.
    t.clock.advanceTo(QDateTime(QDate(2026, 12, 13), QTime(7, 30, 0, 500)));
    QVERIFY(t.program.alarmWindow().loaded());
    QVERIFY(t.program.alarmWindow().loaded()->isVisible());
}

void TestTrayAndMenus::quitEndsAndTakesTheIconAway()
{
    TestApp t(kStart);
    t.program.start();
    act(t, u"minimise"_qs);
    QVERIFY(t.tray.icon()->isInTray());
    // The quit command is reached through the main window's action, as the tray's menu holds the
    // same commands.
    control<QAction>(&t.mainWindow(), "quitAction")->trigger();
    QVERIFY(t.program.hasEnded());
    QVERIFY(!t.program.mainWindow().loaded());
    // Ending takes the icon out of the tray, so none is left behind in the notification area.
    QVERIFY(!t.tray.icon()->isInTray());
}

void TestTrayAndMenus::calculator_data()
{
    // A null string here means PATH is unset for the test, not set to empty.
    QTest::addColumn<QString>("searchPath"); // PATH; null: unset
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("installed");
    // Programs that are installed but fail to start.
    QTest::addColumn<QStringList>("broken");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QString>("message");

    // Each of the two picks shows the same warning, so two boxes are expected.
    QTest::newRow("none installed")
        << u"/usr/local/bin:/usr/bin"_qs << u"/home/ann"_qs << QStringList() << QStringList()
        << QStringList() << u"找不到计算器程序。"_qs;
#ifdef Q_OS_WIN
    const QString calc = u"C:\\WINDOWS\\system32\\calc.exe"_qs;
    const QString path = u"C:\\Tools;C:\\WINDOWS\\system32"_qs;
    const QString home = u"C:\\Users\\ann"_qs;
    QTest::newRow("Windows' calculator") << path << home << QStringList{calc} << QStringList()
                                         << QStringList{calc, calc} << QString();
    // A calc.exe found only outside the system folder is not started; the user gets the not-found
    // message.
    QTest::newRow("Windows' own only")
        << path << home << QStringList{u"C:\\Tools\\calc.exe"_qs} << QStringList() << QStringList()
        << u"找不到计算器程序。"_qs;
    QTest::newRow("fails to start")
        << path << home << QStringList{calc} << QStringList{calc} << QStringList()
        << u"无法启动计算器：C:\\WINDOWS\\system32\\calc.exe"_qs;
#else
    const QString path = u"/usr/local/bin:/usr/bin:/bin:/snap/bin"_qs;
    // Both are installed, yet only galculator is started, both times; the choice does not follow
    // the order of this list.
    QTest::newRow("first found is used")
        << path << u"/home/ann"_qs << QStringList{u"/usr/bin/xcalc"_qs, u"/usr/bin/galculator"_qs}
        << QStringList() << QStringList{u"/usr/bin/galculator"_qs, u"/usr/bin/galculator"_qs}
        << QString();
    QTest::newRow("found through the user's PATH")
        << path << u"/home/ann"_qs << QStringList{u"/snap/bin/gnome-calculator"_qs} << QStringList()
        << QStringList{u"/snap/bin/gnome-calculator"_qs, u"/snap/bin/gnome-calculator"_qs}
        << QString();
    // Found under the user's home directory, through HOME rather than PATH.
    const QString userFlatpak = u"/home/ann/.local/share/flatpak/exports/bin/org.kde.kcalc"_qs;
    QTest::newRow("a Flatpak for the user")
        << path << u"/home/ann"_qs << QStringList{userFlatpak} << QStringList()
        << QStringList{userFlatpak, userFlatpak} << QString();
    // With PATH unset, /usr/bin is still searched.
    QTest::newRow("no PATH: where the C library looks")
        << QString() << u"/home/ann"_qs << QStringList{u"/usr/bin/kcalc"_qs} << QStringList()
        << QStringList{u"/usr/bin/kcalc"_qs, u"/usr/bin/kcalc"_qs} << QString();
    // A program that fails to start leaves no entry in started and gets a warning naming its full
    // path.
    QTest::newRow("fails to start")
        << path << u"/home/ann"_qs << QStringList{u"/usr/bin/gnome-calculator"_qs}
        << QStringList{u"/usr/bin/gnome-calculator"_qs} << QStringList()
        << u"无法启动计算器：/usr/bin/gnome-calculator"_qs;
#endif
}

void TestTrayAndMenus::calculator()
{
    QFETCH(QString, searchPath);
    QFETCH(QString, home);
    QFETCH(QStringList, installed);
    QFETCH(QStringList, broken);
    QFETCH(QStringList, started);
    QFETCH(QString, message);

    // PATH is set for the length of this test, or unset when the data column holds a null string.
    const ScopedVariable pathVariable(
        "PATH", searchPath.isNull() ? std::nullopt : std::optional<QString>(searchPath));
    const ScopedVariable homeVariable("HOME", home);
    TestApp t(kStart);
    t.launcher.installed = installed;
    t.launcher.broken = broken;
    t.program.start();
    QAction* calculator = control<QAction>(&t.mainWindow(), "calculatorAction");
    calculator->trigger();
    calculator->trigger(); // two picks, two calculators
    QCOMPARE(t.launcher.started, started);
    // An empty message means success: no box at all, for either pick.
    if (message.isEmpty()) {
        QVERIFY(t.messages.shown.isEmpty());
    } else {
        // One warning per pick, titled and with the warning icon; only the first box's fields are
        // checked.
        QCOMPARE(t.messages.shown.size(), 2);
        QCOMPARE(t.messages.shown[0].text, message);
        QCOMPARE(t.messages.shown[0].title, u"Kestrune"_qs);
        QCOMPARE(t.messages.shown[0].icon, platform::MessageBoxes::Icon::Warning);
    }
    // The clock goes on.
    t.clock.advance(1100);
    // From 07:29:55, 1.1 s later the label ends in 07:29:56, and neither a missing nor a failed
    // calculator ends the program.
    QVERIFY(control<QLabel>(&t.mainWindow(), "clockLabel")->text().endsWith(u"07:29:56"));
    QVERIFY(!t.program.hasEnded());
}

void TestTrayAndMenus::aboutNamesTheAuthor()
{
    TestApp t(kStart);
    t.program.start();
    control<QAction>(&t.mainWindow(), "aboutAction")->trigger();
    QCOMPARE(t.messages.shown.size(), 1);
    const auto& box = t.messages.shown[0];
    QCOMPARE(box.text, u"Pellowen"_qs);
    QCOMPARE(box.title, u"Kestrune"_qs);
    QCOMPARE(box.icon, platform::MessageBoxes::Icon::None);
    // The box belongs to the main window, so it stays with that window rather than floating free.
    QCOMPARE(box.parent.data(), &t.mainWindow());
    // Window titles stay as written: the program's title is not appended to them.
    QCOMPARE(t.mainWindow().windowTitle(), u"闹钟"_qs);
}

void TestTrayAndMenus::terminationSignalEndsCleanly_data()
{
    QTest::addColumn<int>("signal");
#ifndef Q_OS_UNIX
    // Skipping in the data function skips every row of the test on systems without these signals.
    QSKIP("Windows ends programs through their windows, not with signals");
#else
    QTest::newRow("SIGTERM: the desktop logs out") << int(SIGTERM);
    QTest::newRow("SIGINT: Ctrl+C in a terminal") << int(SIGINT);
    QTest::newRow("SIGHUP: the terminal closes") << int(SIGHUP);
#endif
}

void TestTrayAndMenus::terminationSignalEndsCleanly()
{
    QFETCH(int, signal);
    TestApp t(kStart);
    t.program.start();
    act(t, u"minimise"_qs);
    QObject context;
    ExitSignals onSignals;
    // On any of the signals, end() is called in the context object's thread, not inside the signal
    // handler.
    onSignals.deliverTo(&context, [&t] { t.program.end(); });
    // A QPointer, because the icon may be deleted along with its window once the program ends.
    const QPointer<FakeTrayIcon> icon = t.tray.icon();
    ::raise(signal);
    // QTRY_VERIFY runs the event loop until the delivered end has taken effect.
    QTRY_VERIFY(t.program.hasEnded());
    // Taken out of the tray, and then gone with its window.
    QVERIFY(icon.isNull() || !icon->isInTray());
}

QTEST_MAIN(TestTrayAndMenus)
#include "test_tray_and_menus.moc"
