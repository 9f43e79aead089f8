// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/appearance.h"
#include "app/command_line.h"
#include "app/exit_signals.h"
#include "app/program.h"
#include "app/qt_texts.h"
#include "platform/mersenne_random.h"
#include "platform/services.h"
#include "platform/system_bell.h"
#include "platform/system_clock.h"
#include "platform/system_launcher.h"
#include "platform/system_message_boxes.h"
#include "platform/system_tray.h"
#include "tindrel_version.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

bool hasDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

void print(std::FILE* stream, const QString& text)
{
    if (text.isEmpty())
        return;
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

// On a Wayland session with XWayland, and no platform chosen by the user, the program runs
// through XWayland: there minimising reaches the notification area (Wayland tells a program
// nothing of its window being minimised) and the windows open where they are placed. Without
// XWayland, Qt goes on to the next platform in the list, Wayland itself. True when it set
// QT_QPA_PLATFORM, which is then the program's alone.
bool preferXWayland()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"))
        return qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // From the first instant: a termination signal during start-up still ends the program
    // cleanly, with exit code 0.
    ExitSignals exitSignals;

    if (argc > 1) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        if (const auto outcome =
                handleCommandLine(arguments, prefersChinese(QLocale::system().uiLanguages()))) {
            print(stdout, outcome->standardOutput);
            print(stderr, outcome->standardError);
            return outcome->exitCode;
        }
    }

    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "tindrel: no display to show its windows on; start it inside a desktop "
                     "session, or under a virtual one with: xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }

    const bool choseXWayland = preferXWayland();
    QApplication application(argc, argv);
    QTranslator qtTexts;
    installChineseQtTexts(qtTexts);
    // The class of the windows' WM_CLASS on X11, which the desktop entry's StartupWMClass
    // names, and the title of the notification-area item. Never an application display name:
    // Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Tindrel"));
    QApplication::setApplicationVersion(QStringLiteral(TINDREL_VERSION_STRING));
    // The one name the desktop knows the program by: its desktop entry
    // (io.github.morvane.Tindrel.desktop), AppStream id, icon name and Wayland app id.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.morvane.Tindrel"));
    // The main window may hide in the notification area while the alarm window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    setUpAppearance();

    platform::SystemClock clock;
    platform::MersenneRandom random;
    platform::SystemBell bell;
    // The programs it starts (the calculator) run on the desktop's own choice of platform.
    platform::SystemLauncher launcher(choseXWayland ? QStringList{QStringLiteral("QT_QPA_PLATFORM")}
                                                    : QStringList());
    platform::SystemMessageBoxes messages;
    platform::SystemTrayHost tray;
    Program program({clock, random, bell, launcher, messages, tray});
    exitSignals.deliverTo(&application, [&program] { program.end(); });

    program.start();
    if (program.hasEnded()) {
        // Ended while the main window loaded: the windows it unloaded go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    }
    return QApplication::exec();
}
