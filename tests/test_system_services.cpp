// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The platform services the program really uses: message boxes and starting programs.
// Apart from the other tests, since ending the program in those stops every later event loop.

#include "platform/system_launcher.h"
#include "platform/system_message_boxes.h"
#include "support/environment.h"
#include "support/widgets.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

class TestSystemServices : public QObject {
    Q_OBJECT

private slots:
    void systemMessageBoxIsModalPlainAndOkOnly();
    void systemMessageBoxOutlivedByItsWindow();
    void systemLauncherStartsOnlyWhatExists();
    void startedProgramGetsTheUsersEnvironment_data();
    void startedProgramGetsTheUsersEnvironment();
};

void TestSystemServices::systemMessageBoxIsModalPlainAndOkOnly()
{
    QWidget parent;
    parent.show();
    QString failure;
    const bool appeared = answerSystemMessageBox(
        parent, u"Kestrune"_qs, u"<i>Pellowen</i>"_qs, [&](QMessageBox& box) {
            if (box.windowTitle() != u"Kestrune" || box.text() != u"<i>Pellowen</i>" ||
                box.textFormat() != Qt::PlainText || box.icon() != QMessageBox::NoIcon ||
                box.standardButtons() != QMessageBox::Ok ||
                box.defaultButton() != box.button(QMessageBox::Ok) ||
                box.windowModality() != Qt::ApplicationModal)
                failure = u"the box is not as expected"_qs;
            // Wide enough for its title beside the title bar's buttons.
            else if (box.width() < box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120)
                failure = u"the box is too narrow for its title: %1 px"_qs.arg(box.width());
        });
    QVERIFY(appeared);
    QCOMPARE(failure, QString());
}

void TestSystemServices::systemMessageBoxOutlivedByItsWindow()
{
    QPointer<QWidget> parent = new QWidget;
    parent->show();
    QTimer poll;
    connect(&poll, &QTimer::timeout, parent, [&] {
        auto* box = parent->findChild<QMessageBox*>();
        if (!box || !box->isVisible())
            return;
        poll.stop();
        // The window goes while its box is open, as when the program ends meanwhile.
        parent->deleteLater();
    });
    poll.start(10);
    platform::SystemMessageBoxes boxes;
    boxes.show(parent, u"Kestrune"_qs, u"Pellowen"_qs, platform::MessageBoxes::Icon::None);
    QTRY_VERIFY(parent.isNull());
}

void TestSystemServices::systemLauncherStartsOnlyWhatExists()
{
#ifdef Q_OS_WIN
    const QString system = qEnvironmentVariable("SystemRoot") + u"\\system32\\"_qs;
    const QString shell = system + u"cmd.exe"_qs;
    const QString quickProgram = system + u"hostname.exe"_qs;
#else
    const QString shell = u"/bin/sh"_qs;
    const QString quickProgram = u"/bin/true"_qs;
#endif
    platform::SystemLauncher launcher;
    QVERIFY(launcher.exists(shell));
    QVERIFY(!launcher.exists(u"/nonexistent/calculator"_qs));
    QTemporaryFile notAProgram;
    QVERIFY(notAProgram.open());
    QVERIFY(!launcher.exists(notAProgram.fileName()));
    QVERIFY(!launcher.start(u"/nonexistent/calculator"_qs));
    QVERIFY(launcher.start(quickProgram));
}

void TestSystemServices::startedProgramGetsTheUsersEnvironment_data()
{
    QTest::addColumn<bool>("setByTheProgram"); // QT_QPA_PLATFORM, else by the user
    QTest::newRow("platform the program chose for itself") << true;
    QTest::newRow("platform the user chose") << false;
}

void TestSystemServices::startedProgramGetsTheUsersEnvironment()
{
#ifdef Q_OS_WIN
    QSKIP("Only on Linux and the like does the program set a variable for itself");
#else
    QFETCH(bool, setByTheProgram);

    // A program that writes down its environment, all at once.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString written = dir.filePath(u"environment"_qs);
    QFile script(dir.filePath(u"write-environment"_qs));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nenv -0 >'%1.part' && mv '%1.part' '%1'\n")
                     .arg(written)
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // At start-up: the platform is set, and the desktop's start-up notification id is there.
    const ScopedVariable platformVariable("QT_QPA_PLATFORM", u"xcb;wayland"_qs);
    const ScopedVariable startupId("DESKTOP_STARTUP_ID", u"tindrel-42_TIME1"_qs);
    platform::SystemLauncher launcher(setByTheProgram ? QStringList{u"QT_QPA_PLATFORM"_qs}
                                                      : QStringList());
    // Then, as the program runs: Qt takes the id for the first window, and the user's
    // environment goes on as it is.
    qunsetenv("DESKTOP_STARTUP_ID");
    const ScopedVariable later("TINDREL_TEST_NOTE", u"开会 at 07:30"_qs);

    QVERIFY(launcher.start(script.fileName()));
    QFile environment(written);
    QTRY_VERIFY_WITH_TIMEOUT(environment.exists(), 20000);
    QVERIFY(environment.open(QIODevice::ReadOnly));
    QMap<QString, QString> variables;
    for (const QByteArray& entry : environment.readAll().split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0)
            variables.insert(QString::fromUtf8(entry.left(equals)),
                             QString::fromUtf8(entry.mid(equals + 1)));
    }

    QCOMPARE(variables.value(u"TINDREL_TEST_NOTE"_qs), u"开会 at 07:30"_qs);
    QCOMPARE(variables.value(u"PATH"_qs), qEnvironmentVariable("PATH"));
    QVERIFY(!variables.contains(u"DESKTOP_STARTUP_ID"_qs));
    if (setByTheProgram)
        QVERIFY(!variables.contains(u"QT_QPA_PLATFORM"_qs));
    else
        QCOMPARE(variables.value(u"QT_QPA_PLATFORM"_qs), u"xcb;wayland"_qs);
#endif
}

QTEST_MAIN(TestSystemServices)
#include "test_system_services.moc"
