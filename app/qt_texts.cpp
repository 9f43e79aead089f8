// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/qt_texts.h"

#include <QCoreApplication>
#include <QTranslator>

bool installChineseQtTexts(QTranslator& translator)
{
    // The && skips installing when the load fails, so a failed install also returns false.
    return translator.load(QStringLiteral(":/translations/qtbase_zh_CN.qm")) &&
           QCoreApplication::installTranslator(&translator);
}
