// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

namespace forms {

// Lets screen readers announce an editable drop-down list by its accessible name, with its
// text as its value. (Qt's own interface for a list on Linux gives its text as its name, so a
// reader hears "00" for both the hour and the minute.) Lists without an accessible name keep
// Qt's interface. Installed once; later calls do nothing.
void nameListsForScreenReaders();

} // namespace forms
