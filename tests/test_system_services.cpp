// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The platform services the program really uses: message boxes and starting programs.
// Apart from the other tests, since ending the program in those stops every later event loop.

#include "platform/system_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

class TestSystemServices : public QObject {
    Q_OBJECT

private slots:
    void systemMessageBoxIsModalPlainAndOkOnly();
    void systemMessageBoxOutlivedByItsWindow();
    void systemLauncherStartsOnlyWhatExists();
};

void TestSystemServices::systemMessageBoxIsModalPlainAndOkOnly()
{
    QWidget parent;
    parent.show();
    QString failure = u"no message box appeared"_qs;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &parent, [&] {
        auto* box = parent.findChild<QMessageBox*>();
        if (!box || !box->isVisible())
            return;
        poll.stop();
        if (box->windowTitle() != u"Kestrune" || box->text() != u"<i>Pellowen</i>" ||
            box->textFormat() != Qt::PlainText || box->icon() != QMessageBox::NoIcon ||
            box->standardButtons() != QMessageBox::Ok ||
            box->defaultButton() != box->button(QMessageBox::Ok) ||
            box->windowModality() != Qt::ApplicationModal)
            failure = u"the box is not as expected"_qs;
        // Wide enough for its title beside the title bar's buttons.
        else if (box->width() < box->fontMetrics().horizontalAdvance(box->windowTitle()) + 120)
            failure = u"the box is too narrow for its title: %1 px"_qs.arg(box->width());
        else
            failure.clear();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    platform::SystemMessageBoxes boxes;
    boxes.show(&parent, u"Kestrune"_qs, u"<i>Pellowen</i>"_qs, platform::MessageBoxes::Icon::None);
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
    QVERIFY(!launcher.startMinimised(u"/nonexistent/calculator"_qs));
    QVERIFY(launcher.startMinimised(quickProgram));
}

QTEST_MAIN(TestSystemServices)
#include "test_system_services.moc"
