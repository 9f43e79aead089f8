// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

// What the program tells and asks the X server itself, where Qt does not: on other platforms
// these do nothing.

class QWidget;

namespace platform::x11 {

// Makes the window manager give a hidden top-level window the window's own state, minimised or
// normal, when it is shown next. Window managers take that state from the window's WM_HINTS,
// where Qt leaves whatever it wrote the last time it changed the state itself (a window
// restored from the notification area would come back on screen, not minimised).
void presetStateForShowing(QWidget& window);

} // namespace platform::x11
