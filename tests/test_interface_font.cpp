// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The interface font of the controls that use the desktop's: the windows' Chinese family named
// after it where it has no Chinese of its own.

#include "app/interface_font.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QTest>
#include <QTextLayout>

namespace {

const QString kLatin = QStringLiteral("DejaVu Sans");
const QString kChinese = QStringLiteral("WenQuanYi Micro Hei");

} // namespace

class TestInterfaceFont : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void chineseFamilyFollowsWhereTheFontHasNoChinese_data();
    void chineseFamilyFollowsWhereTheFontHasNoChinese();
    void keepsEverythingButTheFamilies();
};

void TestInterfaceFont::initTestCase()
{
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(kLatin) || !installed.contains(kChinese))
        QSKIP("needs the fonts DejaVu Sans and WenQuanYi Micro Hei");
    // Names that stand for another font, as the windows' Windows font names do.
    QFont::insertSubstitutions(QStringLiteral("Windows Chinese"),
                               {QStringLiteral("Not Installed Hei"), kChinese.toLower()});
    QFont::insertSubstitution(QStringLiteral("Name For Latin"), kLatin);
    QFont::insertSubstitution(QStringLiteral("Name For Chinese"), kChinese);
}

void TestInterfaceFont::chineseFamilyFollowsWhereTheFontHasNoChinese_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("latinFrom");
    QTest::addColumn<QString>("chineseFrom");

    // Qt draws the Latin letters (a menu's "(&F)", a note typed in) and the Chinese from these.
    QTest::newRow("font without Chinese")
        << kLatin << kChinese << QStringList{kLatin, kChinese} << kLatin << kChinese;
    QTest::newRow("Chinese family through its substitutes")
        << kLatin << u"Windows Chinese"_qs << QStringList{kLatin, kChinese} << kLatin << kChinese;
    QTest::newRow("font with Chinese")
        << kChinese << u"Windows Chinese"_qs << QStringList{kChinese} << kChinese << kChinese;
    QTest::newRow("name for a font without Chinese")
        << u"Name For Latin"_qs << kChinese << QStringList{kChinese} << kChinese << kChinese;
    QTest::newRow("name for a font with Chinese")
        << u"Name For Chinese"_qs << kChinese << QStringList{u"Name For Chinese"_qs} << kChinese
        << kChinese;
    // fontconfig's own name for the desktop's sans-serif font; in English (the test runs with
    // FC_LANG=en) a font without Chinese.
    QTest::newRow("generic name in English")
        << u"Sans Serif"_qs << kChinese << QStringList{kChinese} << kChinese << kChinese;
    QTest::newRow("no Chinese family installed")
        << kLatin << u"Not Installed Hei"_qs << QStringList{kLatin} << kLatin << QString();
}

void TestInterfaceFont::chineseFamilyFollowsWhereTheFontHasNoChinese()
{
    QFETCH(QString, interface);
    QFETCH(QString, chinese);
    QFETCH(QStringList, families);
    QFETCH(QString, latinFrom);
    QFETCH(QString, chineseFrom);
    const QFont font = interfaceFontWithChinese(QFont(interface, 9), chinese);
    QCOMPARE(font.families(), families);

    QTextLayout layout(u"(F)确认"_qs, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // The families of the glyphs of characters [from, from + length).
    const auto drawnBy = [&layout](int from, int length) {
        QStringList drawn;
        for (const QGlyphRun& run : layout.glyphRuns(from, length))
            drawn << run.rawFont().familyName().toLower(); // as substitutes spell them
        drawn.removeDuplicates();
        return drawn.join(u", ");
    };
    QCOMPARE(drawnBy(0, 3), latinFrom.toLower());
    if (!chineseFrom.isEmpty())
        QCOMPARE(drawnBy(3, 2), chineseFrom.toLower());
}

void TestInterfaceFont::keepsEverythingButTheFamilies()
{
    QFont desktop(kLatin, 11, QFont::Medium, true);
    desktop.setHintingPreference(QFont::PreferNoHinting);
    QFont expected = desktop;
    expected.setFamilies({kLatin, kChinese});
    QCOMPARE(interfaceFontWithChinese(desktop, kChinese), expected);
}

QTEST_MAIN(TestInterfaceFont)
#include "test_interface_font.moc"
