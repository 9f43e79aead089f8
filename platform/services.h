// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QObject;
class QWidget;

namespace platform {

class Clock;
class TrayIcon;

// Uniform single-precision numbers in [0, 1) from one generator.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// The system beep. Neither call waits for anything outside the program.
class Bell {
public:
    virtual ~Bell() = default;
    // Gets ready to ring on time: called when ringing is about to start.
    virtual void prepare() = 0;
    // One beep, at once.
    virtual void ring() = 0;
};

// Starts other programs without waiting for them.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual bool exists(const QString& program) const = 0;
    // Starts the program by its absolute path, minimised and active, without a shell.
    // False when it could not be started.
    virtual bool startMinimised(const QString& program) = 0;
};

// Application-modal message boxes with a single OK button.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    enum class Icon { None, Warning };
    // Returns when the user has closed the box.
    virtual void show(QWidget* parent, const QString& title, const QString& text, Icon icon) = 0;
};

// Makes notification-area icons.
class TrayHost {
public:
    virtual ~TrayHost() = default;
    virtual TrayIcon* createIcon(QObject* parent) = 0;
};

// What the windows need of the platform, passed in so that tests can stand in for each.
struct Services {
    Clock& clock;
    RandomSource& random;
    Bell& bell;
    ProgramLauncher& launcher;
    MessageBoxes& messages;
    TrayHost& tray;
};

} // namespace platform
