// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>

// The font for the controls that use the desktop's interface font (the note box, "确认", the
// alarm window's buttons, the menus), given the desktop's `interfaceFont` and the family the
// windows' labels name, `chineseFamily` (or the first of its substitutes that is installed).
//
// Where the font Qt draws the interface font with has the controls' Chinese, or no Chinese
// family is installed, it is the interface font itself. Otherwise (a desktop set up for another
// language) the Chinese family is named right after the interface font's family, so that Qt
// finds the Chinese there instead of in the fallback fonts it sorts from every installed font.
// Where that family is only a name for another font (fontconfig's "Sans Serif"), Qt would try
// the named Chinese family before the font the name stands for, which would then draw nothing:
// the name is left out.
QFont interfaceFontWithChinese(const QFont& interfaceFont, const QString& chineseFamily);
