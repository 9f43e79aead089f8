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
    // Starts the program by its absolute path, minimised and active, without a shell.
    // False when it could not be started.
    virtual bool startMinimised(const QString& program) = 0;
};

} // namespace platform
