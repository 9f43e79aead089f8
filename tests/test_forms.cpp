// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The forms layer: timers with an enabled flag and an interval, windows that load, show and
// unload through their program-wide slot, and windows unloaded while a handler yields.

#include "forms/deferred_icon_style.h"
#include "forms/drop_down_list.h"
#include "forms/form_slot.h"
#include "forms/timer.h"
#include "forms/yields.h"
#include "support/fakes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// A start half-way through a second, so timers aligned to seconds show how they snap to the second
// turns.
const QDateTime kStart(QDate(2026, 12, 13), QTime(7, 29, 55, 300));

// Records the wall-clock time of every tick of a timer.
struct TickLog {
    // The timer is the connection's context, so the recording stops when the timer goes. Times
    // come from the fake wall clock.
    TickLog(FakeClock& clock, forms::Timer& timer)
    {
        QObject::connect(&timer, &forms::Timer::tick, &timer,
                         [this, &clock] { times.append(clock.now()); });
    }
    QList<QDateTime> times;
};

// A small window: one text box with a design text, one timer, one button that unloads the
// window from inside its own click handler.
class ProbeForm final : public forms::Form {
public:
    // The loads counter is held by reference, so it must outlive the form. The text box starts
    // from "design" so a reload can be told from a kept window.
    ProbeForm(platform::Clock& clock, int& loads)
        : timer(clock, this)
        , text(new QLineEdit(QStringLiteral("design"), this))
        , button(new QPushButton(this))
        , loads_(loads)
    {
    }
    // Counts each load the slot runs on this form.
    void onLoad() override { ++loads_; }

    forms::Timer timer;
    QLineEdit* text;
    QPushButton* button;

private:
    int& loads_;
};

// A window whose extra design values a test writes; it may carry a value of its own, a text.
class DefinedForm final : public forms::Form {
public:
    DefinedForm() { control->setObjectName(u"control"_qs); }
    // The window's own value is taken out before applyDefinition checks the rest by name. A name
    // it does not know, or a value of the wrong type, makes it throw DesignError.
    void apply()
    {
        forms::DesignValues windowValues(*this);
        ownValue = windowValues.takeIfSet<QString>("ownValue");
        applyDefinition(windowValues);
    }
    // Named "control" so control design values can be set on it as properties.
    QWidget* control = new QWidget(this);
    std::optional<QString> ownValue;
};

// Fusion, counting the pictures it makes for a menu bar's extension button.
class CountingStyle final : public QProxyStyle {
public:
    CountingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion")))
    {
    }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // Only the menu bar extension button's picture is counted; every other request passes
        // straight to Fusion.
        if (icon == SP_ToolBarHorizontalExtensionButton)
            ++extensionPictures;
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // Mutable because standardIcon is const.
    mutable int extensionPictures = 0;
};

} // namespace

class TestForms : public QObject {
    Q_OBJECT

private slots:
    void quietTimerNeverTicks_data();
    void quietTimerNeverTicks();
    void secondTimerTicksJustAfterEachSecond_data();
    void secondTimerTicksJustAfterEachSecond();
    void secondTimerNeverRepeatsASecondWhenWokenEarly();
    void secondTimerFollowsWallClockSetBack();
    void shortTimerKeepsItsCadence();
    void disablingStopsAndEnablingRestarts();
    void settingTheSameIntervalKeepsThePhase();

    void slotLoadsOnFirstNeedOnly();
    void unloadedWindowLoadsAfreshFromItsDefinition();
    void unloadFromOwnHandlerIsSafeAndStopsTimers();
    void closingThroughTitleBarUnloads();
    void windowUnloadedDuringNestedYieldsOutlivesTheOutermost();

    void definitionValuesAreCheckedByName_data();
    void definitionValuesAreCheckedByName();

    void menuBarExtensionPictureIsReadWhenFirstUsed_data();
    void menuBarExtensionPictureIsReadWhenFirstUsed();

    void dropDownIsMadeWhenTheListFirstDropsDown_data();
    void dropDownIsMadeWhenTheListFirstDropsDown();
    void typedTextIsNeverCompleted();
};

void TestForms::quietTimerNeverTicks_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("interval");
    // Interval 0 never ticks even when enabled, and a disabled timer never ticks whatever its
    // interval.
    QTest::newRow("as designed: enabled, interval 0") << true << 0;
    QTest::newRow("disabled, 1000 ms") << false << 1000;
    QTest::newRow("disabled, 400 ms") << false << 400;
}

void TestForms::quietTimerNeverTicks()
{
    QFETCH(bool, enabled);
    QFETCH(int, interval);
    FakeClock clock(kStart);
    forms::Timer timer(clock, nullptr);
    TickLog log(clock, timer);
    timer.setInterval(interval);
    timer.setEnabled(enabled);
    // A full minute of fake time gives any tick room to show up.
    clock.advance(60'000);
    QCOMPARE(log.times.size(), 0);
}

void TestForms::secondTimerTicksJustAfterEachSecond_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QTime>("firstTick");
    // At the turn of a second (just after it) nearest to one interval after start; of two as
    // near, the earlier.
    QTest::newRow("on the second") << QTime(7, 29, 55, 0) << 1000 << QTime(7, 29, 56, 2);
    QTest::newRow("where it ticks") << QTime(7, 29, 55, 2) << 1000 << QTime(7, 29, 56, 2);
    QTest::newRow("early in the second") << QTime(7, 29, 55, 300) << 1000 << QTime(7, 29, 56, 2);
    QTest::newRow("half way: the earlier") << QTime(7, 29, 55, 502) << 1000 << QTime(7, 29, 56, 2);
    QTest::newRow("past half way") << QTime(7, 29, 55, 503) << 1000 << QTime(7, 29, 57, 2);
    QTest::newRow("just before the second") << QTime(7, 29, 55, 999) << 1000 << QTime(7, 29, 57, 2);
    QTest::newRow("two seconds, early") << QTime(7, 29, 55, 300) << 2000 << QTime(7, 29, 57, 2);
    // 55.700 + 2000 gives 57.700. The turn at 58.002 is 302 ms away, against 698 ms for 57.002.
    QTest::newRow("two seconds, late") << QTime(7, 29, 55, 700) << 2000 << QTime(7, 29, 58, 2);
    QTest::newRow("across midnight") << QTime(23, 59, 58, 900) << 1000 << QTime(0, 0, 0, 2);
}

void TestForms::secondTimerTicksJustAfterEachSecond()
{
    QFETCH(QTime, start);
    QFETCH(int, interval);
    QFETCH(QTime, firstTick);
    const QDateTime started(kStart.date(), start);
    FakeClock clock(started);
    forms::Timer timer(clock, nullptr);
    TickLog log(clock, timer);
    timer.setInterval(interval);

    // The first tick comes at most 1.5 intervals in, so five intervals hold at least four ticks.
    clock.advance(5 * interval);
    QVERIFY(log.times.size() >= 4);
    QCOMPARE(log.times.first().time(), firstTick);
    // Never more than half an interval from one interval after start.
    QVERIFY(qAbs(started.addMSecs(interval).msecsTo(log.times.first())) <= interval / 2);
    // After the first tick, each one follows exactly one interval later.
    for (qsizetype i = 1; i < log.times.size(); ++i)
        QCOMPARE(log.times[i - 1].msecsTo(log.times[i]), interval);
}

void TestForms::secondTimerNeverRepeatsASecondWhenWokenEarly()
{
    FakeClock clock(kStart);
    forms::Timer timer(clock, nullptr);
    QList<int> seconds;
    connect(&timer, &forms::Timer::tick, &timer,
            [&] { seconds.append(clock.now().time().second()); });
    timer.setInterval(1000);
    // 07:29:55.300 + 800 ms is 56.100, past the first tick at 56.002.
    clock.advance(800); // first tick at :56.002
    for (int i = 0; i < 5; ++i) {
        // The wall clock runs a little slow against the timers' time base: the wake comes
        // before the second turns.
        clock.setWallClock(clock.now().addMSecs(-5));
        clock.advance(1000);
    }
    clock.advance(100);
    QCOMPARE(seconds, (QList<int>{56, 57, 58, 59, 0, 1}));
}

void TestForms::secondTimerFollowsWallClockSetBack()
{
    FakeClock clock(kStart);
    forms::Timer timer(clock, nullptr);
    TickLog log(clock, timer);
    timer.setInterval(1000);
    clock.advance(1000);
    QCOMPARE(log.times.size(), 1);

    // Setting the wall clock back an hour must not hold back the next tick. It comes within 1.1 s,
    // and later ticks again land at 2 ms past a second.
    clock.setWallClock(clock.now().addSecs(-3600));
    clock.advance(1100);
    QCOMPARE(log.times.size(), 2);
    clock.advance(1000);
    QCOMPARE(log.times.size(), 3);
    QCOMPARE(log.times.last().time().msec(), 2);
}

void TestForms::shortTimerKeepsItsCadence()
{
    FakeClock clock(kStart);
    forms::Timer timer(clock, nullptr);
    TickLog log(clock, timer);
    timer.setInterval(400);
    clock.advance(4000);
    QCOMPARE(log.times.size(), 10);
    // A 400 ms interval is not snapped to second turns. Tick i falls exactly 400·(i+1) ms after
    // the mid-second start.
    for (qsizetype i = 0; i < log.times.size(); ++i)
        QCOMPARE(kStart.msecsTo(log.times[i]), 400 * (i + 1));
}

void TestForms::disablingStopsAndEnablingRestarts()
{
    FakeClock clock(kStart);
    forms::Timer timer(clock, nullptr);
    TickLog log(clock, timer);
    timer.setInterval(400);
    clock.advance(500);
    QCOMPARE(log.times.size(), 1);
    // Disabling stops the ticks. Enabling again counts a full interval from that moment: nothing
    // at 399 ms, a tick at 400 ms.
    timer.setEnabled(false);
    clock.advance(5000);
    QCOMPARE(log.times.size(), 1);
    timer.setEnabled(true);
    clock.advance(399);
    QCOMPARE(log.times.size(), 1);
    clock.advance(1);
    QCOMPARE(log.times.size(), 2);
}

void TestForms::settingTheSameIntervalKeepsThePhase()
{
    FakeClock clock(kStart);
    forms::Timer timer(clock, nullptr);
    TickLog log(clock, timer);
    timer.setInterval(1000);
    clock.advance(900); // first tick at :56.002
    // Re-enabling an enabled timer and giving it the interval it already has must leave its
    // schedule alone. The next tick still lands at 07:29:57.002.
    timer.setEnabled(true);
    timer.setInterval(1000);
    clock.advance(200);
    QCOMPARE(log.times.size(), 1);
    clock.advance(1000);
    QCOMPARE(log.times.size(), 2);
    QCOMPARE(log.times.last().time(), QTime(7, 29, 57, 2));
}

void TestForms::slotLoadsOnFirstNeedOnly()
{
    FakeClock clock(kStart);
    int loads = 0;
    int created = 0;
    forms::Yields yields;
    // Counts calls to the factory, to show the form is created only on first need.
    forms::FormSlot<ProbeForm> slot(yields, [&] {
        ++created;
        return std::make_unique<ProbeForm>(clock, loads);
    });
    QVERIFY(!slot.loaded());
    QCOMPARE(created, 0);

    slot.makeVisible();
    ProbeForm& form = *slot.loaded();
    QVERIFY(form.isVisible());
    QCOMPARE(loads, 1);

    // Asking again, to show or make visible, reuses the loaded form without a second creation or
    // load.
    slot.makeVisible();
    slot.show();
    QCOMPARE(created, 1);
    QCOMPARE(loads, 1);
    QCOMPARE(slot.loaded(), &form);
}

void TestForms::unloadedWindowLoadsAfreshFromItsDefinition()
{
    FakeClock clock(kStart);
    int loads = 0;
    forms::Yields yields;
    forms::FormSlot<ProbeForm> slot(yields,
                                    [&] { return std::make_unique<ProbeForm>(clock, loads); });
    slot.makeVisible();
    slot.loaded()->text->setText(QStringLiteral("typed"));

    // Unloading drops the form with its typed text. The next makeVisible builds a new one from the
    // factory, back at "design".
    slot.unload();
    QVERIFY(!slot.loaded());
    QCOMPARE(loads, 1);

    slot.makeVisible();
    ProbeForm& again = *slot.loaded();
    QCOMPARE(loads, 2);
    QCOMPARE(again.text->text(), QStringLiteral("design"));
    // The unloaded form is deleted through deferred deletion. Flushing here deletes it while clock
    // and loads, which it refers to, still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestForms::unloadFromOwnHandlerIsSafeAndStopsTimers()
{
    FakeClock clock(kStart);
    int loads = 0;
    forms::Yields yields;
    forms::FormSlot<ProbeForm> slot(yields,
                                    [&] { return std::make_unique<ProbeForm>(clock, loads); });
    slot.makeVisible();
    ProbeForm& form = *slot.loaded();
    int ticks = 0;
    connect(&form.timer, &forms::Timer::tick, &form, [&] { ++ticks; });
    form.timer.setInterval(400);
    connect(form.button, &QPushButton::clicked, &form, [&] { slot.unload(); });
    QPointer<ProbeForm> watched(&form);

    // The click handler unloads its own form. The form is hidden and leaves the slot at once, but
    // is deleted only when deferred deletions run.
    QTest::mouseClick(form.button, Qt::LeftButton);
    QVERIFY(!slot.loaded());
    QVERIFY(!watched->isVisible());
    clock.advance(2000);
    // At 400 ms, 2000 ms would give five ticks, so none here shows unloading stops the form's
    // timers.
    QCOMPARE(ticks, 0);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
}

void TestForms::closingThroughTitleBarUnloads()
{
    FakeClock clock(kStart);
    int loads = 0;
    int afterClose = 0;
    forms::Yields yields;
    forms::FormSlot<ProbeForm> slot(
        yields, [&] { return std::make_unique<ProbeForm>(clock, loads); }, [&] { ++afterClose; });
    slot.makeVisible();
    // Closing the window unloads it and runs the slot's after-close callback once.
    slot.loaded()->close();
    QVERIFY(!slot.loaded());
    QCOMPARE(afterClose, 1);
    slot.unload(); // a second unload is harmless
    // A second unload runs the callback no further time.
    QCOMPARE(afterClose, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestForms::windowUnloadedDuringNestedYieldsOutlivesTheOutermost()
{
    FakeClock clock(kStart);
    int loads = 0;
    forms::Yields yields;
    forms::FormSlot<ProbeForm> slot(yields,
                                    [&] { return std::make_unique<ProbeForm>(clock, loads); });
    slot.makeVisible();
    QPointer<ProbeForm> watched(slot.loaded());

    // The outer yield runs a handler that yields in turn; the inner yield unloads the window.
    bool unloadedAtOnce = false;
    bool keptAfterInnerYield = false;
    QObject context;
    // The outer queued handler yields again. The inner yield runs the handler that unloads the
    // window.
    QMetaObject::invokeMethod(
        &context,
        [&] {
            QMetaObject::invokeMethod(
                &context,
                [&] {
                    slot.unload();
                    unloadedAtOnce = !slot.loaded() && watched && !watched->isVisible();
                },
                Qt::QueuedConnection);
            yields.letPendingEventsRun();
            // Whatever the yields handed to Qt for deletion so far would go now.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            keptAfterInnerYield = !watched.isNull();
        },
        Qt::QueuedConnection);
    yields.letPendingEventsRun();

    QVERIFY(unloadedAtOnce);
    QVERIFY(keptAfterInnerYield);
    QVERIFY(watched);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
}

void TestForms::definitionValuesAreCheckedByName_data()
{
    QTest::addColumn<QVariantMap>("windowValues");
    QTest::addColumn<QVariantMap>("controlValues");
    QTest::addColumn<bool>("valid");
    // A complete window definition needs the client position as a point and the system background
    // as a known colour name.
    const QVariantMap complete = {{u"clientPosition"_qs, QPoint(208, 164)},
                                  {u"systemBackground"_qs, u"grayText"_qs}};
    const auto with = [](QVariantMap values, const QString& name, const QVariant& value) {
        values.insert(name, value);
        return values;
    };
    const auto without = [](QVariantMap values, const QString& name) {
        values.remove(name);
        return values;
    };
    QTest::newRow("complete") << complete << QVariantMap{{u"pointSizeF"_qs, 14.25}} << true;
    QTest::newRow("with the window's own value")
        << with(complete, u"ownValue"_qs, u"grayText"_qs) << QVariantMap() << true;
    QTest::newRow("position missing")
        << without(complete, u"clientPosition"_qs) << QVariantMap() << false;
    QTest::newRow("background missing")
        << without(complete, u"systemBackground"_qs) << QVariantMap() << false;
    QTest::newRow("window value misspelt")
        << with(without(complete, u"clientPosition"_qs), u"clientPositon"_qs, QPoint(208, 164))
        << QVariantMap() << false;
    // The trailing space makes the name unknown, so the definition is refused.
    QTest::newRow("control value misspelt")
        << complete << QVariantMap{{u"pointSizeF "_qs, 14.25}} << false;
    QTest::newRow("position of another type")
        << with(complete, u"clientPosition"_qs, u"208, 164"_qs) << QVariantMap() << false;
    QTest::newRow("window's own value of another type")
        << with(complete, u"ownValue"_qs, 1) << QVariantMap() << false;
    QTest::newRow("control value of another type")
        << complete << QVariantMap{{u"pointSizeF"_qs, u"14.25"_qs}} << false;
    QTest::newRow("background of no known colour")
        << with(complete, u"systemBackground"_qs, u"greyText"_qs) << QVariantMap() << false;
}

void TestForms::definitionValuesAreCheckedByName()
{
    QFETCH(QVariantMap, windowValues);
    QFETCH(QVariantMap, controlValues);
    QFETCH(bool, valid);
    DefinedForm form;
    for (auto value = windowValues.cbegin(); value != windowValues.cend(); ++value)
        form.setProperty(value.key().toLatin1(), value.value());
    for (auto value = controlValues.cbegin(); value != controlValues.cend(); ++value)
        form.control->setProperty(value.key().toLatin1(), value.value());
    if (valid) {
        form.apply();
        // The client position becomes the window's position.
        QCOMPARE(form.pos(), QPoint(208, 164));
        // The own value is present only when the definition gave it, and then with the given text.
        QCOMPARE(form.ownValue.has_value(), windowValues.contains(u"ownValue"_qs));
        QCOMPARE(form.ownValue.value_or(QString()), windowValues.value(u"ownValue"_qs).toString());
    } else {
        QVERIFY_THROWS_EXCEPTION(forms::DesignError, form.apply());
    }
}

void TestForms::menuBarExtensionPictureIsReadWhenFirstUsed_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void TestForms::menuBarExtensionPictureIsReadWhenFirstUsed()
{
    QFETCH(Qt::LayoutDirection, direction);
    auto* fusion = new CountingStyle;
    // QApplication takes ownership of the style, which wraps the counting Fusion.
    QApplication::setStyle(new forms::DeferredIconStyle(fusion));
    QApplication::setLayoutDirection(direction);
    // Restores Fusion and left-to-right even when a check returns early, so later tests run under
    // the usual settings.
    const auto restore = qScopeGuard([] {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    });

    QMenuBar bar;
    auto* extension = bar.findChild<QToolButton*>();
    QVERIFY(extension);
    // Making a menu bar must not read the extension picture, yet its icon is already not null.
    QCOMPARE(fusion->extensionPictures, 0);
    QVERIFY(!extension->icon().isNull());

    // Drawn once the menus do not fit: the style's own picture for the direction the menu bar
    // was made in, read once.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    const QImage shown = extension->icon().pixmap(16, 16).toImage();
    QCOMPARE(fusion->extensionPictures, 1);
    QStyleOption option;
    option.direction = direction;
    const QImage own = fusion->baseStyle()
                           ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option)
                           .pixmap(16, 16)
                           .toImage();
    QVERIFY(!own.isNull());
    QCOMPARE(shown, own);
    // Asking for another size reads no second picture.
    extension->icon().pixmap(32, 32);
    QCOMPARE(fusion->extensionPictures, 1);
}

void TestForms::dropDownIsMadeWhenTheListFirstDropsDown_data()
{
    QTest::addColumn<bool>("fontFirst");
    QTest::addColumn<bool>("newFontWhileDropped");
    // The window definition gives the font before making the list editable.
    QTest::newRow("as the window definition") << true << false;
    QTest::newRow("editable, then the font") << false << false;
    QTest::newRow("another font once dropped down") << true << true;
}

void TestForms::dropDownIsMadeWhenTheListFirstDropsDown()
{
    QFETCH(bool, fontFirst);
    QFETCH(bool, newFontWhileDropped);
    QWidget window;
    window.resize(300, 200);
    auto* list = new forms::DropDownList(&window);
    list->setGeometry(20, 20, 97, 35);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(15);
    font.setBold(true);
    if (fontFirst)
        list->setFont(font);
    list->setEditable(true);
    if (!fontFirst)
        list->setFont(font);
    for (int minute = 0; minute < 60; ++minute)
        list->addItem(QString::number(minute));
    list->setCurrentText(QStringLiteral("30"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(list->isEditable());
    // No item view exists before the list first drops down.
    QVERIFY(!list->findChild<QAbstractItemView*>());

    list->showPopup();
    QAbstractItemView* items = list->view();
    QTRY_VERIFY(items->isVisible());
    QCOMPARE(items->model()->rowCount(), 60);
    // The drop-down and its view take the list's font, whether it was set before or after making
    // the list editable.
    QCOMPARE(items->window()->font(), font);
    QCOMPARE(items->font(), font);
    // The rows are laid out in the list's font.
    QCOMPARE(items->visualRect(items->model()->index(1, 0)).top(),
             items->visualRect(items->model()->index(0, 0)).bottom() + 1);
    QVERIFY(items->visualRect(items->model()->index(0, 0)).height() >= QFontMetrics(font).height());

    if (newFontWhileDropped) {
        font.setPointSize(9);
        // A new font while dropped down reaches the drop-down window too.
        list->setFont(font);
        QCOMPARE(items->window()->font(), font);
    }
    // A pick from the drop-down becomes the list's text.
    const QModelIndex twelve = items->model()->index(12, 0);
    items->scrollTo(twelve);
    const QPoint at = items->visualRect(twelve).center();
    // Clicking row 12 closes the drop-down and makes "12" the list's text.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!items->isVisible());
    QCOMPARE(list->currentText(), QStringLiteral("12"));
}

void TestForms::typedTextIsNeverCompleted()
{
    QWidget window;
    auto* list = new forms::DropDownList(&window);
    list->addItems({QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("Abc")});
    list->setEditText(QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    list->setFocus();
    // Typing "1", which begins "10" and "11", adds no completed or selected text.
    QTest::keyClicks(list, QStringLiteral("1"));
    QCOMPARE(list->currentText(), QStringLiteral("1"));
    QCOMPARE(list->lineEdit()->selectedText(), QString());
    list->setEditText(QString());
    // Likewise "a" is not completed to "Abc".
    QTest::keyClicks(list, QStringLiteral("a"));
    QCOMPARE(list->currentText(), QStringLiteral("a"));
}

QTEST_MAIN(TestForms)
#include "test_forms.moc"
