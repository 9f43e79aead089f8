// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The alarm window: its layout, what it shows, the flashing and beeping, and its two buttons.

#include "support/test_app.h"
#include "support/widgets.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Every test here builds its clock times on this one day, so only the time of day differs between
// cases.
const QDate kDay(2026, 12, 13);

// The program armed for 07:30 with `note`, its clock standing just after the alarm came up.
struct RingingApp : TestApp {
    // The clock starts one second before the alarm minute. Confirming 7:30 at 07:29:59 puts the
    // first check at the second turn nearest one second later, 07:30:00.002. The constructor
    // leaves the clock exactly there, so the alarm window has just loaded and no flash or beep has
    // come yet.
    explicit RingingApp(const QString& note = QString())
        : TestApp(QDateTime(kDay, QTime(7, 29, 59)))
    {
        program.start();
        // The note must be typed before the alarm fires, because the alarm window copies it only
        // when it loads.
        typeInto(control<QLineEdit>(&mainWindow(), "noteEdit"), note);
        confirm(u"7"_qs, u"30"_qs);
        clock.advanceTo(QDateTime(kDay, QTime(7, 30, 0, 2)));
    }
    // Valid only while the alarm window is loaded. After "返回" or "退出", loaded() is empty.
    AlarmWindow& alarm() { return *program.alarmWindow().loaded(); }
    QPlainTextEdit* text() { return control<QPlainTextEdit>(&alarm(), "alarmText"); }
    // The flash colour is read from the text box's Base palette role, which changes at each flash
    // tick.
    QColor background() { return text()->palette().color(QPalette::Base); }
    void click(const char* button)
    {
        QTest::mouseClick(control<QPushButton>(&alarm(), button), Qt::LeftButton);
    }
};

} // namespace

// Each test builds its own program and fake clock, and drives time only through that clock.
class TestAlarmWindow : public QObject {
    Q_OBJECT

private slots:
    // Set once for every test in this class. The Chinese texts checked below are checked under
    // this locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void windowIsPlacedByItsDefinition();
    void controlsHaveTheirDesignValues();
    void doesNotExistBeforeTheFirstAlarm();
    void screenReadersHearANameForEveryControl();

    void showsTheNoteAsPlainText_data();
    void showsTheNoteAsPlainText();
    void noteIsCopiedOnceAtLoad();
    void aLongNoteArrivesWhole();
    void everyCharacterShowsWhole_data();
    void everyCharacterShowsWhole();
    void minimisedByTheWindowSystemItComesBack();
    void flashesAndBeepsEvery400ms();
    void colourSequenceContinuesAcrossAlarms();
    void flashUsesThreeDrawsPerTick();

    void returnStopsChecksAndShowsMainWindow();
    void confirmingAgainInTheSameMinuteRingsAgain();
    void returnBringsBackAClosedMainWindow();
    void closingTheLastWindowEndsTheProgram();
    void quitEndsTheProgram();
};

void TestAlarmWindow::windowIsPlacedByItsDefinition()
{
    RingingApp t;
    AlarmWindow& w = t.alarm();
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("提示："));
    const QWidget* client = w.centralWidget();
    // The client area is what gets placed, not the frame. Its top-left in screen coordinates is
    // the design's client position, so window decorations do not shift it.
    QCOMPARE(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), QRect(208, 164, 271, 268));
    // The background is the palette's disabled text colour, so it follows the system palette
    // rather than a fixed colour.
    QCOMPARE(w.palette().color(QPalette::Window),
             w.palette().color(QPalette::Disabled, QPalette::WindowText));
    // No minimise or maximise button: the alarm stays in sight until answered.
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    // The close button stays, since closing this window is one of the ways the program can end.
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
}

void TestAlarmWindow::controlsHaveTheirDesignValues()
{
    RingingApp t;
    AlarmWindow& w = t.alarm();
    // The window must be active before focusWidget() means anything for the focus checks below.
    QVERIFY(QTest::qWaitForWindowActive(&w));

    auto* picture = control<QLabel>(&w, "picture");
    QCOMPARE(picture->geometry(), QRect(0, 0, 214, 226));
    // The label and its pixmap have the same size and nothing is scaled, so the picture shows
    // pixel for pixel at 214×226.
    QCOMPARE(picture->pixmap().size(), QSize(214, 226));
    QVERIFY(!picture->hasScaledContents());

    QPlainTextEdit* text = t.text();
    // The text box is a column only 49 wide, which is why its characters stack one per line
    // further below.
    QCOMPARE(text->geometry(), QRect(216, 0, 49, 265));
    QCOMPARE(text->font().family(), QStringLiteral("宋体"));
    QCOMPARE(text->font().pointSize(), 24);
    QVERIFY(text->font().bold());
    // The text box takes the focus when the window loads.
    QCOMPARE(QApplication::focusWidget(), text);

    auto* back = control<QPushButton>(&w, "returnButton");
    auto* quit = control<QPushButton>(&w, "quitButton");
    QCOMPARE(back->text(), u"返回"_qs);
    QCOMPARE(back->geometry(), QRect(24, 232, 81, 33));
    QCOMPARE(quit->text(), u"退出"_qs);
    QCOMPARE(quit->geometry(), QRect(120, 232, 81, 33));
    // The buttons keep the window's font, unlike the text box's 24-point bold one.
    QCOMPARE(back->font(), w.font());

    // Tab order runs from the text box to "返回" to "退出".
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), back);
    QTest::keyClick(back, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), quit);
}

void TestAlarmWindow::doesNotExistBeforeTheFirstAlarm()
{
    TestApp t(QDateTime(kDay, QTime(7, 29, 0)));
    t.program.start();
    // No alarm was confirmed, so 30 s of ticking must not create the alarm window.
    t.clock.advance(30'000);
    QVERIFY(!t.program.alarmWindow().loaded());
    // At least the main window is a top-level widget, so the loop below checks something.
    QVERIFY(QApplication::topLevelWidgets().size() >= 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<AlarmWindow*>(w));
}

void TestAlarmWindow::screenReadersHearANameForEveryControl()
{
    RingingApp t(u"开会"_qs);
    for (QMainWindow* window :
         {static_cast<QMainWindow*>(&t.mainWindow()), static_cast<QMainWindow*>(&t.alarm())}) {
        int focusable = 0;
        // Only tab-focusable, visible, direct children of the central widget are counted. These
        // are the controls a keyboard user reaches.
        for (QWidget* c : window->findChildren<QWidget*>()) {
            if (!(c->focusPolicy() & Qt::TabFocus) || !c->isVisibleTo(window) ||
                qobject_cast<QWidget*>(c->parent()) != window->centralWidget())
                continue;
            ++focusable;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            QVERIFY(a);
            const QString name = a->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(c->objectName()));
            // The name must differ from the value, so a text box's contents cannot stand in for
            // its name.
            QVERIFY2(name != a->text(QAccessible::Value), qPrintable(c->objectName()));
        }
        // Each window has at least three such controls; the alarm window has the text box and its
        // two buttons.
        QVERIFY(focusable >= 3);
    }
    // The picture takes no focus, so its name and description are checked on their own.
    QAccessibleInterface* picture =
        QAccessible::queryAccessibleInterface(control<QLabel>(&t.alarm(), "picture"));
    QVERIFY(!picture->text(QAccessible::Name).isEmpty());
    QVERIFY(!picture->text(QAccessible::Description).isEmpty());
}

void TestAlarmWindow::showsTheNoteAsPlainText_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("shown");
    // The text is "时间到！" followed directly by the note, with no separator. Markup is shown as
    // typed because the box holds plain text.
    QTest::newRow("empty note") << ""
                                << "时间到！";
    QTest::newRow("note follows directly") << "开会"
                                           << "时间到！开会";
    QTest::newRow("markup shows literally") << "<b>x</b>&amp;"
                                            << "时间到！<b>x</b>&amp;";
}

void TestAlarmWindow::showsTheNoteAsPlainText()
{
    QFETCH(QString, note);
    QFETCH(QString, shown);
    RingingApp t(note);
    QCOMPARE(t.text()->toPlainText(), shown);
    // White text on the white design background until the first flash.
    QCOMPARE(t.text()->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(t.background(), QColor(Qt::white));
    // The first beep comes only at the first 400 ms flash tick.
    QCOMPARE(t.bell.rings, 0);
}

void TestAlarmWindow::noteIsCopiedOnceAtLoad()
{
    RingingApp t(u"开会"_qs);
    // The main window's note changes after the load, and 5 s of flashing (12 ticks) follow. The
    // alarm text still shows the note it copied when it loaded.
    typeInto(control<QLineEdit>(&t.mainWindow(), "noteEdit"), u"吃饭"_qs);
    t.clock.advance(5000);
    QCOMPARE(t.text()->toPlainText(), u"时间到！开会"_qs);
}

void TestAlarmWindow::aLongNoteArrivesWhole()
{
    // Pasted, as a person would bring in a long text.
    QString note;
    // Each step adds a digit and two characters, three in all, until the note reaches 100 000.
    // After 33 334 steps it holds 100 002 characters, and the truncate brings it to exactly 100
    // 000.
    for (int i = 0; note.size() < 100'000; ++i)
        note += QString::number(i % 10) + u"开会"_qs;
    note.truncate(100'000);
    TestApp t(QDateTime(kDay, QTime(7, 29, 59)));
    t.program.start();
    auto* box = control<QLineEdit>(&t.mainWindow(), "noteEdit");
    QGuiApplication::clipboard()->setText(note);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // QLineEdit's default maximum length is 32767, so this passes only if the note box takes more
    // than that.
    QCOMPARE(box->text().size(), note.size());
    t.confirm(u"7"_qs, u"30"_qs);
    t.clock.advanceTo(QDateTime(kDay, QTime(7, 30, 0, 2)));

    auto* text = control<QPlainTextEdit>(t.program.alarmWindow().loaded(), "alarmText");
    QCOMPARE(text->toPlainText(), u"时间到！"_qs + note);
    // It goes on flashing, and draws.
    t.clock.advance(2000);
    // 2000 ms at one tick per 400 ms gives five beeps.
    QCOMPARE(t.bell.rings, 5);
    // The window still renders with the whole long text in it.
    QVERIFY(!text->grab().isNull());
}

void TestAlarmWindow::everyCharacterShowsWhole_data()
{
    QTest::addColumn<QString>("note");
    // Chinese characters are too wide to share the 49-wide column, so each line holds one. Narrow
    // Latin letters may pair up, so only the width check holds for them.
    QTest::addColumn<bool>("onePerLine");
    QTest::newRow("short") << "开会" << true;
    QTest::newRow("longer than the column") << "下午三点在二楼会议室开项目周会" << true;
    QTest::newRow("Latin and digits") << "Meeting at 3pm, room 201" << false;
}

void TestAlarmWindow::everyCharacterShowsWhole()
{
    QFETCH(QString, note);
    QFETCH(bool, onePerLine);
    RingingApp t(note);
    QPlainTextEdit* text = t.text();
    // No scroll bar takes the column's width.
    QVERIFY(!text->verticalScrollBar()->isVisible());
    // The width the text may use: the viewport minus the document margin on both sides.
    const int room = text->viewport()->width() - 2 * int(text->document()->documentMargin());
    const QTextLayout* layout = text->document()->firstBlock().layout();
    // "时间到！" takes four lines, and the note at least one line per two characters. The 24-character
    // Latin note, for example, needs at least 4 + 12 = 16 lines.
    QVERIFY(layout->lineCount() >= 4 + note.size() / 2);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // Each line's natural width fits the room, so no glyph is cut at the column's edge.
        QVERIFY2(line.naturalTextWidth() <= room, qPrintable(QString::number(i)));
        if (onePerLine)
            QCOMPARE(line.textLength(), 1);
    }
    // A note taller than the column can still be read to its end.
    text->moveCursor(QTextCursor::End);
    // Moving the cursor to the end scrolls the view there, even with no scroll bar showing.
    QVERIFY(text->viewport()->rect().contains(text->cursorRect()));
}

void TestAlarmWindow::minimisedByTheWindowSystemItComesBack()
{
    RingingApp t;
    AlarmWindow& w = t.alarm();
    w.setWindowState(w.windowState() | Qt::WindowMinimized);
    QVERIFY(w.isMinimized());
    t.clock.advance(400); // one flash interval
    // The next flash tick restores the window from minimised.
    QVERIFY(!w.isMinimized());
    QVERIFY(w.isVisible());
    // Still flashing and beeping.
    t.clock.advance(800);
    // 400 + 800 ms gives three beeps, so the flashing carried on through the restore.
    QCOMPARE(t.bell.rings, 3);
}

void TestAlarmWindow::flashesAndBeepsEvery400ms()
{
    RingingApp t;
    QList<QColor> colours;
    for (int i = 0; i < 5; ++i) {
        // The tick falls exactly on each 400 ms step: nothing at 399 ms, a beep at 400 ms.
        t.clock.advance(399);
        QCOMPARE(t.bell.rings, i);
        t.clock.advance(1);
        QCOMPARE(t.bell.rings, i + 1);
        colours << t.background();
    }
    // The background takes a new colour at each beep. These five pin the exact sequence drawn from
    // the test's random source.
    QCOMPARE(colours, (QList<QColor>{QColor(0xd1, 0x23, 0xe8), QColor(0xd6, 0x21, 0xf8),
                                     QColor(0xea, 0x39, 0xa2), QColor(0x4f, 0x19, 0x8c),
                                     QColor(0x47, 0x30, 0x8c)}));
    // The bell was made ready when the window loaded, before its first beep.
    QCOMPARE(t.bell.prepares, 1);
    QCOMPARE(t.bell.ringsUnprepared, 0);
    // The text stays white, and flashing goes on past the minute.
    QCOMPARE(t.text()->palette().color(QPalette::Text), QColor(Qt::white));
    // From 07:30:00.002 to 07:32:00 is about 300 ticks of 400 ms, so more than 250 beeps shows the
    // flashing does not stop when the minute turns.
    t.clock.advanceTo(QDateTime(kDay, QTime(7, 32, 0)));
    QVERIFY(t.bell.rings > 250);
}

void TestAlarmWindow::colourSequenceContinuesAcrossAlarms()
{
    RingingApp t;
    // Five ticks use the first five colours of the sequence before "返回" unloads the window.
    t.clock.advance(400 * 5);
    t.click("returnButton");
    QCOMPARE(t.bell.rings, 5);

    t.confirm(u"7"_qs, u"30"_qs);
    t.clock.advance(1000); // the first check comes at the second turn nearest to 1 s later
    QVERIFY(t.program.alarmWindow().loaded());
    t.clock.advance(400);
    // The new window's first two colours are not the two the first window began with. They
    // continue the random sequence rather than restart it.
    QCOMPARE(t.background(), QColor(0xfe, 0xf5, 0xff));
    t.clock.advance(400);
    QCOMPARE(t.background(), QColor(0xf7, 0xf8, 0x28));
}

void TestAlarmWindow::flashUsesThreeDrawsPerTick()
{
    RingingApp t;
    // Each tick takes three draws, for red, green and blue in that order. The first three make the
    // first colour and the next three the second, as 0.25, 0.5 and 0.75 give 64, 128 and 192.
    t.random.script = {0.5f / 256, 1.5f / 256, 255.5f / 256, 0.25f, 0.5f, 0.75f};
    t.clock.advance(400);
    QCOMPARE(t.background(), QColor(0, 2, 255));
    t.clock.advance(400);
    QCOMPARE(t.background(), QColor(64, 128, 192));
}

void TestAlarmWindow::returnStopsChecksAndShowsMainWindow()
{
    RingingApp t;
    MainWindow& main = t.mainWindow();
    // The main window is hidden first, so "返回" has to show it again.
    main.hide();
    t.clock.advance(1000);
    // Beeps counted after a second of flashing, for comparison once "返回" is clicked.
    const int rings = t.bell.rings;

    t.click("returnButton");
    QVERIFY(!t.program.alarmWindow().loaded());
    // "返回" also stops the main window's alarm check timer.
    QVERIFY(!alarmCheckTimer(&main)->isRunning());
    QVERIFY(main.isVisible());
    QVERIFY(!main.isMinimized());
    // It is the same main window object: only hidden, so it is not reloaded.
    QCOMPARE(t.program.mainWindow().loaded(), &main);

    // The flashing ends, and no check brings the alarm back in its minute.
    t.clock.advanceTo(QDateTime(kDay, QTime(7, 30, 59, 900)));
    // Until 07:30:59.900, still within the alarm minute, no beep comes and the alarm does not
    // reload, because the check timer is off.
    QCOMPARE(t.bell.rings, rings);
    QVERIFY(!t.program.alarmWindow().loaded());
}

void TestAlarmWindow::confirmingAgainInTheSameMinuteRingsAgain()
{
    RingingApp t(u"开会"_qs);
    // Text edited in the loaded window must not survive the unload.
    t.text()->setPlainText(u"edited"_qs);
    t.click("returnButton");
    t.clock.advance(10'000);
    // Ten seconds later, still in minute 7:30, a new "确认" arms the same time again.
    t.confirm(u"7"_qs, u"30"_qs);
    t.clock.advance(999);
    QVERIFY(!t.program.alarmWindow().loaded());
    t.clock.advance(1); // the first check, one second after "确认"
    QVERIFY(t.program.alarmWindow().loaded());
    QVERIFY(t.alarm().isVisible());
    // Loaded afresh: the load handler ran again over the design text.
    QCOMPARE(t.text()->toPlainText(), u"时间到！开会"_qs);
    // A fresh load starts from the design's white background, even though the colour sequence
    // itself goes on across alarms.
    QCOMPARE(t.background(), QColor(Qt::white));
}

void TestAlarmWindow::returnBringsBackAClosedMainWindow()
{
    RingingApp t(u"开会"_qs);
    // Closing the main window unloads it. The program goes on because a window is still open.
    t.mainWindow().close();
    QVERIFY(!t.program.mainWindow().loaded());
    QVERIFY(!t.program.hasEnded()); // the alarm window is still there

    // "返回" loads the main window afresh, and the checks below match a full load from its
    // definition. The confirmation label shows its design text, there are 60 minute items, and the
    // clock timer runs. The alarm check timer stays off.
    t.click("returnButton");
    QVERIFY(!t.program.hasEnded());
    MainWindow* main = t.program.mainWindow().loaded();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(!alarmCheckTimer(main)->isRunning());
    QCOMPARE(control<QLabel>(main, "confirmationLabel")->text(), u"您设置的闹钟时间为："_qs);
    QCOMPARE(control<QComboBox>(main, "minuteList")->count(), 60);
    QVERIFY(control<forms::Timer>(main, "clockTimer")->isRunning());
}

void TestAlarmWindow::closingTheLastWindowEndsTheProgram()
{
    RingingApp t;
    t.mainWindow().close();
    QVERIFY(!t.program.hasEnded());
    // The program ends only when the last open window closes.
    t.alarm().close();
    QVERIFY(t.program.hasEnded());
}

void TestAlarmWindow::quitEndsTheProgram()
{
    RingingApp t;
    // QPointer becomes null if the window is deleted, so the visibility checks below stay
    // meaningful.
    QPointer<AlarmWindow> alarm = &t.alarm();
    QPointer<MainWindow> main = &t.mainWindow();
    // Minimising the main window puts it in the tray, so "退出" also has to take the tray icon away.
    main->setWindowState(main->windowState() | Qt::WindowMinimized); // into the tray
    QVERIFY(t.tray.icon() && t.tray.icon()->isInTray());
    const int rings = t.bell.rings;

    // "退出" ends the program, unloads both windows and takes the tray icon away.
    t.click("quitButton");
    QVERIFY(t.program.hasEnded());
    QVERIFY(!t.program.mainWindow().loaded() && !t.program.alarmWindow().loaded());
    QVERIFY(!alarm->isVisible() && !main->isVisible());
    QVERIFY(!t.tray.icon()->isInTray());
    // Nothing runs after the end.
    t.clock.advance(5000);
    // Five seconds after the end, no further beep comes.
    QCOMPARE(t.bell.rings, rings);
}

QTEST_MAIN(TestAlarmWindow)
#include "test_alarm_window.moc"
