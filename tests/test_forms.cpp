// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The forms layer: timers with an enabled flag and an interval, and windows that load, show and
// unload through their application-wide slot.

#include "forms/deferred_icon_style.h"
#include "forms/form_slot.h"
#include "forms/timer.h"
#include "support/fakes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

namespace {

const QDateTime kStart(QDate(2026, 12, 13), QTime(7, 29, 55, 300));

// Records the wall-clock time of every tick of a timer.
struct TickLog {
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
    ProbeForm(platform::Clock& clock, int& loads)
        : timer(clock, this)
        , text(new QLineEdit(QStringLiteral("design"), this))
        , button(new QPushButton(this))
        , loads_(loads)
    {
    }
    void onLoad() override { ++loads_; }

    forms::Timer timer;
    QLineEdit* text;
    QPushButton* button;

private:
    int& loads_;
};

// A window whose extra design values a test writes; it reads one value of its own.
class DefinedForm final : public forms::Form {
public:
    DefinedForm() { control->setObjectName(u"control"_qs); }
    void apply() { applyDefinition({"ownValue"}); }
    QWidget* control = new QWidget(this);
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
        if (icon == SP_ToolBarHorizontalExtensionButton)
            ++extensionPictures;
        return QProxyStyle::standardIcon(icon, option, widget);
    }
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

    void definitionValuesAreCheckedByName_data();
    void definitionValuesAreCheckedByName();

    void menuBarExtensionPictureIsReadWhenFirstUsed_data();
    void menuBarExtensionPictureIsReadWhenFirstUsed();
};

void TestForms::quietTimerNeverTicks_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("interval");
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
    clock.advance(60'000);
    QCOMPARE(log.times.size(), 0);
}

void TestForms::secondTimerTicksJustAfterEachSecond_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("firstTick");
    QTest::newRow("mid-second") << QTime(7, 29, 55, 300) << QTime(7, 29, 57, 2);
    QTest::newRow("on the second") << QTime(7, 29, 55, 0) << QTime(7, 29, 56, 2);
    QTest::newRow("just before the second") << QTime(7, 29, 55, 999) << QTime(7, 29, 57, 2);
}

void TestForms::secondTimerTicksJustAfterEachSecond()
{
    QFETCH(QTime, start);
    QFETCH(QTime, firstTick);
    FakeClock clock(QDateTime(kStart.date(), start));
    forms::Timer timer(clock, nullptr);
    TickLog log(clock, timer);
    timer.setInterval(1000);

    clock.advance(5000);
    QVERIFY(log.times.size() >= 4);
    QCOMPARE(log.times.first().time(), firstTick);
    // No earlier than one interval after start.
    QVERIFY(QDateTime(kStart.date(), start).msecsTo(log.times.first()) >= 1000);
    for (qsizetype i = 1; i < log.times.size(); ++i)
        QCOMPARE(log.times[i - 1].msecsTo(log.times[i]), 1000);
}

void TestForms::secondTimerNeverRepeatsASecondWhenWokenEarly()
{
    FakeClock clock(kStart);
    forms::Timer timer(clock, nullptr);
    QList<int> seconds;
    connect(&timer, &forms::Timer::tick, &timer,
            [&] { seconds.append(clock.now().time().second()); });
    timer.setInterval(1000);
    clock.advance(1800); // first tick at :57.002
    for (int i = 0; i < 5; ++i) {
        // The wall clock runs a little slow against the timers' time base: the wake comes
        // before the second turns.
        clock.setWallClock(clock.now().addMSecs(-5));
        clock.advance(1000);
    }
    clock.advance(100);
    QCOMPARE(seconds, (QList<int>{57, 58, 59, 0, 1, 2}));
}

void TestForms::secondTimerFollowsWallClockSetBack()
{
    FakeClock clock(kStart);
    forms::Timer timer(clock, nullptr);
    TickLog log(clock, timer);
    timer.setInterval(1000);
    clock.advance(2000);
    QCOMPARE(log.times.size(), 1);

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
    clock.advance(1900); // first tick at :57.002
    timer.setEnabled(true);
    timer.setInterval(1000);
    clock.advance(200);
    QCOMPARE(log.times.size(), 1);
    clock.advance(1000);
    QCOMPARE(log.times.size(), 2);
    QCOMPARE(log.times.last().time(), QTime(7, 29, 58, 2));
}

void TestForms::slotLoadsOnFirstNeedOnly()
{
    FakeClock clock(kStart);
    int loads = 0;
    int created = 0;
    forms::FormSlot<ProbeForm> slot([&] {
        ++created;
        return std::make_unique<ProbeForm>(clock, loads);
    });
    QVERIFY(!slot.loaded());
    QCOMPARE(created, 0);

    slot.makeVisible();
    ProbeForm& form = *slot.loaded();
    QVERIFY(form.isVisible());
    QCOMPARE(loads, 1);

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
    forms::FormSlot<ProbeForm> slot([&] { return std::make_unique<ProbeForm>(clock, loads); });
    slot.makeVisible();
    slot.loaded()->text->setText(QStringLiteral("typed"));

    slot.unload();
    QVERIFY(!slot.loaded());
    QCOMPARE(loads, 1);

    slot.makeVisible();
    ProbeForm& again = *slot.loaded();
    QCOMPARE(loads, 2);
    QCOMPARE(again.text->text(), QStringLiteral("design"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestForms::unloadFromOwnHandlerIsSafeAndStopsTimers()
{
    FakeClock clock(kStart);
    int loads = 0;
    forms::FormSlot<ProbeForm> slot([&] { return std::make_unique<ProbeForm>(clock, loads); });
    slot.makeVisible();
    ProbeForm& form = *slot.loaded();
    int ticks = 0;
    connect(&form.timer, &forms::Timer::tick, &form, [&] { ++ticks; });
    form.timer.setInterval(400);
    connect(form.button, &QPushButton::clicked, &form, [&] { slot.unload(); });
    QPointer<ProbeForm> watched(&form);

    QTest::mouseClick(form.button, Qt::LeftButton);
    QVERIFY(!slot.loaded());
    QVERIFY(!watched->isVisible());
    clock.advance(2000);
    QCOMPARE(ticks, 0);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
}

void TestForms::closingThroughTitleBarUnloads()
{
    FakeClock clock(kStart);
    int loads = 0;
    int afterClose = 0;
    forms::FormSlot<ProbeForm> slot([&] { return std::make_unique<ProbeForm>(clock, loads); },
                                    [&] { ++afterClose; });
    slot.makeVisible();
    slot.loaded()->close();
    QVERIFY(!slot.loaded());
    QCOMPARE(afterClose, 1);
    slot.unload(); // a second unload is harmless
    QCOMPARE(afterClose, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestForms::definitionValuesAreCheckedByName_data()
{
    QTest::addColumn<QStringList>("windowValues");
    QTest::addColumn<QStringList>("controlValues");
    QTest::addColumn<bool>("valid");
    const QStringList complete = {u"clientPosition"_qs, u"systemBackground"_qs};
    QTest::newRow("complete") << complete << QStringList{u"pointSizeF"_qs} << true;
    QTest::newRow("with the window's own value")
        << complete + QStringList{u"ownValue"_qs} << QStringList() << true;
    QTest::newRow("position missing")
        << QStringList{u"systemBackground"_qs} << QStringList() << false;
    QTest::newRow("background missing")
        << QStringList{u"clientPosition"_qs} << QStringList() << false;
    QTest::newRow("window value misspelt")
        << QStringList{u"clientPositon"_qs, u"systemBackground"_qs} << QStringList() << false;
    QTest::newRow("control value misspelt") << complete << QStringList{u"pointSizeF "_qs} << false;
}

void TestForms::definitionValuesAreCheckedByName()
{
    QFETCH(QStringList, windowValues);
    QFETCH(QStringList, controlValues);
    QFETCH(bool, valid);
    DefinedForm form;
    for (const QString& name : windowValues)
        form.setProperty(name.toLatin1(), name == u"clientPosition" ? QVariant(QPoint(208, 164))
                                                                    : QVariant(u"grayText"_qs));
    for (const QString& name : controlValues)
        form.control->setProperty(name.toLatin1(), 14.25);
    if (valid) {
        form.apply();
        QCOMPARE(form.pos(), QPoint(208, 164));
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
    QApplication::setStyle(new forms::DeferredIconStyle(fusion));
    QApplication::setLayoutDirection(direction);
    const auto restore = qScopeGuard([] {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    });

    QMenuBar bar;
    auto* extension = bar.findChild<QToolButton*>();
    QVERIFY(extension);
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
    extension->icon().pixmap(32, 32);
    QCOMPARE(fusion->extensionPictures, 1);
}

QTEST_MAIN(TestForms)
#include "test_forms.moc"
