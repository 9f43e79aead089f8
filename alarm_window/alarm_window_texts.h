// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// The alarm window's texts that no control of its definition carries. (What a control shows by
// design is in alarm_window.ui.)

// What the alarm text starts with once the window has loaded, the note following it at once.
// (The design text of the alarm text is this with a line break.)
inline const QString kAlarmTextPrefix = QStringLiteral("时间到！");
