// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/interface_font.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

#ifdef TINDREL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#else
#include <QRawFont>
#endif

namespace {

// The Chinese the controls that use the interface font show.
constexpr char16_t kControlsChinese[] = u"确认返回退出文件更多功能计算器关于作者";

// The spelling of `name` among the installed families; empty when it is not one of them.
QString installedSpelling(const QString& name, const QStringList& installed)
{
    for (const QString& known : installed) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    return {};
}

// The installed family `family` names: itself, or the first of its substitutes installed.
QString installedFamily(const QString& family, const QStringList& installed)
{
    for (const QString& name : QStringList{family} + QFont::substitutes(family)) {
        if (const QString known = installedSpelling(name, installed); !known.isEmpty())
            return known;
    }
    return {};
}

// What the font a family name gives (after Qt's own substitutions) is, before any fallback
// font: whether it is found at all, whether the name is one of its own (not a name for another
// font), and whether it has the controls' Chinese.
struct GivenFont {
    bool found = false;
    bool ownName = false;
    bool hasChinese = false;
};

#ifdef TINDREL_HAVE_FONTCONFIG
// Where Qt finds its fonts through fontconfig, fontconfig gives the font for a name, in the
// desktop's language; it also resolves names of its own ("Sans Serif"). Asking it directly costs
// a fraction of loading the font.
GivenFont givenFont(const QString& family)
{
    GivenFont given;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return given;
    given.found = true;
    FcChar8* own = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &own) == FcResultMatch; ++i) {
        given.ownName = given.ownName || QString::fromUtf8(reinterpret_cast<const char*>(own))
                                                 .compare(family, Qt::CaseInsensitive) == 0;
    }
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch) {
        given.hasChinese = true;
        for (const char16_t c : kControlsChinese)
            given.hasChinese = given.hasChinese && (!c || FcCharSetHasChar(characters, c));
    }
    FcPatternDestroy(match);
    return given;
}
#else
GivenFont givenFont(const QString& family)
{
    GivenFont given;
    const QRawFont drawn = QRawFont::fromFont(QFont(family));
    if (!drawn.isValid())
        return given;
    given.found = true;
    given.ownName = drawn.familyName().compare(family, Qt::CaseInsensitive) == 0;
    given.hasChinese = true;
    for (const char16_t c : kControlsChinese)
        given.hasChinese = given.hasChinese && (!c || drawn.supportsCharacter(QChar(c)));
    return given;
}
#endif

} // namespace

QFont interfaceFontWithChinese(const QFont& interfaceFont, const QString& chineseFamily)
{
    // The font database first: fontconfig is ready once Qt has read it.
    const QStringList installed = QFontDatabase::families();
    const QString chinese = installedFamily(chineseFamily, installed);
    const QString family = interfaceFont.families().value(0);
    if (chinese.isEmpty() || family.isEmpty())
        return interfaceFont;
    const QString named = installedFamily(family, installed);
    const GivenFont given = givenFont(named.isEmpty() ? family : named);
    if (!given.found || given.hasChinese)
        return interfaceFont;
    QFont font = interfaceFont;
    if (given.ownName && named.compare(family, Qt::CaseInsensitive) == 0)
        font.setFamilies({family, chinese});
    else
        font.setFamilies({chinese});
    return font;
}
