// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/program_launcher.h"

#include <QStringList>

namespace platform {

// Started programs get the user's environment: the program's own as it is when they start,
// without the variables the program set for itself at start-up.
class SystemLauncher final : public ProgramLauncher {
public:
    explicit SystemLauncher(const QStringList& variablesSetForItself = {});
    bool exists(const QString& program) const override;
    bool start(const QString& program) override;

private:
    QStringList variablesSetForItself_;
};

} // namespace platform
