// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

// The two windows' definitions: each window loads from its own, reading every value in it, and a
// value removed, misspelt or of another type stops it loading with a DesignError. The alarm
// window is loaded only when an alarm comes up, so this is where a fault in its definition shows
// before then.

#include "alarm_window/alarm_window.h"
#include "forms/yields.h"
#include "main_window/main_window.h"
#include "support/fakes.h"
#include "ui_alarm_window.h"
#include "ui_main_window.h"

#include <QTest>

#include <memory>
#include <utility>

namespace {

enum class Window { Main, Alarm };
// What a row does to one value of a definition once its designer file has set it up.
enum class Change { None, Remove, Misspell, Retype };

// A window's extra design values: the window's own (objectName empty) and its controls'.
struct Value {
    QString holder;
    QByteArray name;
};

QObject* holderOf(forms::Form& form, const QString& holder)
{
    return holder.isEmpty() ? &form : form.findChild<QWidget*>(holder);
}

void change(forms::Form& form, const Value& value, Change how)
{
    QObject* holder = holderOf(form, value.holder);
    QVERIFY(holder);
    const QVariant designed = holder->property(value.name);
    QVERIFY(designed.isValid());
    switch (how) {
    case Change::None:
        break;
    case Change::Remove:
        holder->setProperty(value.name, QVariant());
        break;
    case Change::Misspell:
        // A letter left out.
        holder->setProperty(value.name, QVariant());
        holder->setProperty(value.name.chopped(1), designed);
        break;
    case Change::Retype:
        // No design value is a truth value.
        holder->setProperty(value.name, true);
        break;
    }
}

// Sets a bare form up from the window's designer file, changes one value and applies the
// definition as the window does when it loads.
void load(Window window, const Value& value, Change how)
{
    forms::Form form;
    if (window == Window::Main) {
        Ui::MainWindow ui;
        ui.setupUi(&form);
        change(form, value, how);
        applyMainWindowDefinition(form, ui);
    } else {
        Ui::AlarmWindow ui;
        ui.setupUi(&form);
        change(form, value, how);
        form.applyDefinition();
    }
}

// Every extra design value the window's designer file sets.
QList<Value> designValues(Window window)
{
    forms::Form form;
    if (window == Window::Main)
        Ui::MainWindow().setupUi(&form);
    else
        Ui::AlarmWindow().setupUi(&form);
    QList<Value> values;
    const auto collect = [&values](const QObject& holder, const QString& name) {
        for (const QByteArray& value : holder.dynamicPropertyNames())
            if (!value.startsWith("_q_"))
                values.append({name, value});
    };
    collect(form, QString());
    for (const QWidget* control : form.findChildren<QWidget*>())
        collect(*control, control->objectName());
    return values;
}

// Stands in for the program around the windows; nothing here is asked of it while they load.
class QuietHost final : public MainWindowHost, public AlarmWindowHost {
public:
    void showAlarmWindow() override {}
    void endProgram() override {}
    QString alarmNote() const override { return {}; }
    void stopAlarmCheck() override {}
    void unloadAlarmWindow() override {}
    void showMainWindow() override {}
};

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Change)

class TestWindowDefinitions : public QObject {
    Q_OBJECT

private slots:
    void bothWindowsLoadFromTheirDefinitions();
    void everyValueIsReadAndChecked_data();
    void everyValueIsReadAndChecked();
};

void TestWindowDefinitions::bothWindowsLoadFromTheirDefinitions()
{
    FakeClock clock(QDateTime(QDate(2026, 12, 13), QTime(7, 29, 55)));
    FakeTrayHost tray;
    FakeLauncher launcher;
    RecordingMessageBoxes messages;
    ScriptedRandom random;
    CountingBell bell;
    QuietHost host;
    forms::Yields yields;
    QVERIFY_THROWS_NO_EXCEPTION(
        std::make_unique<MainWindow>(host, yields, clock, tray, launcher, messages));
    QVERIFY_THROWS_NO_EXCEPTION(std::make_unique<AlarmWindow>(host, clock, random, bell));
}

void TestWindowDefinitions::everyValueIsReadAndChecked_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("loads");
    for (const auto& [window, title] :
         {std::pair(Window::Main, "main window"), std::pair(Window::Alarm, "alarm window")}) {
        const QList<Value> values = designValues(window);
        QVERIFY(!values.isEmpty());
        // A value left as designed: the window takes every one.
        QTest::addRow("%s as designed", title)
            << window << values.first().holder << values.first().name << Change::None << true;
        for (const Value& value : values) {
            const QByteArray where =
                value.holder.isEmpty() ? value.name : value.holder.toLatin1() + '.' + value.name;
            // A control's values are its own choice (one without pointSizeF keeps the font
            // size of its designer file); a window's are all needed.
            if (value.holder.isEmpty())
                QTest::addRow("%s: %s removed", title, where.constData())
                    << window << value.holder << value.name << Change::Remove << false;
            QTest::addRow("%s: %s misspelt", title, where.constData())
                << window << value.holder << value.name << Change::Misspell << false;
            QTest::addRow("%s: %s of another type", title, where.constData())
                << window << value.holder << value.name << Change::Retype << false;
        }
    }
}

void TestWindowDefinitions::everyValueIsReadAndChecked()
{
    QFETCH(Window, window);
    QFETCH(QString, holder);
    QFETCH(QByteArray, name);
    QFETCH(Change, change);
    QFETCH(bool, loads);
    if (loads)
        QVERIFY_THROWS_NO_EXCEPTION(load(window, {holder, name}, change));
    else
        QVERIFY_THROWS_EXCEPTION(forms::DesignError, load(window, {holder, name}, change));
}

QTEST_MAIN(TestWindowDefinitions)
#include "test_window_definitions.moc"
