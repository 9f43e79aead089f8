// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "main_window/calculator.h"

#include <QDir>
#include <QStringList>

namespace {

// By name, in order of preference.
const char* const kCalculators[] = {"gnome-calculator", "kcalc",     "galculator",
                                    "qalculate-gtk",    "mate-calc", "xcalc"};
// The same desktops' calculators as Flatpak apps, in the same order.
const char* const kFlatpakCalculators[] = {"org.gnome.Calculator", "org.kde.kcalc",
                                           "io.github.Qalculate"};

} // namespace

QString findCalculator(const QString& searchPath, const QString& home,
                       const std::function<bool(const QString&)>& isProgram)
{
    // A relative folder would depend on the folder the program was started from.
    QStringList folders;
    for (const QString& folder : searchPath.split(u':', Qt::SkipEmptyParts)) {
        if (folder.startsWith(u'/'))
            folders.append(folder);
    }
    for (const char* name : kCalculators) {
        for (const QString& folder : folders) {
            const QString program = QDir::cleanPath(folder + u'/' + QLatin1String(name));
            if (isProgram(program))
                return program;
        }
    }

    // Flatpak runs an app installed for the user before one installed for everybody.
    QStringList exports;
    if (home.startsWith(u'/'))
        exports.append(home + QStringLiteral("/.local/share/flatpak/exports/bin"));
    exports.append(QStringLiteral("/var/lib/flatpak/exports/bin"));
    for (const char* app : kFlatpakCalculators) {
        for (const QString& folder : exports) {
            const QString program = QDir::cleanPath(folder + u'/' + QLatin1String(app));
            if (isProgram(program))
                return program;
        }
    }
    return {};
}
