// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for before any window opens. The program takes no arguments of its
// own but --help and --version, which need no display; Qt's own options are left for
// QApplication.
struct CommandLineOutcome {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// `arguments` as the program got them, its own name first. Returns what to print and the exit
// code when the program should end here, nothing when it should go on to its windows. Messages
// are in Chinese when `chinese`, else in English.
std::optional<CommandLineOutcome> handleCommandLine(const QStringList& arguments, bool chinese);

// Whether terminal messages should be in Chinese: the desktop's first language (LANGUAGE,
// LC_ALL, LC_MESSAGES or LANG) is a Chinese one.
bool prefersChinese(const QStringList& uiLanguages);

// Qt's own options that take a value and those that do not, as QGuiApplication and
// QApplication take them. Exposed so that a test can check the list against Qt itself.
const QStringList& qtOptionsWithValue();
const QStringList& qtFlagOptions();
