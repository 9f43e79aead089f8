// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// The main window's texts that no control of its definition carries. (What a control shows by
// design, its caption included where a handler writes it again as a prefix, is in
// main_window.ui.)

// The program's own title, which message boxes show where a window would show its title.
inline const QString kProgramTitle = QStringLiteral("Kestrune");

// What "关于作者(&D)" says.
inline const QString kAboutText = QStringLiteral("Pellowen");

// What "计算器" says when there is no calculator to start, and in front of the path of one that
// would not start.
inline const QString kNoCalculatorText = QStringLiteral("找不到计算器程序。");
inline const QString kCalculatorFailedPrefix = QStringLiteral("无法启动计算器：");

// The mark that follows what the user typed for the alarm when it makes no time of day.
inline const QString kInvalidTimeMark = QStringLiteral("（无效时间）");
