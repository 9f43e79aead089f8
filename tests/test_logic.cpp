// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// Plain rules that need no window: reading numbers from list texts, when the alarm is due, the
// clock's format, the flash colours, where the calculator is, and where a window goes to lie
// inside its screen.

#include "alarm_window/flash_colour.h"
#include "main_window/alarm_time.h"
#include "main_window/calculator.h"
#include "main_window/clock_format.h"
#include "platform/mersenne_random.h"
#include "platform/on_screen.h"

#include <QLocale>
#include <QTest>
#include <QTimeZone>

#include <optional>

// Registers std::optional<qint16> with Qt's type system, so QTest can hold it in a data column;
// QCOMPARE then compares two optionals with their own operator==.
Q_DECLARE_METATYPE(std::optional<qint16>)

class TestLogic : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot fills a table of rows, and QTest runs the slot of the same name once for
    // each row.
    void wholeNumberFromText_data();
    void wholeNumberFromText();
    void alarmIsDueAtACheck_data();
    void alarmIsDueAtACheck();
    void dateTimeFormatShowsSeconds_data();
    void dateTimeFormatShowsSeconds();
    void flashColourRoundsHalvesToEven_data();
    void flashColourRoundsHalvesToEven();
    void generatorGivesTheSameColoursInEveryRun();
    void findCalculator_data();
    void findCalculator();
    void framePositionInside_data();
    void framePositionInside();
};

void TestLogic::wholeNumberFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint16>>("value");
    // The empty optional: the expected answer for any text that is not a plain whole number
    // fitting in a qint16.
    const std::optional<qint16> none;

    QTest::newRow("design text") << "00" << std::optional<qint16>(0);
    QTest::newRow("plain") << "7" << std::optional<qint16>(7);
    QTest::newRow("leading zeros") << "0000007" << std::optional<qint16>(7);
    QTest::newRow("blanks around") << "  23\t" << std::optional<qint16>(23);
    // U+3000 is the ideographic space, so Chinese blanks count as blanks around the number just as
    // ASCII ones do.
    QTest::newRow("ideographic space") << "\u300030" << std::optional<qint16>(30);
    // Full-width digits, as a Chinese input method types them, read like ASCII digits, alone or
    // mixed with them.
    QTest::newRow("full-width") << "０７" << std::optional<qint16>(7);
    QTest::newRow("mixed widths") << "1５" << std::optional<qint16>(15);
    // 32767 is the largest qint16, and 32768 is one past it.
    QTest::newRow("largest") << "32767" << std::optional<qint16>(32767);
    QTest::newRow("beyond 16 bits") << "32768" << none;
    // A hundred nines must give no value rather than a wrapped or cut-off number.
    QTest::newRow("a hundred digits") << QString(100, u'9') << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("blanks only") << "   " << none;
    QTest::newRow("plus sign") << "+7" << none;
    QTest::newRow("minus sign") << "-7" << none;
    QTest::newRow("fraction") << "7.5" << none;
    QTest::newRow("blank inside") << "1 5" << none;
    QTest::newRow("letters") << "seven" << none;
    QTest::newRow("Chinese numeral") << "七" << none;
    QTest::newRow("other script's digit") << "٧" << none; // Arabic-Indic seven
}

void TestLogic::wholeNumberFromText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint16>, value);
    QCOMPARE(::wholeNumberFromText(text), value);
}

void TestLogic::alarmIsDueAtACheck_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QDateTime>("previous");
    QTest::addColumn<bool>("previousWasCheck"); // or "确认"
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("due");

    const QDate day(2026, 12, 13);
    // Builds a wall-clock time on the fixed day, moved by days whole days, so rows can cross
    // midnight or span several days.
    const auto at = [day](int h, int m, int s, int ms = 0, int days = 0) {
        return QDateTime(day.addDays(days), QTime(h, m, s, ms));
    };
    // Only hour and minute are converted from UTF-8; the row name goes to QTest::newRow as a C
    // string.
    const auto row = [](const char* name, const char* hour, const char* minute,
                        const QDateTime& previous, bool previousWasCheck, const QDateTime& now,
                        bool due) {
        QTest::newRow(name) << QString::fromUtf8(hour) << QString::fromUtf8(minute) << previous
                            << previousWasCheck << now << due;
    };
    // Named flags, so each row reads as a check or a 确认 rather than a bare true or false.
    const bool check = true;
    const bool confirm = false;

    // Once a second through the set minute.
    row("first check of the minute", "7", "30", at(7, 29, 59, 2), check, at(7, 30, 0, 2), true);
    // A check inside the set minute is due even when the previous check was also inside it, so the
    // alarm sounds once a second through the whole minute.
    row("last check of the minute", "7", "30", at(7, 30, 58, 2), check, at(7, 30, 59, 2), true);
    row("check before the minute", "7", "30", at(7, 29, 58, 2), check, at(7, 29, 59, 2), false);
    row("check after the minute", "7", "30", at(7, 30, 59, 2), check, at(7, 31, 0, 2), false);
    // The minute is half-open: 7:31:00.000 already lies outside 7:30, so a check landing exactly
    // there is not due.
    row("check after the minute's last instant", "7", "30", at(7, 30, 59, 999), check,
        at(7, 31, 0, 0), false);
    // The date plays no part, and the text "07" reads as 7.
    row("any day", "07", "30", at(7, 29, 59, 2, 40), check, at(7, 30, 0, 2, 40), true);

    // "确认" late in the set minute: the first check comes about a second later.
    row("确认 at :58.5", "7", "30", at(7, 30, 58, 500), confirm, at(7, 30, 59, 2), true);
    // A 确认 inside the minute does not count as having seen it. The next check, even one after the
    // minute, is still due. A check at :59.002 followed by one at 7:31:00.002 is not due.
    row("确认 at :59.9, checked after the minute", "7", "30", at(7, 30, 59, 900), confirm,
        at(7, 31, 1, 2), true);
    // A 确认 at 7:31:00.000 is already past the half-open minute, so nothing is left to ring for.
    row("确认 as the minute ends", "7", "30", at(7, 31, 0, 0), confirm, at(7, 31, 1, 2), false);
    row("确认 after the minute", "7", "30", at(7, 31, 0, 500), confirm, at(7, 31, 1, 2), false);
    row("确认 after the minute, next check much later", "7", "30", at(7, 31, 0, 500), confirm,
        at(7, 45, 0, 0), false);

    // Checks that come late: the program stopped or the machine asleep, or the clock put
    // forward; either way the wall clock went through the set minute between two checks.
    row("stopped across the minute", "7", "30", at(7, 29, 58, 2), check, at(7, 31, 5, 500), true);
    row("确认 before the minute, stopped across it", "7", "30", at(7, 29, 58, 500), confirm,
        at(7, 31, 5, 500), true);
    row("stopped into the minute", "7", "30", at(7, 29, 58, 2), check, at(7, 30, 30, 0), true);
    row("stopped until the minute's end", "7", "30", at(7, 29, 58, 2), check, at(7, 31, 0, 0),
        true);
    // Even a long gap is not due if it ends a millisecond before 7:30:00.
    row("stopped until just before the minute", "7", "30", at(7, 20, 0, 2), check,
        at(7, 29, 59, 999), false);
    row("clock put forward across the minute", "7", "30", at(7, 29, 58, 2), check, at(9, 0, 0, 2),
        true);
    // A gap from before 7:30 on one day to 9:30 the next passes 7:30 twice; it rings once, as a
    // single due answer.
    row("stopped for 26 hours", "7", "30", at(7, 29, 58, 2), check, at(9, 30, 0, 2, 1), true);
    row("stopped for 26 hours from after the minute", "7", "30", at(7, 31, 0, 2), check,
        at(9, 31, 0, 2, 1), true);
    // From 7:31 on one day to 6:31 the next never reaches 7:30, however long the gap.
    row("stopped for 23 hours, from after the minute to before it", "7", "30", at(7, 31, 0, 2),
        check, at(6, 31, 0, 2, 1), false);
    // A 确认 in the minute leaves its rest unseen, so a check the next day, before 7:30 comes again,
    // is still due.
    row("确认 in the minute, stopped until the next day", "7", "30", at(7, 30, 30, 0), confirm,
        at(7, 0, 0, 0, 1), true);

    // The clock put back adds nothing; put back into the minute, it lies in the minute.
    row("clock put back before the minute", "7", "30", at(7, 45, 0, 2), check, at(7, 20, 0, 2),
        false);
    // When the clock goes back, the span between the two looks is ignored, and only whether now
    // lies in the minute matters.
    row("clock put back into the minute", "7", "30", at(7, 45, 0, 2), check, at(7, 30, 10, 2),
        true);
    // Put back by more than a day, from 7:20 to 7:40 the day before: going backwards passes
    // nothing.
    row("clock put back a day", "7", "30", at(7, 20, 0, 2, 1), check, at(7, 40, 0, 2), false);

    // Midnight: the date turns with the minute.
    row("midnight, checked", "0", "0", at(23, 59, 59, 2), check, at(0, 0, 0, 2, 1), true);
    row("midnight, 确认 at 23:59:30, reached after a stop", "00", "00", at(23, 59, 30), confirm,
        at(0, 1, 10, 0, 1), true);
    row("after midnight's minute", "0", "0", at(0, 0, 59, 2, 1), check, at(0, 1, 0, 2, 1), false);

    // Texts that make no time of day are never due.
    row("hour 24, stopped for 26 hours", "24", "0", at(7, 0, 0), check, at(9, 0, 0, 0, 1), false);
    row("minute 60", "7", "60", at(7, 59, 59, 2), check, at(8, 0, 0, 2), false);
    row("letters", "seven", "30", at(7, 29, 58, 2), check, at(7, 31, 5, 500), false);

    // Daylight-saving time, in a real time zone: in Berlin the clock goes from 01:59:59 to
    // 03:00:00 on 29 March 2026, and from 02:59:59 back to 02:00:00 on 25 October.
    const QTimeZone berlin("Europe/Berlin");
    // The Berlin rows need the system's time-zone data. Without it, the data function fails here.
    QVERIFY(berlin.isValid());
    const auto inBerlin = [&berlin](const QDateTime& utc) { return utc.toTimeZone(berlin); };
    // 00:59:59.002 UTC is 01:59:59.002 in Berlin at UTC+1. The next second is 03:00:00.002 at
    // UTC+2, as the two checks below confirm.
    const QDateTime beforeSpring =
        inBerlin(QDateTime(QDate(2026, 3, 29), QTime(0, 59, 59, 2), Qt::UTC));
    const QDateTime afterSpring = beforeSpring.addSecs(1);
    QCOMPARE(beforeSpring.time(), QTime(1, 59, 59, 2));
    QCOMPARE(afterSpring.time(), QTime(3, 0, 0, 2));
    // 02:00 to 02:59 never appear on the wall clock that night, so the rows expect each of those
    // minutes, and 03:00, to ring at the first check after the jump.
    row("spring forward: 02:30 rings at 03:00", "2", "30", beforeSpring, check, afterSpring, true);
    row("spring forward: 02:00", "2", "0", beforeSpring, check, afterSpring, true);
    row("spring forward: 02:59", "2", "59", beforeSpring, check, afterSpring, true);
    row("spring forward: 03:00", "3", "0", beforeSpring, check, afterSpring, true);
    // 01:59 was already seen by the previous check, and 03:01 is yet to come, so neither is due.
    row("spring forward: 01:59 was seen", "1", "59", beforeSpring, check, afterSpring, false);
    row("spring forward: 03:01", "3", "1", beforeSpring, check, afterSpring, false);
    // 00:59:59.002 UTC is 02:59:59.002 in Berlin at UTC+2. One second later it is 02:00:00.002 at
    // UTC+1.
    const QDateTime beforeAutumn =
        inBerlin(QDateTime(QDate(2026, 10, 25), QTime(0, 59, 59, 2), Qt::UTC));
    const QDateTime afterAutumn = beforeAutumn.addSecs(1);
    QCOMPARE(beforeAutumn.time(), QTime(2, 59, 59, 2));
    QCOMPARE(afterAutumn.time(), QTime(2, 0, 0, 2));
    // The jump back from 02:59 to 02:00 does not pass through 02:30, so the jump alone is not due.
    row("fall back: the clock goes back", "2", "30", beforeAutumn, check, afterAutumn, false);
    // 1799 and 1800 seconds after the jump are 02:29:59.002 and 02:30:00.002 the second time
    // round, so 02:30 rings then.
    row("fall back: 02:30 again", "2", "30", afterAutumn.addSecs(1799), check,
        afterAutumn.addSecs(1800), true);
}

void TestLogic::alarmIsDueAtACheck()
{
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QDateTime, previous);
    QFETCH(bool, previousWasCheck);
    QFETCH(QDateTime, now);
    QFETCH(bool, due);
    // The flag chooses which kind of previous look the setting is judged against.
    const PreviousLook look =
        previousWasCheck ? PreviousLook::check(previous) : PreviousLook::confirm(previous);
    QCOMPARE(AlarmSetting(hour, minute).isDueAt(now, look), due);
}

void TestLogic::dateTimeFormatShowsSeconds_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");
    const QDateTime at(QDate(2026, 12, 3), QTime(7, 5, 9));
    // Each locale's short date and time format, with seconds added: German shows a two-digit year,
    // and Finnish uses dots between hours, minutes and seconds.
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << "2026/12/3 07:05:09";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "03.12.26 07:05:09";
    QTest::newRow("fi_FI") << QLocale(QLocale::Finnish, QLocale::Finland) << "3.12.2026 7.05.09";
    // A period letter Qt does not format ("Bh:mm") shows as the locale's morning word.
    QTest::newRow("zh_TW") << QLocale(QLocale::Chinese, QLocale::Taiwan) << "2026/12/3 上午7:05:09";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << "12/3/26 7:05:09 AM";
}

void TestLogic::dateTimeFormatShowsSeconds()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    const QDateTime at(QDate(2026, 12, 3), QTime(7, 5, 9));
    QCOMPARE(ClockFormat(locale).text(at), shown);
}

// A draw in [0, 1) is multiplied by 256, rounded half to even, and capped at 255. For example,
// 1.5/256 gives 1.5, which rounds to 2, and 255.5/256 rounds to 256, which is capped to 255.
void TestLogic::flashColourRoundsHalvesToEven_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("component");
    QTest::newRow("zero") << 0.0f << 0;
    QTest::newRow("half to even, down") << 0.5f / 256 << 0;
    QTest::newRow("half to even, up") << 1.5f / 256 << 2;
    QTest::newRow("above half") << 0.50001f / 256 << 1;
    QTest::newRow("middle") << 0.5f << 128;
    QTest::newRow("254.5 to even") << 254.5f / 256 << 254;
    QTest::newRow("255.5 would be 256") << 255.5f / 256 << 255;
    // 0xFFFFFF × 2^-24 is the largest draw below 1 on a 24-bit grid. Times 256 it is just under
    // 256, which rounds to 256 and is capped to 255.
    QTest::newRow("largest draw") << float(0xFFFFFF) * 0x1p-24f << 255;
}

void TestLogic::flashColourRoundsHalvesToEven()
{
    QFETCH(float, r);
    QFETCH(int, component);
    // A blue of 0.999 gives 255.744, which rounds to 256, so the blue of 255 also checks the cap.
    const QColor c = flashColour(r, 0.0f, 0.999f);
    QCOMPARE(c.red(), component);
    QCOMPARE(c.green(), 0);
    QCOMPARE(c.blue(), 255);
    // Green and blue use the same rounding as red.
    QCOMPARE(flashColour(0.0f, r, 0.0f).green(), component);
    QCOMPARE(flashColour(0.0f, 0.0f, r).blue(), component);
}

void TestLogic::generatorGivesTheSameColoursInEveryRun()
{
    // The standard Mersenne Twister from its default seed: these are the first flashes of every
    // run of the program.
    platform::MersenneRandom random;
    // Each colour takes three draws in red, green, blue order, so the list depends on both the
    // generator and the order of the draws.
    QStringList colours;
    for (int i = 0; i < 5; ++i) {
        const float r1 = random.next();
        const float r2 = random.next();
        const float r3 = random.next();
        QVERIFY(r1 >= 0 && r1 < 1 && r2 >= 0 && r2 < 1 && r3 >= 0 && r3 < 1);
        colours << flashColour(r1, r2, r3).name();
    }
    // Five fixed names: any change to the generator's seed or sequence, to the draw order or to
    // the rounding fails this comparison.
    QCOMPARE(colours, (QStringList{u"#d123e8"_qs, u"#d621f8"_qs, u"#ea39a2"_qs, u"#4f198c"_qs,
                                   u"#47308c"_qs}));
}

void TestLogic::findCalculator_data()
{
    QTest::addColumn<QString>("searchPath");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("programs"); // the executable files there are
    QTest::addColumn<QString>("found");

    // The user's Flatpak exports lie under the home folder, and the system's under /var/lib.
    const QString home = u"/home/ann"_qs;
    const QString userApps = u"/home/ann/.local/share/flatpak/exports/bin/"_qs;
    const QString systemApps = u"/var/lib/flatpak/exports/bin/"_qs;
    const QString path = u"/usr/local/bin:/usr/bin:/bin:/snap/bin"_qs;

    // Which calculator is preferred outweighs where it sits in PATH: gnome-calculator in the last
    // folder beats xcalc in the first.
    QTest::newRow("the preferred calculator, wherever in PATH")
        << path << home << QStringList{u"/usr/local/bin/xcalc"_qs, u"/snap/bin/gnome-calculator"_qs}
        << u"/snap/bin/gnome-calculator"_qs;
    // For the same program, the earlier PATH folder wins.
    QTest::newRow("one calculator twice: the first folder in PATH")
        << path << home << QStringList{u"/usr/bin/kcalc"_qs, u"/usr/local/bin/kcalc"_qs}
        << u"/usr/local/bin/kcalc"_qs;
    QTest::newRow("PATH's own order, not the usual one")
        << u"/usr/bin:/usr/local/bin"_qs << home
        << QStringList{u"/usr/bin/mate-calc"_qs, u"/usr/local/bin/mate-calc"_qs}
        << u"/usr/bin/mate-calc"_qs;
    // Only absolute PATH entries are searched. A trailing slash, as in "/opt/tools/bin/", still
    // yields a single slash in the result.
    QTest::newRow("relative and empty PATH entries skipped")
        << u"bin:.::/opt/tools/bin/:"_qs << home
        << QStringList{u"bin/gnome-calculator"_qs, u"./gnome-calculator"_qs, u"gnome-calculator"_qs,
                       u"/opt/tools/bin/galculator"_qs}
        << u"/opt/tools/bin/galculator"_qs;
    QTest::newRow("a Flatpak for the whole system")
        << path << home << QStringList{systemApps + u"org.kde.kcalc"_qs}
        << systemApps + u"org.kde.kcalc"_qs;
    QTest::newRow("the user's Flatpak before the system's")
        << path << home
        << QStringList{systemApps + u"org.gnome.Calculator"_qs,
                       userApps + u"org.gnome.Calculator"_qs}
        << userApps + u"org.gnome.Calculator"_qs;
    // Which Flatpak is preferred outweighs whose Flatpak it is: the system's kcalc beats the
    // user's Qalculate.
    QTest::newRow("the preferred Flatpak, whoever has it")
        << path << home
        << QStringList{userApps + u"io.github.Qalculate"_qs, systemApps + u"org.kde.kcalc"_qs}
        << systemApps + u"org.kde.kcalc"_qs;
    QTest::newRow("installed calculators before Flatpaks")
        << path << home << QStringList{userApps + u"org.gnome.Calculator"_qs, u"/bin/xcalc"_qs}
        << u"/bin/xcalc"_qs;
    // With no home, the user folder would become "/.local/…", and rows expect it to be skipped.
    QTest::newRow("no home: the system's Flatpaks only")
        << path << QString()
        << QStringList{u"/.local/share/flatpak/exports/bin/org.gnome.Calculator"_qs,
                       systemApps + u"io.github.Qalculate"_qs}
        << systemApps + u"io.github.Qalculate"_qs;
    // bc is not among the calculators, /usr/share is not in PATH, and Clocks is not a calculator,
    // so the answer is empty.
    QTest::newRow("none found") << path << home
                                << QStringList{u"/usr/bin/bc"_qs, u"/usr/share/kcalc"_qs,
                                               userApps + u"org.gnome.Clocks"_qs}
                                << QString();
    // An empty PATH searches no default folders, but Flatpak exports are still looked at.
    QTest::newRow("no PATH") << QString() << home << QStringList{u"/usr/bin/xcalc"_qs} << QString();
}

void TestLogic::findCalculator()
{
    QFETCH(QString, searchPath);
    QFETCH(QString, home);
    QFETCH(QStringList, programs);
    QFETCH(QString, found);

    // isProgram answers from the row's list, so no real files are looked at.
    const auto isProgram = [&programs](const QString& file) { return programs.contains(file); };
    QCOMPARE(::findCalculator(searchPath, home, isProgram), found);
}

void TestLogic::framePositionInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("position");
    // The main window's frame where its definition puts it, on an X desktop with openbox.
    const QRect main(543, 212, 527, 237);
    QTest::newRow("fits") << main << QRect(0, 0, 1280, 1024) << main.topLeft();
    QTest::newRow("fits exactly") << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768)
                                  << QPoint(0, 0);
    // 543 + 527 = 1070 passes 1024, so x moves to 1024 − 527 = 497 and y stays.
    QTest::newRow("too far right") << main << QRect(0, 0, 1024, 768) << QPoint(497, 212);
    // 500 + 300 = 800 passes 768, so y moves to 768 − 300 = 468.
    QTest::newRow("too far down") << QRect(100, 500, 400, 300) << QRect(0, 0, 1024, 768)
                                  << QPoint(100, 468);
    QTest::newRow("too far right and down")
        << QRect(900, 700, 200, 100) << QRect(0, 0, 1024, 768) << QPoint(824, 668);
    QTest::newRow("beyond the left and top edges")
        << QRect(-30, -10, 200, 100) << QRect(0, 0, 1024, 768) << QPoint(0, 0);
    // A top panel of 24 pixels pushes y from 10 down to the work area's top.
    QTest::newRow("under a panel at the top")
        << QRect(300, 10, 200, 100) << QRect(0, 24, 1024, 744) << QPoint(300, 24);
    // A right panel of 6 pixels leaves 1018, so x moves to 1018 − 527 = 491.
    QTest::newRow("too far right, beside a panel at the right")
        << main << QRect(0, 0, 1018, 768) << QPoint(491, 212);
    // A frame larger than the area goes to the area's top-left corner rather than past its left or
    // top edge.
    QTest::newRow("larger than the screen")
        << QRect(100, 50, 1100, 900) << QRect(0, 0, 1024, 768) << QPoint(0, 0);
    QTest::newRow("wider than the screen, too far down")
        << QRect(200, 700, 1100, 100) << QRect(0, 0, 1024, 768) << QPoint(0, 668);
    // Each axis is handled alone: too tall gives y = 0, while x keeps 200.
    QTest::newRow("taller than the screen, fits across")
        << QRect(200, 300, 300, 900) << QRect(0, 0, 1024, 768) << QPoint(200, 0);
    QTest::newRow("larger than a second screen's work area")
        << QRect(300, 300, 2000, 2000) << QRect(1280, 24, 1024, 744) << QPoint(1280, 24);
    // The area runs from −1024 to 0, so x becomes 0 − 300 = −300.
    QTest::newRow("too far right on a screen left of the first")
        << QRect(-100, 100, 300, 200) << QRect(-1024, 0, 1024, 768) << QPoint(-300, 100);
}

void TestLogic::framePositionInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, position);
    QCOMPARE(platform::framePositionInside(frame, area), position);
}

// The rules need no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestLogic)
#include "test_logic.moc"
