// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

class QTranslator;

// Qt's own texts (the buttons of message boxes, the menus of text fields and lists) in
// Simplified Chinese like the rest of the windows, whatever the desktop's language: Qt's own
// catalogue, built into the program. The translator must outlive the windows. False when the
// catalogue could not be loaded; Qt's texts then stay in English.
bool installChineseQtTexts(QTranslator& translator);
