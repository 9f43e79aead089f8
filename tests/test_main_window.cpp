// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The main window: its layout, the clock, the alarm setting and the once-a-second check.

#include "support/test_app.h"
#include "support/widgets.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QWheelEvent>

#include <limits>

namespace {

// Qt Test cases for the main window, each starting its own TestApp at a fixed wall-clock time
// (here 07:29:55, five seconds before 07:30) and finding controls by object name. Layout, fonts
// and colours are read from widget properties and from pixels of grabbed images. The menu, tab
// order, list loading, the clock label and the confirmation label are also checked. Simulated time
// is moved through the TestApp's clock to decide when the alarm window opens. Data rows are
// declared in each _data slot and read back with QFETCH. Every test calls program.start() before
// reading the main window.
const QDateTime kStart(QDate(2026, 12, 13), QTime(7, 29, 55));

// Shorthand for control<QLabel>, used wherever a test reads a label's text.
QLabel* label(QWidget* w, const char* name)
{
    return control<QLabel>(w, name);
}

// What holds a control when it is drawn.
enum class Hold { Nothing, Focus, Mouse, SpaceKey };

// Whether `pixel` is `face` moved towards `ink` (and not all the way: a half-covered pixel).
bool tinted(QColor pixel, QColor face, QColor ink)
{
    // Each channel of the pixel must lie strictly between the face and ink values, or equal them
    // where they agree. With face (0,255,255) and ink (0,0,0), red must be 0 and green and blue
    // must each be 1..254. When face and ink agree on every channel, only the face itself passes
    // the channel tests, and the first condition rejects it, so the result is false.
    const auto within = [](int v, int a, int b) {
        return v > std::min(a, b) && v < std::max(a, b);
    };
    const auto sameOrWithin = [&](int v, int a, int b) {
        return a == b ? v == a : within(v, a, b);
    };
    return pixel != face && sameOrWithin(pixel.red(), face.red(), ink.red()) &&
           sameOrWithin(pixel.green(), face.green(), ink.green()) &&
           sameOrWithin(pixel.blue(), face.blue(), ink.blue());
}

} // namespace

// Registers Hold with the meta-type system so that addColumn<Hold> and QFETCH(Hold, …) can carry
// it through QVariant.
Q_DECLARE_METATYPE(Hold)

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Run by QtTest once, before any test slot.
    void initTestCase();

    void windowIsPlacedByItsDefinition();
    void controlsHaveTheirDesignValues_data();
    void controlsHaveTheirDesignValues();
    void menuBarHasItsItems();
    void focusStartsOnConfirmAndTabVisitsInOrder();
    void focusIsVisibleOnEveryControl_data();
    void focusIsVisibleOnEveryControl();
    void noteBoxIsDrawnFlat_data();
    void noteBoxIsDrawnFlat();
    void confirmButtonIsDrawnInItsColours_data();
    void confirmButtonIsDrawnInItsColours();
    void noControlHasAStyleSheet();

    void loadFillsTheListsItemByItemWithYields();
    void clockShowsDateAndTimeFromOneSecondAfterLoad();
    void clockSpeaksTheDesktopsLocale_data();
    void clockSpeaksTheDesktopsLocale();

    void confirmEchoesTheChosenTime_data();
    void confirmEchoesTheChosenTime();
    void enterAnywhereConfirms();
    void invalidMarkAlwaysShowsWhole_data();
    void invalidMarkAlwaysShowsWhole();
    void wheelNeverMovesAClosedList();
    void listsMakeTheirDropDownWhenFirstOpened();

    void checkMatchesHourAndMinute_data();
    void checkMatchesHourAndMinute();
    void alarmWindowAppearsOncePerMinute();
    void closedAlarmWindowReturnsWhileTheMinuteLasts();
    void lateCheckStillRings_data();
    void lateCheckStillRings();
    void checkReadsTheListsAfresh();
};

void TestMainWindow::initTestCase()
{
    // Every test that doesn't set its own locale formats the clock and messages as zh_CN;
    // clockSpeaksTheDesktopsLocale puts this default back after each of its rows.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

void TestMainWindow::windowIsPlacedByItsDefinition()
{
    TestApp t(kStart);
    t.program.start();
    MainWindow& w = t.mainWindow();
    QCOMPARE(w.windowTitle(), QStringLiteral("闹钟"));
    QVERIFY(w.isVisible());
    // The client area below the menu bar, where the controls are.
    const QWidget* client = w.centralWidget();
    // The client area's on-screen rectangle must be exactly 525×212 at global (544, 232).
    QCOMPARE(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), QRect(544, 232, 525, 212));
    // No gap: the row just below the menu bar's last row is the client area's first.
    QCOMPARE(w.menuBar()->geometry().bottom() + 1, client->geometry().top());
}

void TestMainWindow::controlsHaveTheirDesignValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    // The data rows use 0 for controls that must keep the window font exactly rather than a set
    // bold face.
    QTest::addColumn<qreal>("pointSize"); // 0: the window's default font
    QTest::addColumn<QColor>("background");

    // A default-constructed, invalid colour marks controls with no background of their own.
    const QColor none;
    QTest::newRow("clockLabel") << "clockLabel"
                                << "当前时间：" << QRect(64, 24, 377, 25) << 15.0
                                << QColor(255, 255, 0);
    QTest::newRow("alarmTimePrompt")
        << "alarmTimePrompt"
        << "请选择闹钟时间：" << QRect(64, 56, 161, 33) << 14.25 << QColor(255, 128, 128);
    QTest::newRow("hourList") << "hourList"
                              << "00" << QRect(224, 56, 89, 35) << 15.0 << QColor(255, 255, 192);
    QTest::newRow("hourUnitLabel") << "hourUnitLabel"
                                   << "时" << QRect(312, 64, 25, 25) << 15.0 << none;
    QTest::newRow("minuteList") << "minuteList"
                                << "00" << QRect(344, 56, 97, 35) << 15.0 << QColor(255, 255, 192);
    QTest::newRow("minuteUnitLabel") << "minuteUnitLabel"
                                     << "分" << QRect(440, 64, 33, 25) << 15.0 << none;
    QTest::newRow("confirmationLabel")
        << "confirmationLabel"
        << "您设置的闹钟时间为：" << QRect(64, 96, 377, 25) << 15.0 << QColor(255, 128, 0);
    QTest::newRow("notePrompt") << "notePrompt"
                                << "输入闹钟备注：" << QRect(64, 128, 137, 25) << 14.25
                                << QColor(0, 255, 0);
    // The note box starts empty and uses the window font.
    QTest::newRow("noteEdit") << "noteEdit"
                              << "" << QRect(200, 128, 241, 25) << 0.0 << none;
    QTest::newRow("confirmButton")
        << "confirmButton"
        << "确认" << QRect(208, 176, 81, 33) << 0.0 << QColor(0, 255, 255);
}

void TestMainWindow::controlsHaveTheirDesignValues()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(qreal, pointSize);
    QFETCH(QColor, background);

    TestApp t(kStart);
    t.program.start();
    MainWindow& w = t.mainWindow();
    // The row name doubles as the object name.
    auto* c = w.findChild<QWidget*>(name);
    QVERIFY(c);
    QCOMPARE(c->geometry(), geometry);

    // qobject_cast yields null for other types, so each control takes at most one of these
    // branches.
    if (auto* l = qobject_cast<QLabel*>(c)) {
        QCOMPARE(l->text(), text);
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(l->alignment() & Qt::AlignLeft);
    } else if (auto* list = qobject_cast<QComboBox*>(c)) {
        QCOMPARE(list->currentText(), text);
        QVERIFY(list->isEditable());
    } else if (auto* box = qobject_cast<QLineEdit*>(c)) {
        QCOMPARE(box->text(), text);
        // QLineEdit's default limit is 32767 characters, so this comparison needs the limit raised
        // to INT_MAX.
        QCOMPARE(box->maxLength(), std::numeric_limits<int>::max()); // no limit on the note
    } else if (auto* button = qobject_cast<QPushButton*>(c)) {
        QCOMPARE(button->text(), text);
        QVERIFY(button->isFlat());
    }

    // A positive point size selects the bold, upright, plain face in the named family.
    if (pointSize > 0) {
        QCOMPARE(c->font().pointSizeF(), pointSize);
        QCOMPARE(c->font().family(), QStringLiteral("微软雅黑"));
        QVERIFY(c->font().bold());
        QVERIFY(!c->font().italic() && !c->font().underline() && !c->font().strikeOut());
    } else {
        // Compared as whole QFont values, so any changed attribute fails.
        QCOMPARE(c->font(), w.font());
    }

    if (background.isValid()) {
        // A list paints its text field in the base colour.
        const bool list = qobject_cast<QComboBox*>(c);
        // A combo box's edit field paints with Base, so lists are checked there; every other
        // control uses its own background role.
        QCOMPARE(c->palette().color(list ? QPalette::Base : c->backgroundRole()), background);
        // Painted so, clear of the caption: labels and the button fill their whole box.
        if (!list)
            QCOMPARE(c->grab().toImage().pixelColor(c->width() - 3, c->height() - 3), background);
    } else if (qobject_cast<QLabel*>(c)) {
        // Drawn on the window's own button-face background.
        QVERIFY(!c->autoFillBackground());
        // Colourless labels show the window's Window colour, which must equal the Button colour.
        QCOMPARE(w.palette().color(QPalette::Window), w.palette().color(QPalette::Button));
    }
}

void TestMainWindow::menuBarHasItsItems()
{
    TestApp t(kStart);
    t.program.start();
    MainWindow& w = t.mainWindow();
    const QList<QAction*> top = w.menuBar()->actions();
    // Exactly two top-level menus, in this order.
    QCOMPARE(top.size(), 2);
    QCOMPARE(top[0]->text(), QStringLiteral("文件(&F)"));
    QCOMPARE(top[1]->text(), QStringLiteral("更多功能(&C)"));

    QStringList items;
    for (QAction* menu : top)
        for (QAction* item : menu->menu()->actions()) {
            // Items of both menus are flattened in menu order as "objectName=text", so one
            // comparison checks names, captions and order.
            items << item->objectName() + u'=' + item->text();
            // Each item carries no shortcut, no check mark, and is enabled and visible.
            QVERIFY(item->shortcut().isEmpty());
            QVERIFY(!item->isCheckable());
            QVERIFY(item->isEnabled() && item->isVisible());
        }
    // Three items in all across the two menus.
    QCOMPARE(items, (QStringList{u"quitAction=退出(&Q)"_qs, u"calculatorAction=计算器"_qs,
                                 u"aboutAction=关于作者(&D)"_qs}));
}

void TestMainWindow::focusStartsOnConfirmAndTabVisitsInOrder()
{
    TestApp t(kStart);
    t.program.start();
    MainWindow& w = t.mainWindow();
    // Waits for activation, so that focusWidget reports real keyboard focus rather than null.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The confirm button holds the focus when the window first shows.
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(&w, "confirmButton"));

    QStringList visited;
    // Four Tabs starting at the confirm button must visit the minute list, the hour list and the
    // note, then land back on the button: a cycle of exactly these four stops.
    for (int i = 0; i < 4; ++i) {
        // Each Tab goes to whichever widget holds the focus at that moment.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
             (QStringList{u"minuteList"_qs, u"hourList"_qs, u"noteEdit"_qs, u"confirmButton"_qs}));
}

void TestMainWindow::focusIsVisibleOnEveryControl_data()
{
    QTest::addColumn<QString>("name");
    // One row per focusable control, named after its object name.
    for (const char* name : {"confirmButton", "minuteList", "hourList", "noteEdit"})
        QTest::newRow(name) << name;
}

void TestMainWindow::focusIsVisibleOnEveryControl()
{
    QFETCH(QString, name);
    TestApp t(kStart);
    t.program.start();
    // qPrintable turns the QString back into the const char* that control expects.
    QVERIFY(showsFocus(control<QWidget>(&t.mainWindow(), qPrintable(name))));
}

void TestMainWindow::noteBoxIsDrawnFlat_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("note");
    QTest::newRow("empty") << false << "";
    QTest::newRow("empty, focused") << true << "";
    QTest::newRow("with a note, focused") << true << "abc 起床";
}

void TestMainWindow::noteBoxIsDrawnFlat()
{
    QFETCH(bool, focused);
    QFETCH(QString, note);
    TestApp t(kStart);
    t.program.start();
    MainWindow& w = t.mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* box = control<QLineEdit>(&w, "noteEdit");
    // Only the focused rows move the focus into the box; the others leave it where the window put
    // it.
    if (focused)
        box->setFocus(Qt::MouseFocusReason);
    typeInto(box, note);
    // Confirms that typing the note didn't change whether the box holds the focus.
    QCOMPARE(box->hasFocus(), focused);

    // One thin border in the shadow colour, the highlight colour while the box has the focus,
    // and inside it the base colour up to the text.
    const QImage image = box->grab().toImage();
    // (As 8-bit colours: the desktop's palette may compute them more finely.)
    const QRgb border =
        box->palette().color(focused ? QPalette::Highlight : QPalette::Shadow).rgb();
    const QRgb base = box->palette().color(QPalette::Base).rgb();
    // Without this, the border check below couldn't tell border from base.
    QVERIFY(border != base);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Depth is the distance to the nearest edge: depth 0 is the outer ring, which must be
            // the border colour, and depth 1 is the next ring, which must be base. For a 241×25
            // image, (1,12) has depth min(1,12,239,12) = 1, so it must be base. Deeper pixels are
            // skipped.
            const int depth = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y});
            if (depth > 1)
                continue;
            QVERIFY2(
                image.pixel(x, y) == (depth == 0 ? border : base),
                qPrintable(u"%1,%2 is %3"_qs.arg(x).arg(y).arg(image.pixelColor(x, y).name())));
        }
    // The text starts just inside: the border, then Qt's usual margin of two pixels.
    int firstInk = image.width();
    // Scans columns from x = 2 inward and stops the outer loop at the first column holding any
    // non-base pixel; the inner loop may set firstInk to that same x again, which is harmless.
    for (int x = 2; x < image.width() - 2 && firstInk == image.width(); ++x)
        for (int y = 2; y < image.height() - 2; ++y)
            if (image.pixel(x, y) != base)
                firstInk = x;
    // Only the unfocused empty row may have no ink at all; every other row, the focused empty one
    // included, must show ink starting at column 3 or 4.
    if (note.isEmpty() && !focused)
        QCOMPARE(firstInk, image.width());
    else
        QVERIFY2(firstInk >= 3 && firstInk <= 4, qPrintable(QString::number(firstInk)));
}

void TestMainWindow::confirmButtonIsDrawnInItsColours_data()
{
    QTest::addColumn<Hold>("hold");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<bool>("focused");
    // Released face colour.
    const QColor up(0, 255, 255);
    // Face colour while the button is held down.
    const QColor down(0, 192, 192);
    QTest::newRow("focus elsewhere") << Hold::Nothing << up << false;
    QTest::newRow("focused") << Hold::Focus << up << true;
    QTest::newRow("mouse held down") << Hold::Mouse << down << true;
    QTest::newRow("Space held down") << Hold::SpaceKey << down << true;
}

void TestMainWindow::confirmButtonIsDrawnInItsColours()
{
    QFETCH(Hold, hold);
    QFETCH(QColor, face);
    QFETCH(bool, focused);
    TestApp t(kStart);
    t.program.start();
    MainWindow& w = t.mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* button = control<QPushButton>(&w, "confirmButton");
    switch (hold) {
    case Hold::Nothing:
        // Moving the focus to the note box leaves the button unfocused.
        control<QLineEdit>(&w, "noteEdit")->setFocus(Qt::MouseFocusReason);
        break;
    case Hold::Focus:
        button->setFocus(Qt::OtherFocusReason);
        break;
    case Hold::Mouse:
        control<QLineEdit>(&w, "noteEdit")->setFocus(Qt::MouseFocusReason);
        // Pressed without releasing, so the grab shows the held-down state; the release comes at
        // the end of the test.
        QTest::mousePress(button, Qt::LeftButton);
        break;
    case Hold::SpaceKey:
        button->setFocus(Qt::OtherFocusReason);
        // Space held down on the focused button puts it in the down state; the key is released at
        // the end.
        QTest::keyPress(button, Qt::Key_Space);
        break;
    }
    // The mouse row expects the button to have taken the focus from the press.
    QCOMPARE(button->hasFocus(), focused);
    QCOMPARE(button->isDown(), hold == Hold::Mouse || hold == Hold::SpaceKey);

    const QImage image = button->grab().toImage();
    // The window-text colour, used as the dot colour for tinted.
    const QColor ink = button->palette().color(QPalette::WindowText);
    // The face, clear of the caption.
    for (const QPoint p : {QPoint(4, 4), QPoint(4, image.height() / 2),
                           QPoint(image.width() - 5, image.height() - 5)})
        QCOMPARE(image.pixelColor(p), face);
    // With the focus, the top and left edges are dotted: every third pixel, from the corner,
    // half covered by the window-text colour. (The last two pixels of each meet the other
    // edges' dots.)
    for (int x = 0; x < image.width() - 2; ++x) {
        // For an 81-pixel-wide image, x runs 0..78, and the dotted positions are 0, 3, …, 78.
        // Every other pixel on the edge must be exactly the face colour.
        const QColor top = image.pixelColor(x, 0);
        QVERIFY2(focused && x % 3 == 0 ? tinted(top, face, ink) : top == face,
                 qPrintable(u"top %1 is %2"_qs.arg(x).arg(top.name())));
    }
    for (int y = 0; y < image.height() - 2; ++y) {
        // Same rule down the left edge, by y.
        const QColor left = image.pixelColor(0, y);
        QVERIFY2(focused && y % 3 == 0 ? tinted(left, face, ink) : left == face,
                 qPrintable(u"left %1 is %2"_qs.arg(y).arg(left.name())));
    }
    // The right and bottom edges are dotted too, or all face.
    QCOMPARE(tinted(image.pixelColor(image.width() - 1, 3), face, ink), focused);
    QCOMPARE(tinted(image.pixelColor(3, image.height() - 1), face, ink), focused);
    QCOMPARE(image.pixelColor(image.width() - 1, 4), face);
    QCOMPARE(image.pixelColor(4, image.height() - 1), face);
    // The caption in the button-text colour (its strokes' cores at least three quarters of the
    // way there from the face), in the middle, where it stays while held down.
    QRect caption;
    bool inked = false;
    const QColor text = button->palette().color(QPalette::ButtonText);
    // Within a quarter of the way from the target back to the face. With face green 255 and text
    // green 0, v must satisfy 4·v ≤ 255, so v ≤ 63. When face and target are equal on a channel, v
    // must equal the target.
    const auto near = [](int v, int target, int from) {
        return 4 * std::abs(v - target) <= std::abs(from - target);
    };
    // Every non-face pixel inside the two-pixel border grows the caption's bounding box. A default
    // QRect is null, and uniting a null rect with another gives the other.
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == face)
                continue;
            caption |= QRect(x, y, 1, 1);
            // At least one pixel must be close to the button-text colour on all three channels.
            inked = inked || (near(pixel.red(), text.red(), face.red()) &&
                              near(pixel.green(), text.green(), face.green()) &&
                              near(pixel.blue(), text.blue(), face.blue()));
        }
    QVERIFY(inked);
    // Horizontally centred: left + right may differ from width − 1 by at most one. For width 81,
    // left + right must be 79, 80 or 81.
    QVERIFY2(std::abs(caption.left() + caption.right() - (image.width() - 1)) <= 1,
             qPrintable(u"caption at %1..%2"_qs.arg(caption.left()).arg(caption.right())));
    // Vertically, the caption must stay strictly inside the middle half of the button.
    QVERIFY2(caption.top() > image.height() / 4 && caption.bottom() < image.height() * 3 / 4,
             qPrintable(u"caption at %1..%2"_qs.arg(caption.top()).arg(caption.bottom())));

    // Ends the press or key hold so the button isn't left down when the test finishes.
    if (hold == Hold::Mouse)
        QTest::mouseRelease(button, Qt::LeftButton);
    else if (hold == Hold::SpaceKey)
        QTest::keyRelease(button, Qt::Key_Space);
}

// A style sheet anywhere would load Qt's whole style-sheet engine at start-up.
void TestMainWindow::noControlHasAStyleSheet()
{
    TestApp t(kStart);
    t.program.start();
    // No application-wide style sheet either.
    QVERIFY(qApp->styleSheet().isEmpty());
    // findChildren searches recursively by default, so nested widgets are included.
    QList<QWidget*> widgets = t.mainWindow().findChildren<QWidget*>();
    // The window itself can carry a sheet too, so it is added to the list.
    widgets.append(&t.mainWindow());
    for (QWidget* widget : widgets) {
        QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(widget->objectName()));
        // Qt sets this attribute on widgets styled through a style sheet, so it catches sheets
        // applied from elsewhere.
        QVERIFY2(!widget->testAttribute(Qt::WA_StyleSheet), qPrintable(widget->objectName()));
    }
}

void TestMainWindow::loadFillsTheListsItemByItemWithYields()
{
    // The app is built but not yet started, so the queued probe below is waiting before loading
    // begins.
    TestApp t(kStart);
    // An event that records how full the lists are each time it runs and queues itself again:
    // it runs once at every yield of the load.
    QList<QPair<int, int>> seen;
    // A receiver for the queued calls that lives as long as the test.
    QObject context;
    // Each run records (hour count, minute count), using -1 where the window or list isn't loaded
    // yet, then queues itself again. It stops at 84 records, which is 24 + 60, one per expected
    // yield.
    std::function<void()> record = [&] {
        const MainWindow* w = t.program.mainWindow().loaded();
        const auto* hours = w ? w->findChild<QComboBox*>(u"hourList"_qs) : nullptr;
        const auto* minutes = w ? w->findChild<QComboBox*>(u"minuteList"_qs) : nullptr;
        seen.append({hours ? hours->count() : -1, minutes ? minutes->count() : -1});
        // Each requeue places the next run after whatever the load queues in the meantime, so one
        // record falls at each yield.
        if (seen.size() < 84)
            QMetaObject::invokeMethod(&context, record, Qt::QueuedConnection);
    };
    // Queued before start, so the first record runs at the load's first yield.
    QMetaObject::invokeMethod(&context, record, Qt::QueuedConnection);
    t.program.start();

    // The expected record first sees both lists empty, then one more hour at each yield up to 23.
    // After all 24 hours it sees the minutes grow from 0 to 59, and the final (24, 60) state falls
    // outside the 84 records.
    QList<QPair<int, int>> expected;
    for (int h = 0; h < 24; ++h)
        expected.append({h, 0});
    for (int m = 0; m < 60; ++m)
        expected.append({24, m});
    QCOMPARE(seen, expected);

    auto* hours = control<QComboBox>(&t.mainWindow(), "hourList");
    auto* minutes = control<QComboBox>(&t.mainWindow(), "minuteList");
    // Once start returns, both lists are full.
    QCOMPARE(hours->count(), 24);
    QCOMPARE(minutes->count(), 60);
    // Items are unpadded ("0", "7", "59"); hours are checked only for the first 24.
    for (int i = 0; i < 60; ++i) {
        if (i < 24)
            QCOMPARE(hours->itemText(i), QString::number(i));
        QCOMPARE(minutes->itemText(i), QString::number(i));
    }
    // Filling the lists leaves what they show alone.
    QCOMPARE(hours->currentText(), u"00"_qs);
    QCOMPARE(minutes->currentText(), u"00"_qs);
}

void TestMainWindow::clockShowsDateAndTimeFromOneSecondAfterLoad()
{
    TestApp t(kStart);
    t.program.start();
    QLabel* clock = label(&t.mainWindow(), "clockLabel");
    // 1001 ms after load, the label still shows only its prefix, with no time.
    t.clock.advance(1001);
    QCOMPARE(clock->text(), u"当前时间："_qs);
    t.clock.advance(1); // 07:29:56.002, the first turn of a second one interval after load
    QCOMPARE(clock->text(), u"当前时间：2026/12/13 07:29:56"_qs);

    // Every second shows, none twice, across midnight's date change too.
    t.clock.setWallClock(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 58, 2)));
    t.clock.advance(1000);
    QCOMPARE(clock->text(), u"当前时间：2026/12/13 23:59:59"_qs);
    t.clock.advance(1000);
    QCOMPARE(clock->text(), u"当前时间：2026/12/14 00:00:00"_qs);
    t.clock.advance(1000);
    QCOMPARE(clock->text(), u"当前时间：2026/12/14 00:00:01"_qs);
}

void TestMainWindow::clockSpeaksTheDesktopsLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    // The locale's own words for the time of day and its own digits; never a format letter.
    QTest::newRow("zh_CN") << "zh_CN"
                           << "2026/12/13 15:29:56";
    QTest::newRow("zh_TW") << "zh_TW"
                           << "2026/12/13 下午3:29:56";
    QTest::newRow("zh_HK") << "zh_HK"
                           << "13/12/2026 下午3:29:56";
    QTest::newRow("ja_JP") << "ja_JP"
                           << "2026/12/13 15:29:56";
    QTest::newRow("ko_KR") << "ko_KR"
                           << "26. 12. 13. 오후 3:29:56";
    QTest::newRow("en_US") << "en_US"
                           << "12/13/26 3:29:56 PM";
    QTest::newRow("de_DE") << "de_DE"
                           << "13.12.26 15:29:56";
    // Arabic-Indic digits, isolated right to left after the Chinese prefix.
    QTest::newRow("ar_EG") << "ar_EG"
                           << "\u2067١٣\u200f/١٢\u200f/٢٠٢٦ ٣:٢٩:٥٦ م\u2069";
    // The C locale row uses the C locale's own short date form.
    QTest::newRow("C") << "C"
                       << "13 Dec 2026 15:29:56";
}

void TestMainWindow::clockSpeaksTheDesktopsLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    // Set before the TestApp exists, so the program formats with this locale from the start.
    QLocale::setDefault(QLocale(locale));
    // A start time of 15:29:55 makes the 12-hour locales show an afternoon time.
    TestApp t(QDateTime(QDate(2026, 12, 13), QTime(15, 29, 55)));
    t.program.start();
    // 1002 ms later is 15:29:56.002, the first tick that shows a time, as in the previous test.
    t.clock.advance(1002);
    const QString text = label(&t.mainWindow(), "clockLabel")->text();
    // Restored before comparing, because a failing QCOMPARE returns at once and would otherwise
    // leave the locale changed for later tests.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QCOMPARE(text, u"当前时间："_qs + shown);
}

void TestMainWindow::confirmEchoesTheChosenTime_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("shown");

    // A null QString means the list is left untouched; the "empty" row instead types an empty
    // string, which replaces the "00".
    QTest::newRow("untouched") << QString() << QString() << "00:00:00";
    // Valid hours and minutes are echoed zero-padded with ":00" seconds: 7 and 5 give 07:05:00.
    // Invalid input is echoed as typed, followed by the invalid mark.
    QTest::newRow("7 and 5") << "7"
                             << "5"
                             << "07:05:00";
    QTest::newRow("23 and 59") << "23"
                               << "59"
                               << "23:59:00";
    QTest::newRow("07 and 30") << "07"
                               << "30"
                               << "07:30:00";
    // Full-width digits count as digits: "７" and "３０" give 07:30:00.
    QTest::newRow("full-width digits") << "７"
                                       << "３０"
                                       << "07:30:00";
    // Surrounding blanks are ignored.
    QTest::newRow("blanks around") << " 7 "
                                   << "5 "
                                   << "07:05:00";
    QTest::newRow("hour 24") << "24"
                             << "0"
                             << "24:0:00（无效时间）";
    QTest::newRow("minute 60") << "7"
                               << "60"
                               << "7:60:00（无效时间）";
    QTest::newRow("letters") << "abc"
                             << "5"
                             << "abc:5:00（无效时间）";
    QTest::newRow("fraction") << "7.5"
                              << "30"
                              << "7.5:30:00（无效时间）";
    // 99999 doesn't fit in 16 bits, and it is rejected rather than wrapped.
    QTest::newRow("beyond 16 bits") << "99999"
                                    << "0"
                                    << "99999:0:00（无效时间）";
    // Both texts empty leave only the separators before the mark.
    QTest::newRow("empty") << ""
                           << ""
                           << "::00（无效时间）";
    // Markup is shown literally, which the plain-text format checked below guarantees.
    QTest::newRow("markup shows as typed") << "<b>7</b>"
                                           << "5"
                                           << "<b>7</b>:5:00（无效时间）";
}

void TestMainWindow::confirmEchoesTheChosenTime()
{
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, shown);

    TestApp t(kStart);
    t.program.start();
    MainWindow& w = t.mainWindow();
    // Null rows type nothing, so the list keeps its design text "00".
    if (!hour.isNull())
        typeInto(control<QComboBox>(&w, "hourList"), hour);
    if (!minute.isNull())
        typeInto(control<QComboBox>(&w, "minuteList"), minute);
    // No check is running before the first confirmation.
    QVERIFY(!alarmCheckTimer(&w)->isRunning());

    QTest::mouseClick(control<QPushButton>(&w, "confirmButton"), Qt::LeftButton);
    QLabel* confirmation = label(&w, "confirmationLabel");
    // What it says in full: its text, or its tooltip where the text is shortened to fit.
    const QString said =
        confirmation->toolTip().isEmpty()
            ? confirmation->text()
            : QTextDocumentFragment::fromHtml(confirmation->toolTip()).toPlainText();
    QCOMPARE(said, u"您设置的闹钟时间为："_qs + shown);
    // Plain text keeps the markup row from being rendered as HTML.
    QCOMPARE(confirmation->textFormat(), Qt::PlainText);
    // Armed whatever the texts: the check decides at each tick.
    QVERIFY(alarmCheckTimer(&w)->isRunning());
    QCOMPARE(alarmCheckTimer(&w)->interval(), 1000);
}

void TestMainWindow::enterAnywhereConfirms()
{
    TestApp t(kStart);
    t.program.start();
    MainWindow& w = t.mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* note = control<QLineEdit>(&w, "noteEdit");
    // The note box takes the focus first.
    note->setFocus();
    typeInto(control<QComboBox>(&w, "hourList"), u"8"_qs);
    // The focus is put back in the note box so that Return is handled there.
    note->setFocus();
    // The minute list still shows "00", so the echo is 08:00:00.
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(label(&w, "confirmationLabel")->text(), u"您设置的闹钟时间为：08:00:00"_qs);
    // Enter in a list confirms too, and adds nothing to it.
    auto* minutes = control<QComboBox>(&w, "minuteList");
    typeInto(minutes, u"15"_qs);
    // Keypad Enter in the list's own edit field. An editable QComboBox inserts typed text on Enter
    // by default, so the count of 60 shows nothing was added.
    QTest::keyClick(minutes->lineEdit(), Qt::Key_Enter);
    QCOMPARE(label(&w, "confirmationLabel")->text(), u"您设置的闹钟时间为：08:15:00"_qs);
    QCOMPARE(minutes->count(), 60);
}

void TestMainWindow::invalidMarkAlwaysShowsWhole_data()
{
    QTest::addColumn<QString>("hour");
    // True rows must come out shortened; false rows may be shown whole or shortened, since only
    // the unshortened branch below reads this flag.
    QTest::addColumn<bool>("mustShorten");
    QTest::newRow("short") << "24" << false;
    QTest::newRow("a word") << "seven" << false;
    QTest::newRow("Chinese") << "二十五点钟以后" << true;
    QTest::newRow("very long") << QString(200, u'9') << true;
    // The tooltip shows what was typed, markup or not.
    QTest::newRow("long, like markup") << u"<b>"_qs + QString(60, u'9') + u"</b>&amp;"_qs << true;
}

void TestMainWindow::invalidMarkAlwaysShowsWhole()
{
    QFETCH(QString, hour);
    QFETCH(bool, mustShorten);
    TestApp t(kStart);
    t.program.start();
    t.confirm(hour, u"30"_qs);
    QLabel* shown = label(&t.mainWindow(), "confirmationLabel");
    const QString prefix = u"您设置的闹钟时间为："_qs;
    const QString typed = hour + u":30:00"_qs;
    const QString mark = u"（无效时间）"_qs;
    const QString full = prefix + typed + mark;
    const QString text = shown->text();
    // The prefix and the mark are always shown whole, even when the text is shortened.
    QVERIFY2(text.startsWith(prefix) && text.endsWith(mark), qPrintable(text));
    // The shown text must fit inside the label's contents rectangle.
    QVERIFY(shown->fontMetrics().horizontalAdvance(text) <= shown->contentsRect().width());
    if (text != full) {
        // Shortened: what is left of the time is how it begins, and says it goes on.
        const QString kept = text.sliced(prefix.size()).chopped(mark.size());
        QVERIFY2(kept.endsWith(u'…') && typed.startsWith(kept.chopped(1)), qPrintable(text));
        // As a person reads it: Qt shows a tooltip that looks like markup as markup.
        QCOMPARE(QTextDocumentFragment::fromHtml(shown->toolTip()).toPlainText(), full);
    } else {
        QVERIFY(!mustShorten);
        // A text shown whole gets no tooltip.
        QCOMPARE(shown->toolTip(), QString());
    }
}

void TestMainWindow::listsMakeTheirDropDownWhenFirstOpened()
{
    TestApp t(kStart);
    t.program.start();
    // Each list is paired with the row count it must show when opened.
    for (const auto& [name, rows] : {std::pair{"hourList", 24}, std::pair{"minuteList", 60}}) {
        auto* list = control<QComboBox>(&t.mainWindow(), name);
        QVERIFY(list->isEditable());
        // setEditable(true) installs a QCompleter by default, so the list must have had it
        // removed.
        QCOMPARE(list->lineEdit()->completer(), nullptr);
        // No item view exists as a child until the drop-down is first opened.
        QVERIFY2(!list->findChild<QAbstractItemView*>(), name);

        list->showPopup();
        QAbstractItemView* items = list->view();
        // QTRY_VERIFY processes events until the popup shows or the default timeout ends.
        QTRY_VERIFY(items->isVisible());
        QCOMPARE(items->model()->rowCount(), rows);
        // The drop-down's rows use the list's own font.
        QCOMPARE(items->font(), list->font());
        list->hidePopup();
        // Waits for the popup to close before moving to the next list.
        QTRY_VERIFY(!items->isVisible());
    }
}

void TestMainWindow::wheelNeverMovesAClosedList()
{
    TestApp t(kStart);
    t.program.start();
    for (const char* name : {"hourList", "minuteList"}) {
        auto* list = control<QComboBox>(&t.mainWindow(), name);
        // Records any change of index caused by the wheel.
        QSignalSpy changes(list, &QComboBox::currentIndexChanged);
        const QPoint centre = list->rect().center();
        // Two notches down and one up; a closed QComboBox normally steps its current index on each
        // notch.
        for (const int notch : {-120, -120, 120}) {
            // angleDelta carries the notch in its y component; the pixel delta is left empty.
            QWheelEvent wheel(centre, list->mapToGlobal(centre), QPoint(), QPoint(0, notch),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
        }
        // Still the design text, with no index change signalled.
        QCOMPARE(list->currentText(), u"00"_qs);
        QCOMPARE(changes.size(), 0);

        // An open drop-down scrolls as usual.
        list->showPopup();
        QAbstractItemView* items = list->view();
        QTRY_VERIFY(items->isVisible());
        const int top = items->verticalScrollBar()->value();
        const QPoint inside = items->viewport()->rect().center();
        QWheelEvent wheel(inside, items->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent to the viewport, which is where the view handles wheel scrolling.
        QApplication::sendEvent(items->viewport(), &wheel);
        // Scrolling down raises the vertical scroll bar's value.
        QVERIFY(items->verticalScrollBar()->value() > top);
        list->hidePopup();
        // Scrolling the open list selected nothing.
        QCOMPARE(list->currentText(), u"00"_qs);
    }
}

void TestMainWindow::checkMatchesHourAndMinute_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<bool>("rings");

    const QDate day(2026, 12, 13);
    // It rings whenever the hour and minute of the check time match, whatever the second or the
    // day; "07" and "7" both match hour 7.
    QTest::newRow("first second of the minute") << "7"
                                                << "30" << QDateTime(day, QTime(7, 30, 0)) << true;
    QTest::newRow("last second of the minute") << "07"
                                               << "30" << QDateTime(day, QTime(7, 30, 59)) << true;
    QTest::newRow("a second before") << "7"
                                     << "30" << QDateTime(day, QTime(7, 29, 59)) << false;
    QTest::newRow("a minute after") << "7"
                                    << "30" << QDateTime(day, QTime(7, 31, 1)) << false;
    QTest::newRow("any day") << "7"
                             << "30" << QDateTime(day.addDays(40), QTime(7, 30, 20)) << true;
    // The untouched "00" design texts act as a real setting of midnight.
    QTest::newRow("midnight from design text") << "00"
                                               << "00" << QDateTime(day, QTime(0, 0, 10)) << true;
    QTest::newRow("full-width digits") << "０７"
                                       << "３０" << QDateTime(day, QTime(7, 30, 5)) << true;
    // At 08:00 with 7:00 set, the minute matches but the hour doesn't.
    QTest::newRow("hour turns, minute 0") << "7"
                                          << "0" << QDateTime(day, QTime(8, 0, 0)) << false;
    // 24 is not read as hour 0.
    QTest::newRow("hour 24 at midnight") << "24"
                                         << "0" << QDateTime(day, QTime(0, 0, 5)) << false;
    QTest::newRow("minute 60") << "7"
                               << "60" << QDateTime(day, QTime(8, 0, 5)) << false;
    QTest::newRow("letters") << "seven"
                             << "30" << QDateTime(day, QTime(7, 30, 5)) << false;
    QTest::newRow("negative") << "-7"
                              << "30" << QDateTime(day, QTime(7, 30, 5)) << false;
    QTest::newRow("a hundred digits")
        << QString(100, u'9') << "30" << QDateTime(day, QTime(7, 30, 5)) << false;
    // 65543 − 65536 = 7, so a value wrapped to 16 bits would wrongly match 07:30.
    QTest::newRow("wraps past 16 bits") << "65543"
                                        << "30" << QDateTime(day, QTime(7, 30, 5)) << false;
    // Empty texts never ring, not even at midnight.
    QTest::newRow("empty") << ""
                           << "" << QDateTime(day, QTime(0, 0, 5)) << false;
}

void TestMainWindow::checkMatchesHourAndMinute()
{
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QDateTime, at);
    QFETCH(bool, rings);

    // Armed one second before: its first check, the one under test, comes at `at`.
    TestApp t(at.addSecs(-1));
    t.program.start();
    MainWindow& w = t.mainWindow();
    t.confirm(hour, minute);

    // The extra 2 ms lets the tick due at `at` run.
    t.clock.advanceTo(at.addMSecs(2));
    // loaded() is null while no alarm window is open.
    const AlarmWindow* alarm = t.program.alarmWindow().loaded();
    QCOMPARE(alarm != nullptr, rings);
    if (rings)
        QVERIFY(alarm->isVisible());
    // The check goes on either way.
    QVERIFY(alarmCheckTimer(&w)->isRunning());
}

void TestMainWindow::alarmWindowAppearsOncePerMinute()
{
    ArmedApp t;

    t.clock.advanceTo(QDateTime(QDate(2026, 12, 13), QTime(7, 30, 0, 500)));
    // A QPointer becomes null if the window is deleted, so the comparisons below can tell.
    QPointer<AlarmWindow> first = t.program.alarmWindow().loaded();
    QVERIFY(first);
    // The checks at every second up to 07:30:59 reuse the same window rather than opening another.
    t.clock.advanceTo(QDateTime(QDate(2026, 12, 13), QTime(7, 30, 59, 500)));
    QCOMPARE(t.program.alarmWindow().loaded(), first.data());
    QVERIFY(first->isVisible());
}

void TestMainWindow::closedAlarmWindowReturnsWhileTheMinuteLasts()
{
    ArmedApp t;
    t.clock.advanceTo(QDateTime(QDate(2026, 12, 13), QTime(7, 30, 58, 500)));

    QPointer<AlarmWindow> first = t.program.alarmWindow().loaded();
    QVERIFY(first);
    first->close(); // through the title bar
    // Closing it unloads it.
    QVERIFY(!t.program.alarmWindow().loaded());
    // Closing the alarm window doesn't end the program while the main window remains.
    QVERIFY(!t.program.hasEnded()); // the main window is still loaded

    // The tick at 07:30:59 is still inside the alarm minute, so the window is opened again.
    t.clock.advance(1000); // 07:30:59
    AlarmWindow* again = t.program.alarmWindow().loaded();
    QVERIFY(again);
    // A new window must not be the old one, unless the old one is gone and its address reused.
    QVERIFY(again != first.data() || first.isNull());
    QVERIFY(again->isVisible());

    again->close();
    // At 07:31:00 the minute has passed, and a closed window stays closed.
    t.clock.advance(1000); // 07:31:00
    QVERIFY(!t.program.alarmWindow().loaded());
}

void TestMainWindow::lateCheckStillRings_data()
{
    QTest::addColumn<QTime>("alarm");
    QTest::addColumn<QDateTime>("confirmAt");
    // An invalid sleepFrom means the machine stays awake for the whole row.
    QTest::addColumn<QDateTime>("sleepFrom"); // the machine asleep from here (none: awake)...
    QTest::addColumn<QDateTime>("sleepTo");   // ...to here
    QTest::addColumn<QDateTime>("ringsAt");   // none: it never rings

    const QTime alarm(7, 30);
    const QDate day(2026, 12, 13);
    const QDate nextDay = day.addDays(1);
    const QDateTime none;
    // Confirmed at 07:30:58.5, it rings at 07:30:59.002. Confirmed at 07:30:59.9, it rings at
    // 07:31:01.002, after the minute has ended. Confirmed at 07:31:00, it never rings.
    QTest::newRow("确认 at :58.5") << alarm << QDateTime(day, QTime(7, 30, 58, 500)) << none << none
                                   << QDateTime(day, QTime(7, 30, 59, 2));
    QTest::newRow("确认 at :59.9") << alarm << QDateTime(day, QTime(7, 30, 59, 900)) << none << none
                                   << QDateTime(day, QTime(7, 31, 1, 2));
    QTest::newRow("确认 after the minute")
        << alarm << QDateTime(day, QTime(7, 31, 0, 0)) << none << none << none;
    // Asleep from 07:29:58.5 until 07:31:05.5, it rings at the first tick after waking,
    // 07:31:06.002.
    QTest::newRow("asleep across the minute")
        << alarm << QDateTime(day, QTime(7, 29, 50)) << QDateTime(day, QTime(7, 29, 58, 500))
        << QDateTime(day, QTime(7, 31, 5, 500)) << QDateTime(day, QTime(7, 31, 6, 2));
    // Asleep for 26 hours, it still rings once on waking, a second later.
    QTest::newRow("asleep for 26 hours from 确认")
        << alarm << QDateTime(day, QTime(7, 29, 50)) << QDateTime(day, QTime(7, 29, 50, 500))
        << QDateTime(nextDay, QTime(9, 29, 50, 500)) << QDateTime(nextDay, QTime(9, 29, 51, 2));
    // Asleep across midnight with a 0:00 alarm, it rings 502 ms after waking at 00:01:10.
    QTest::newRow("midnight, 确认 at 23:59:30, asleep across it")
        << QTime(0, 0) << QDateTime(day, QTime(23, 59, 30))
        << QDateTime(day, QTime(23, 59, 30, 500)) << QDateTime(nextDay, QTime(0, 1, 10, 0))
        << QDateTime(nextDay, QTime(0, 1, 10, 502));
}

void TestMainWindow::lateCheckStillRings()
{
    QFETCH(QTime, alarm);
    QFETCH(QDateTime, confirmAt);
    QFETCH(QDateTime, sleepFrom);
    QFETCH(QDateTime, sleepTo);
    QFETCH(QDateTime, ringsAt);

    TestApp t(confirmAt);
    t.program.start();
    // Confirmed with unpadded numbers, as a person would type them.
    t.confirm(QString::number(alarm.hour()), QString::number(alarm.minute()));
    if (sleepFrom.isValid()) {
        // Runs the program normally up to the moment it falls asleep.
        t.clock.advanceTo(sleepFrom);
        // Asleep, the wall clock goes on while the program's timers stand still; the check
        // that was due comes when it wakes.
        t.clock.setWallClock(sleepTo);
    }
    // Rows that never ring are checked over two minutes past the confirmation.
    if (!ringsAt.isValid()) {
        t.clock.advanceTo(confirmAt.addSecs(120));
        QVERIFY(!t.program.alarmWindow().loaded());
        return;
    }
    // One millisecond before the expected ring nothing is open, and one millisecond later the
    // window is open and visible, so the row pins the exact tick.
    t.clock.advanceTo(ringsAt.addMSecs(-1));
    QVERIFY(!t.program.alarmWindow().loaded());
    t.clock.advance(1);
    QVERIFY(t.program.alarmWindow().loaded());
    QVERIFY(t.program.alarmWindow().loaded()->isVisible());
}

void TestMainWindow::checkReadsTheListsAfresh()
{
    TestApp t(QDateTime(QDate(2026, 12, 13), QTime(7, 29, 58)));
    t.program.start();
    MainWindow& w = t.mainWindow();
    // Confirmed for 07:31, which would not ring at 07:30.
    t.confirm(u"7"_qs, u"31"_qs);

    // Picked from the list, not confirmed.
    auto* minutes = control<QComboBox>(&w, "minuteList");
    // Index 30 holds the item "30"; choosing it changes the list without confirming.
    minutes->setCurrentIndex(30);
    QCOMPARE(minutes->currentText(), u"30"_qs);
    t.clock.advanceTo(QDateTime(QDate(2026, 12, 13), QTime(7, 30, 1)));
    // The tick at 07:30 rings, so each check reads the lists' current texts rather than the
    // confirmed time.
    QVERIFY(t.program.alarmWindow().loaded());
    // The confirmation label still shows the confirmed 07:31.
    QCOMPARE(label(&w, "confirmationLabel")->text(), u"您设置的闹钟时间为：07:31:00"_qs);
}

// Creates the QApplication that the widget tests need and runs every private slot of
// TestMainWindow.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
