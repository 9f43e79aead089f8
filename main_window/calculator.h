// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>

// The desktop's calculator on Linux and the like, as an absolute path; empty when none is
// installed. Each calculator in order of preference is looked for by name in the folders of
// `searchPath` (a PATH value: folders separated by ':', relative ones and empty ones skipped),
// then among the commands Flatpak exports for the apps installed for the user (under `home`)
// and for the whole system. `isProgram` tells whether a path is an executable file.
QString findCalculator(const QString& searchPath, const QString& home,
                       const std::function<bool(const QString&)>& isProgram);
