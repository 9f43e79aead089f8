// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/system_launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace platform {

SystemLauncher::SystemLauncher(const QStringList& variablesSetForItself)
    : variablesSetForItself_(variablesSetForItself)
{
}

bool SystemLauncher::exists(const QString& program) const
{
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable();
}

bool SystemLauncher::start(const QString& program)
{
    QProcess process;
    process.setProgram(program);
    // Read now, not kept from start-up: Qt has taken out what was meant for this program alone,
    // such as the desktop's start-up notification id.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : variablesSetForItself_)
        environment.remove(name);
    process.setProcessEnvironment(environment);
#ifdef Q_OS_WIN
    // Minimised and active. (X11 has no portable way to ask another program for that.)
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#endif
    return process.startDetached();
}

} // namespace platform
