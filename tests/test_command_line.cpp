// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/command_line.h"
#include "tindrel_version.h"

#include <QApplication>
#include <QTest>

#include <vector>

namespace {

// The arguments of a run, as the program's main() would get them.
QStringList run(const QString& line)
{
    // The program path comes first, then the line split on spaces. SkipEmptyParts makes an empty
    // line give no arguments at all.
    return QStringList{QStringLiteral("/usr/bin/tindrel")} + line.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void qtOptionsAreQts();
    void chineseWhereTheDesktopIs_data();
    void chineseWhereTheDesktopIs();
};

// Here `chinese` picks the language of the messages. `endsHere` means handleCommandLine returns an
// outcome and the program stops with it; no outcome means it goes on to open its windows.
void TestCommandLine::outcome_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("endsHere");
    QTest::addColumn<int>("exitCode");
    // What standard output and standard error start with (empty: nothing written there).
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString none;
    QTest::newRow("nothing") << "" << false << false << 0 << none << none;
    // Qt's own options, with or without a value, give no outcome and pass on to the application.
    QTest::newRow("Qt's options go on to the windows")
        << "-platform xcb -style fusion -session abc -reverse -display :1" << false << false << 0
        << none << none;
    QTest::newRow("a Qt option with its value after =")
        << "--platform=offscreen" << false << false << 0 << none << none;
    QTest::newRow("--version") << "--version" << false << true << 0
                               << "Tindrel " TINDREL_VERSION_STRING "\nCopyright © 2026 Morvane\n"
                               << none;
    QTest::newRow("-v in Chinese")
        << "-v" << true << true << 0
        << "Tindrel " TINDREL_VERSION_STRING "\n版权所有 © 2026 Morvane\n"
        << none;
    QTest::newRow("--help") << "--help" << false << true << 0 << "Usage: tindrel [options]\n"
                            << none;
    QTest::newRow("-h in Chinese") << "-h" << true << true << 0 << "用法：tindrel [选项]\n" << none;
    QTest::newRow("--help beside a Qt option")
        << "-platform xcb --help" << false << true << 0 << "Usage: tindrel" << none;
    QTest::newRow("an unknown option, as typed")
        << "--bogus" << false << true << 2 << none
        << "tindrel: unknown option '--bogus'\nTry 'tindrel --help' for more information.\n";
    QTest::newRow("an unknown option with a value, in Chinese")
        << "-x=1" << true << true << 2 << none
        << "tindrel：未知选项“-x=1”\n用“tindrel --help”查看用法。\n";
    // An unknown option takes precedence over --help: the exit code is 2 and nothing goes to
    // standard output.
    QTest::newRow("an unknown option wins over --help")
        << "--help --bogus" << false << true << 2 << none << "tindrel: unknown option '--bogus'";
    QTest::newRow("an argument") << "7:30" << false << true << 2 << none
                                 << "tindrel: unexpected argument '7:30'\n";
    QTest::newRow("an argument, in Chinese")
        << "闹钟" << true << true << 2 << none << "tindrel：多余的参数“闹钟”\n";
    // A Qt option that needs a value but has none is a usage error with exit code 2.
    QTest::newRow("a Qt option without its value")
        << "-platform" << false << true << 2 << none << "tindrel: Missing value after '-platform'.";
    QTest::newRow("a Qt option without its value, in Chinese")
        << "-style" << true << true << 2 << none << "tindrel：命令行有误：";
}

void TestCommandLine::outcome()
{
    QFETCH(QString, line);
    QFETCH(bool, chinese);
    QFETCH(bool, endsHere);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // An empty optional means the command line lets the program go on.
    const std::optional<CommandLineOutcome> outcome = handleCommandLine(run(line), chinese);
    QCOMPARE(outcome.has_value(), endsHere);
    if (!outcome)
        return;
    QCOMPARE(outcome->exitCode, exitCode);
    // An empty expectation means nothing at all may be written to that stream, not merely any
    // prefix.
    if (out.isEmpty())
        QVERIFY2(outcome->standardOutput.isEmpty(), qPrintable(outcome->standardOutput));
    else
        QVERIFY2(outcome->standardOutput.startsWith(out), qPrintable(outcome->standardOutput));
    if (err.isEmpty())
        QVERIFY2(outcome->standardError.isEmpty(), qPrintable(outcome->standardError));
    else
        QVERIFY2(outcome->standardError.startsWith(err), qPrintable(outcome->standardError));
}

// What a real QApplication leaves of the Qt options the command line lets through: the X11 ones,
// which the xcb platform plugin takes and this test's offscreen platform does not. main() below
// made the application from all of them.
QStringList x11OptionsGiven;

void TestCommandLine::qtOptionsAreQts()
{
    // QApplication under the offscreen platform took every Qt option it knows. What is left after
    // the program path must be exactly the X11 ones.
    QCOMPARE(QCoreApplication::arguments().mid(1), x11OptionsGiven);
}

void TestCommandLine::chineseWhereTheDesktopIs_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("zh-CN") << QStringList{QStringLiteral("zh-CN"), QStringLiteral("en")} << true;
    QTest::newRow("zh-TW") << QStringList{QStringLiteral("zh-TW")} << true;
    QTest::newRow("English first")
        << QStringList{QStringLiteral("en-GB"), QStringLiteral("zh-CN")} << false;
    QTest::newRow("none") << QStringList{} << false;
}

void TestCommandLine::chineseWhereTheDesktopIs()
{
    QFETCH(QStringList, languages);
    QFETCH(bool, chinese);
    QCOMPARE(prefersChinese(languages), chinese);
}

// The application is made from every Qt option the command line lets through, so that
// qtOptionsAreQts() sees what Qt itself leaves of them.
int main(int argc, char* argv[])
{
    // Names of options that only the xcb platform plugin takes, so the offscreen application
    // leaves them in its arguments.
    const QStringList x11Only = {QStringLiteral("display"), QStringLiteral("geometry"),
                                 QStringLiteral("title"),   QStringLiteral("icon"),
                                 QStringLiteral("name"),    QStringLiteral("nograb"),
                                 QStringLiteral("dograb"),  QStringLiteral("sync")};
    // The offscreen platform is given first. "platform" is skipped in the loop below so it appears
    // only once.
    QStringList arguments = {QString::fromLocal8Bit(argv[0]), QStringLiteral("-platform"),
                             QStringLiteral("offscreen")};
    const auto give = [&](const QStringList& option) {
        arguments += option;
        // sliced(1) drops the leading '-', so "-display" matches "display". The
        // "-qmljsdebugger=port:0" form matches no name here.
        if (x11Only.contains(option.first().sliced(1)))
            x11OptionsGiven += option;
    };
    for (const QString& name : qtOptionsWithValue()) {
        if (name == u"platform")
            continue;
        if (name == u"qmljsdebugger")
            give({QStringLiteral("-qmljsdebugger=port:0")}); // its value only after '='
        else
            give({u'-' + name, name == u"style" ? QStringLiteral("fusion") : QStringLiteral("x")});
    }
    for (const QString& name : qtFlagOptions())
        give({u'-' + name});

    // QApplication needs argc and argv to stay valid for its whole lifetime, so the 8-bit copies
    // live here until main() returns.
    std::vector<QByteArray> storage;
    for (const QString& argument : std::as_const(arguments))
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> args;
    for (QByteArray& argument : storage)
        args.push_back(argument.data());
    // The count leaves out the null pointer pushed next, which ends the array as argv does.
    int appArgc = int(args.size());
    args.push_back(nullptr);
    QApplication app(appArgc, args.data());
    // Qt Test gets the test's own arguments, not the ones given to the application.
    QStringList testArguments;
    // The test run gets the real command line, not the options made up above.
    for (int i = 0; i < argc; ++i)
        testArguments += QString::fromLocal8Bit(argv[i]);
    TestCommandLine test;
    return QTest::qExec(&test, testArguments);
}

#include "test_command_line.moc"
