// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// Plain rules that need no window: reading numbers from list texts, the confirmation text, the
// clock's format, and the flash colours.

#include "alarm_window/flash_colour.h"
#include "main_window/alarm_time.h"
#include "platform/system_services.h"

#include <QLocale>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<qint16>)

class TestLogic : public QObject {
    Q_OBJECT

private slots:
    void wholeNumberFromText_data();
    void wholeNumberFromText();
    void dateTimeFormatShowsSeconds_data();
    void dateTimeFormatShowsSeconds();
    void flashColourRoundsHalvesToEven_data();
    void flashColourRoundsHalvesToEven();
    void generatorGivesTheSameColoursInEveryRun();
};

void TestLogic::wholeNumberFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint16>>("value");
    const std::optional<qint16> none;

    QTest::newRow("design text") << "00" << std::optional<qint16>(0);
    QTest::newRow("plain") << "7" << std::optional<qint16>(7);
    QTest::newRow("leading zeros") << "0000007" << std::optional<qint16>(7);
    QTest::newRow("blanks around") << "  23\t" << std::optional<qint16>(23);
    QTest::newRow("ideographic space") << "\u300030" << std::optional<qint16>(30);
    QTest::newRow("full-width") << "０７" << std::optional<qint16>(7);
    QTest::newRow("mixed widths") << "1５" << std::optional<qint16>(15);
    QTest::newRow("largest") << "32767" << std::optional<qint16>(32767);
    QTest::newRow("beyond 16 bits") << "32768" << none;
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

void TestLogic::dateTimeFormatShowsSeconds_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");
    const QDateTime at(QDate(2026, 12, 3), QTime(7, 5, 9));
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
    QTest::newRow("largest draw") << float(0xFFFFFF) * 0x1p-24f << 255;
}

void TestLogic::flashColourRoundsHalvesToEven()
{
    QFETCH(float, r);
    QFETCH(int, component);
    const QColor c = flashColour(r, 0.0f, 0.999f);
    QCOMPARE(c.red(), component);
    QCOMPARE(c.green(), 0);
    QCOMPARE(c.blue(), 255);
    QCOMPARE(flashColour(0.0f, r, 0.0f).green(), component);
    QCOMPARE(flashColour(0.0f, 0.0f, r).blue(), component);
}

void TestLogic::generatorGivesTheSameColoursInEveryRun()
{
    // The standard Mersenne Twister from its default seed: these are the first flashes of every
    // run of the program.
    platform::MersenneRandom random;
    QStringList colours;
    for (int i = 0; i < 5; ++i) {
        const float r1 = random.next();
        const float r2 = random.next();
        const float r3 = random.next();
        QVERIFY(r1 >= 0 && r1 < 1 && r2 >= 0 && r2 < 1 && r3 >= 0 && r3 < 1);
        colours << flashColour(r1, r2, r3).name();
    }
    QCOMPARE(colours, (QStringList{u"#d123e8"_qs, u"#d621f8"_qs, u"#ea39a2"_qs, u"#4f198c"_qs,
                                   u"#47308c"_qs}));
}

QTEST_GUILESS_MAIN(TestLogic)
#include "test_logic.moc"
