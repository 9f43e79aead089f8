// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

class QString;

namespace platform {

// Starts other programs without waiting for them.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual bool exists(const QString& program) const = 0;
    // Starts the program by its absolute path, without a shell. On Windows its window starts
    // minimised and active; elsewhere it opens as the desktop opens any program (X11 has no
    // portable way to ask another program to start minimised). False when it could not be
    // started.
    virtual bool start(const QString& program) = 0;
};

} // namespace platform
