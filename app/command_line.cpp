// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/command_line.h"

#include "tindrel_version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// The program's file name fills %1, so the usage line names the program as it was run, without its
// directory.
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
    // Both languages print the same version, the one the build defines as TINDREL_VERSION_STRING.
    const QString version = QStringLiteral(TINDREL_VERSION_STRING);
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
    // The first argument is the program itself and is skipped; handleCommandLine only gets here
    // with at least two arguments.
    for (const QString& argument : arguments.sliced(1)) {
        // The "--" test comes first because a double dash also starts with one dash, so "--x"
        // counts two dashes and "-x" one; an argument without a dash counts none and is passed
        // over.
        const qsizetype dashes = argument.startsWith(u"--") ? 2 : argument.startsWith(u'-') ? 1 : 0;
        // Only the part before any '=' is compared, so "--bogus=3" matches the name "bogus" and is
        // returned whole.
        if (dashes > 0 && argument.sliced(dashes).section(u'=', 0, 0) == optionName)
            return argument;
    }
    // When no argument matches, the bare name is returned, so the message still names the option.
    return optionName;
}

} // namespace

// Qt has no way to tell its options before QApplication exists, and --help and --version must
// work without a display, so the names are written here: those the documentation of the
// QGuiApplication and QApplication constructors lists (Qt 6.4), where the X11 ones (-display,
// -geometry, -title, -icon, -name, -nograb, -dograb, -sync) are taken by the xcb platform
// plugin. -session is what a session manager adds when it restores the desktop.
// test_command_line checks the rest against a real QApplication.
const QStringList& qtOptionsWithValue()
{
    // Built once, on the first call, and then shared by every parse and by the test that checks it
    // against Qt.
    static const QStringList names = {QStringLiteral("platform"),
                                      QStringLiteral("platformpluginpath"),
                                      QStringLiteral("platformtheme"),
                                      QStringLiteral("plugin"),
                                      QStringLiteral("qwindowgeometry"),
                                      QStringLiteral("qwindowicon"),
                                      QStringLiteral("qwindowtitle"),
                                      QStringLiteral("session"),
                                      QStringLiteral("style"),
                                      QStringLiteral("stylesheet"),
                                      QStringLiteral("qmljsdebugger"),
                                      QStringLiteral("display"),
                                      QStringLiteral("geometry"),
                                      QStringLiteral("title"),
                                      QStringLiteral("icon"),
                                      QStringLiteral("name")};
    return names;
}

const QStringList& qtFlagOptions()
{
    static const QStringList names = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"), QStringLiteral("dograb"),
                                      QStringLiteral("sync")};
    return names;
}

std::optional<CommandLineOutcome> handleCommandLine(const QStringList& arguments, bool chinese)
{
    // With only the program name there is nothing to parse, so the program goes on to its windows.
    if (arguments.size() < 2)
        return std::nullopt;
    const QString program = QFileInfo(arguments.first()).fileName();

    QCommandLineParser parser;
    // Qt's options are single-dash words ("-platform xcb"), as are -h and -v here.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // Value-taking options get a value name, so the parser takes the next argument as their value:
    // "-platform xcb" leaves no positional "xcb" behind to be reported.
    for (const bool takesValue : {true, false}) {
        for (const QString& name : takesValue ? qtOptionsWithValue() : qtFlagOptions()) {
            QCommandLineOption option(name);
            if (takesValue)
                option.setValueName(QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            // Qt's options are added only so that the parser accepts them instead of calling them
            // unknown; QApplication reads them later.
            parser.addOption(option);
        }
    }

    QString error;
    // A failed parse either names unknown options or carries another error, such as a value option
    // with nothing after it, which is reported in the parser's own words.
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
        // Only the first extra argument is named, even when there are several.
        error = (chinese ? QStringLiteral("多余的参数“%1”")
                         : QStringLiteral("unexpected argument '%1'"))
                    .arg(parser.positionalArguments().first());
    }
    // Errors come before --help and --version, so "-h --bogus" ends with code 2 and prints no
    // help.
    if (!error.isEmpty()) {
        // %1 appears twice, and arg(program, error) fills both places with the program name and %2
        // with the message.
        const QString hint =
            chinese ? QStringLiteral("%1：%2\n用“%1 --help”查看用法。\n")
                    : QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n");
        // Exit code 2 with the text on standard error alone; a request for help or the version
        // exits 0 on standard output.
        return CommandLineOutcome{2, {}, hint.arg(program, error)};
    }
    // Help comes before the version, so "-h -v" prints only the help.
    if (parser.isSet(help))
        return CommandLineOutcome{0, helpText(program, chinese), {}};
    if (parser.isSet(version))
        return CommandLineOutcome{0, versionText(chinese), {}};
    // Only Qt's options were given (for example "-platform xcb"), so the program runs and
    // QApplication takes them.
    return std::nullopt;
}

bool prefersChinese(const QStringList& uiLanguages)
{
    // Matches any first language starting with "zh", such as "zh", "zh-CN" or "zh_TW"; an empty
    // list means English.
    return !uiLanguages.isEmpty() && uiLanguages.first().startsWith(u"zh");
}
