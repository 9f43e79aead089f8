#include "app/application.h"
#include "app/exit_signals.h"
#include "platform/clock.h"
#include "platform/system_services.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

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

// The windows name the fonts of a Chinese Windows desktop; elsewhere use a CJK font that exists.
void substituteChineseFonts()
{
    const QStringList sans = {
        QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC")};
    const QStringList serif = {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                               QStringLiteral("AR PL UMing CN"),
                               QStringLiteral("WenQuanYi Micro Hei")};
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), sans);
    QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
}

} // namespace

int main(int argc, char* argv[])
{
    // From the first instant: a termination signal during start-up still ends the program
    // cleanly, with exit code 0.
    ExitSignals exitSignals;

    if (!hasDisplay()) {
        std::fputs("tindrel: no display to show its windows on; start it inside a desktop "
                   "session, or under a virtual one with: xvfb-run -a build/tindrel\n",
                   stderr);
        return 1;
    }

    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tindrel"));
    // The main window may hide in the notification area while the alarm window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    substituteChineseFonts();

    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/resources/tindrel-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    platform::SystemClock clock;
    platform::MersenneRandom random;
    platform::SystemBell bell;
    platform::SystemLauncher launcher;
    platform::SystemMessageBoxes messages;
    platform::SystemTrayHost tray;
    Application app({clock, random, bell, launcher, messages, tray});
    exitSignals.deliverTo(&qtApp, [&app] { app.end(); });

    app.start();
    if (app.hasEnded()) {
        // Ended while the main window loaded: the windows it unloaded go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    }
    return QApplication::exec();
}
