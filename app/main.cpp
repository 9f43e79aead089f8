// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "app/exit_signals.h"
#include "app/interface_font.h"
#include "forms/deferred_icon_style.h"
#include "platform/clock.h"
#include "platform/system_services.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>

#include <cstdio>
#include <optional>

#ifndef TINDREL_VERSION
#error "TINDREL_VERSION must be defined as the program's version (cmake/Packaging.cmake does)"
#endif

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

// Messages on the terminal follow the desktop's language: Chinese where it is Chinese
// (LANGUAGE, LC_ALL, LC_MESSAGES or LANG zh_*), English otherwise.
bool chineseDesktop()
{
    const QStringList languages = QLocale::system().uiLanguages();
    return !languages.isEmpty() && languages.first().startsWith(u"zh");
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

QString helpText(const QString& program, bool chinese)
{
    if (chinese) {
        return QStringLiteral(
                   "用法：%1 [选项]\n"
                   "Tindrel：简单的桌面闹钟。选好时和分、写一句备注并按“确认”；到了那一分钟，\n"
                   "提示窗口打开，闪烁并响铃，直到按下“返回”或“退出”。\n"
                   "\n"
                   "选项：\n"
                   "  -h, --help     显示本帮助并退出\n"
                   "  -v, --version  显示版本并退出\n"
                   "\n"
                   "Qt 的标准选项（如 -platform、-display、-style）也可使用。\n")
            .arg(program);
    }
    return QStringLiteral("Usage: %1 [options]\n"
                          "Tindrel, a small desktop alarm clock. Pick an hour and a minute, type a "
                          "note and press\n"
                          "\"确认\"; at that minute the alarm window opens, flashing and beeping "
                          "until you press\n"
                          "\"返回\" (back) or \"退出\" (quit).\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     Show this help and exit\n"
                          "  -v, --version  Show the version and exit\n"
                          "\n"
                          "Qt's standard options (such as -platform, -display, -style) work too.\n")
        .arg(program);
}

QString versionText(bool chinese)
{
    const QString version = QStringLiteral(TINDREL_VERSION);
    if (chinese) {
        return QStringLiteral("Tindrel %1\n版权所有 © 2026 Morvane\n以 MIT 许可证发布。\n")
            .arg(version);
    }
    return QStringLiteral("Tindrel %1\nCopyright © 2026 Morvane\nReleased under the MIT License.\n")
        .arg(version);
}

// The argument an option name came from, as the user typed it ("--bogus", "-x", "-x=1").
QString asTyped(const QStringList& arguments, const QString& optionName)
{
    for (const QString& argument : arguments.sliced(1)) {
        const qsizetype dashes = argument.startsWith(u"--") ? 2 : argument.startsWith(u'-') ? 1 : 0;
        if (dashes > 0 && argument.sliced(dashes).section(u'=', 0, 0) == optionName)
            return argument;
    }
    return optionName;
}

// The program takes no arguments of its own but --help and --version, which work without a
// display. Qt's own options are accepted and left for QApplication: -platform, -display, and
// -session, which a session manager adds when it restores the desktop. Returns the exit code
// when the program should end here.
std::optional<int> handleCommandLine(int argc, char* argv[])
{
    if (argc < 2)
        return std::nullopt;

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString program = QFileInfo(arguments.first()).fileName();
    const bool chinese = chineseDesktop();

    QCommandLineParser parser;
    // Qt's options are single-dash words ("-platform xcb"), as are -h and -v here.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    const auto addQtOption = [&parser](const char* name, bool takesValue) {
        QCommandLineOption option(QString::fromLatin1(name));
        if (takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "display", "geometry", "title", "icon", "name",
          "style", "stylesheet", "qmljsdebugger"})
        addQtOption(name, true);
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        addQtOption(name, false);

    QString error;
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            error = chinese ? QStringLiteral("命令行有误：%1").arg(parser.errorText())
                            : parser.errorText();
        else
            error =
                (chinese ? QStringLiteral("未知选项“%1”") : QStringLiteral("unknown option '%1'"))
                    .arg(asTyped(arguments, unknown.first()));
    } else if (!parser.positionalArguments().isEmpty()) {
        error = (chinese ? QStringLiteral("多余的参数“%1”")
                         : QStringLiteral("unexpected argument '%1'"))
                    .arg(parser.positionalArguments().first());
    }
    if (!error.isEmpty()) {
        const QString hint =
            chinese ? QStringLiteral("%1：%2\n用“%1 --help”查看用法。\n")
                    : QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n");
        print(stderr, hint.arg(program, error));
        return 2;
    }
    if (parser.isSet(help)) {
        print(stdout, helpText(program, chinese));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, versionText(chinese));
        return 0;
    }
    return std::nullopt;
}

// On a Wayland session with XWayland, and no platform chosen by the user, the program runs
// through XWayland: there minimising reaches the notification area (Wayland tells a program
// nothing of its window being minimised) and the windows open where they are placed. Without
// XWayland, Qt goes on to the next platform in the list, Wayland itself.
void preferXWayland()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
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

// The windows' icon. Up to 64 pixels: enough for a title bar at twice the density. X11 takes
// every size in the window's icon property, so the larger pictures are left to the icon theme,
// where the desktop's launchers look. Each picture is read by Qt's own PNG reader: a reader left
// to find the format by itself (as QIcon::addFile leaves it) first loads every image-format
// plugin installed to ask whether it reads PNG.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/resources/tindrel-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    // From the first instant: a termination signal during start-up still ends the program
    // cleanly, with exit code 0.
    ExitSignals exitSignals;

    if (const std::optional<int> code = handleCommandLine(argc, argv))
        return *code;

    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "tindrel: no display to show its windows on; start it inside a desktop "
                     "session, or under a virtual one with: xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }

    preferXWayland();
    QApplication qtApp(argc, argv);
    // The class of the windows' WM_CLASS on X11, which the desktop entry's StartupWMClass
    // names, and the title of the notification-area item. Never an application display name:
    // Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Tindrel"));
    QApplication::setApplicationVersion(QStringLiteral(TINDREL_VERSION));
    // The one name the desktop knows the program by: its desktop entry
    // (io.github.morvane.Tindrel.desktop), AppStream id, icon name and Wayland app id.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.morvane.Tindrel"));
    // The main window may hide in the notification area while the alarm window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    substituteChineseFonts();
    // The controls without a font of their own find their Chinese in the labels' family.
    QApplication::setFont(
        interfaceFontWithChinese(QApplication::font(), QStringLiteral("微软雅黑")));
    // The desktop's style, reading the picture of the menu bar's seldom shown extension button
    // only when it is shown.
    QApplication::setStyle(new forms::DeferredIconStyle(QApplication::style()));

    QApplication::setWindowIcon(programIcon());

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
