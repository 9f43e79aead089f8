// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/appearance.h"

#include "app/interface_font.h"
#include "forms/deferred_icon_style.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace {

// The family the windows' labels name: the sans-serif font of a Chinese Windows desktop.
const QString kLabelFamily = QStringLiteral("微软雅黑");

// The windows name the fonts of a Chinese Windows desktop; elsewhere use a CJK font that exists.
void substituteChineseFonts()
{
    const QStringList sans = {
        QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC")};
    const QStringList serif = {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                               QStringLiteral("AR PL UMing CN"),
                               QStringLiteral("WenQuanYi Micro Hei")};
    QFont::insertSubstitutions(kLabelFamily, sans);
    QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
}

// The windows' icon. Up to 64 pixels: enough for a title bar at twice the density. X11 takes
// every size in the window's icon property, so the larger pictures are left to the icon theme,
// where the desktop's launchers look. The pictures are uncompressed BMPs, read by Qt's own
// reader in one pass (a PNG costs zlib and libpng at every start); and the reader is told the
// format, since one left to find it by itself (as QIcon::addFile leaves it) first loads every
// image-format plugin installed to ask.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/resources/tindrel-%1.bmp").arg(size), "bmp");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

void setUpAppearance()
{
    substituteChineseFonts();
    // The controls without a font of their own find their Chinese in the labels' family.
    QApplication::setFont(interfaceFontWithChinese(QApplication::font(), kLabelFamily));
    // The desktop's style, reading the picture of the menu bar's seldom shown extension button
    // only when it is shown.
    QApplication::setStyle(new forms::DeferredIconStyle(QApplication::style()));
    QApplication::setWindowIcon(programIcon());
}
