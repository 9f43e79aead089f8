// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// What Qt itself draws is in Simplified Chinese too, from the catalogue built into the program,
// whatever the language of the desktop the tests run on.

#include "app/qt_texts.h"
#include "platform/system_message_boxes.h"
#include "support/widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

class TestQtTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxButton();
    void textFieldMenus_data();
    void textFieldMenus();

private:
    QTranslator qtTexts_;
};

void TestQtTexts::initTestCase()
{
    QVERIFY(installChineseQtTexts(qtTexts_));
}

void TestQtTexts::messageBoxButton()
{
    QWidget parent;
    parent.show();
    QString button;
    QVERIFY(answerSystemMessageBox(parent, u"Kestrune"_qs, u"Pellowen"_qs, [&](QMessageBox& box) {
        button = box.button(QMessageBox::Ok)->text();
    }));
    QCOMPARE(button, u"确定"_qs);
}

// The menu a right click opens on the note box and the lists' text (line edits) and on the
// alarm window's text (a plain-text box).
void TestQtTexts::textFieldMenus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line edit") << u"line"_qs;
    QTest::newRow("plain-text box") << u"plain"_qs;
}

void TestQtTexts::textFieldMenus()
{
    QFETCH(QString, kind);

    QLineEdit line(u"开会"_qs);
    QPlainTextEdit plain(u"时间到！"_qs);
    const std::unique_ptr<QMenu> menu(kind == u"line" ? line.createStandardContextMenu()
                                                      : plain.createStandardContextMenu());
    QStringList shown;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            shown.append(action->text().section(u'\t', 0, 0)); // without the shortcut
    }
    QCOMPARE(shown, (QStringList{u"撤消(&U)"_qs, u"重做(&R)"_qs, u"剪切(&T)"_qs, u"复制(&C)"_qs,
                                 u"粘贴(&P)"_qs, u"删除"_qs, u"全选"_qs}));
}

QTEST_MAIN(TestQtTexts)
#include "test_qt_texts.moc"
