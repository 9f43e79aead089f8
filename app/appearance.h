// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

// Gives the application what its windows look like beyond their definitions: the Chinese fonts
// they name, found on any desktop; the interface font with Chinese; the desktop's style; the
// program's icon. Call once the QApplication exists, before the first window.
void setUpAppearance();
