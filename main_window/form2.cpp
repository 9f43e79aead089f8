/*
 * The main window's behaviour: the constructor builds the controls from the definition, then
 * connects the tray icon, the Enter shortcuts, both timers and the menu actions to their handlers.
 * Loading fills the hour and minute lists and starts the clock timer. "确认" shows the chosen time
 * and starts the alarm timer, whose ticks compare the clock with the lists and show the alarm
 * window on a match. Minimising hides the window into the notification area when there is one, and
 * the tray icon's notification restores it.
 */
#include "main_window/form2.h"

#include "app/application.h"
#include "forms/clock.h"
#include "forms/controls.h"
#include "forms/events.h"
#include "forms/services.h"
#include "forms/tray_icon.h"
#include "main_window/alarm_time.h"
#include "ui_form2.h"

#include <QLocale>
#include <QShortcut>

namespace {

// Where the desktop's calculator may be, in order of preference.
QStringList calculatorCandidates()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("C:\\WINDOWS\\system32\\calc.exe")};
#else
    return {QStringLiteral("/usr/bin/gnome-calculator"), QStringLiteral("/usr/bin/kcalc"),
            QStringLiteral("/usr/bin/galculator"),       QStringLiteral("/usr/bin/qalculate-gtk"),
            QStringLiteral("/usr/bin/mate-calc"),        QStringLiteral("/usr/bin/xcalc")};
#endif
}

} // namespace

Form2::Form2(Application& app)
    : Timer1(app.services().clock, this)
    , Timer2(app.services().clock, this)
    , app_(app)
    , ui(std::make_unique<Ui::Form2>())
    , cSysTray1(app.services().tray.createIcon(this))
    , dateTimeFormat_(dateTimeFormatWithSeconds(QLocale()))
{
    ui->setupUi(this);
    applyDefinition();

    // The icon path and tooltip are read from properties on the window itself, so they must
    // already be set once the definition has been applied.
    cSysTray1->setIcon(QIcon(property("trayIcon").toString()));
    cSysTray1->setToolTip(property("trayToolTip").toString());
    auto* trayMenu = new QMenu(this);
    trayMenu->addActions({ui->Q, ui->C1, ui->B1});
    cSysTray1->setContextMenu(trayMenu);

    // "确认" is the window's default button: Enter anywhere in the window presses it.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, ui->Command1, &QPushButton::click);
    }
    ui->Command1->setFocus();

    connect(&Timer1, &forms::Timer::tick, this, &Form2::timer1Tick);
    connect(&Timer2, &forms::Timer::tick, this, &Form2::timer2Tick);
    connect(ui->Command1, &QPushButton::clicked, this, &Form2::command1Click);
    connect(cSysTray1, &forms::TrayIcon::notified, this, &Form2::cSysTray1Notify);
    connect(ui->Q, &QAction::triggered, this, &Form2::qClick);
    connect(ui->C1, &QAction::triggered, this, &Form2::c1Click);
    connect(ui->B1, &QAction::triggered, this, &Form2::b1Click);
}

Form2::~Form2() = default;

const QLineEdit& Form2::Text1() const
{
    return *ui->Text1;
}

void Form2::formLoad()
{
    // Let queued events run between items, so the desktop stays responsive while the lists fill.
    for (int hour = 0; hour <= 23; ++hour) {
        forms::doEvents();
        forms::appendItem(*ui->Combo1, QString::number(hour));
    }
    for (int minute = 0; minute <= 59; ++minute) {
        forms::doEvents();
        forms::appendItem(*ui->Combo2, QString::number(minute));
    }
    // A new timer is already enabled but quiet at interval 0; 1000 ms is a whole second, so ticks
    // are aligned to just after each wall-clock second turns.
    Timer1.setEnabled(true);
    Timer1.setInterval(1000);
}

void Form2::timer1Tick()
{
    ui->Label5->setText(QStringLiteral("当前时间：") +
                        app_.services().clock.now().toString(dateTimeFormat_));
}

void Form2::command1Click()
{
    ui->Label6->setText(QStringLiteral("您设置的闹钟时间为：") +
                        alarmTimeCaption(ui->Combo1->currentText(), ui->Combo2->currentText()));
    // Pressing "确认" again sets the same values, so the running check is not restarted.
    Timer2.setEnabled(true);
    Timer2.setInterval(1000);
}

void Form2::timer2Tick()
{
    ck();
}

void Form2::ck()
{
    const QTime now = app_.services().clock.now().time();
    const auto a = wholeNumberFromText(ui->Combo1->currentText());
    const auto b = wholeNumberFromText(ui->Combo2->currentText());
    // Only hour and minute are compared, so every tick during the matching minute asks again; for
    // the lists "7" and "05" that is 07:05:00 to 07:05:59. A list text that is not a whole number
    // never matches.
    if (a && b && *b == now.minute() && *a == now.hour())
        app_.form3().makeVisible();
}

void Form2::formResize()
{
    // Without a notification area a hidden window could never come back: stay on the taskbar.
    if (isMinimized() && cSysTray1->isAvailable()) {
        cSysTray1->setInTray(true);
        setVisible(false);
    }
}

void Form2::cSysTray1Notify()
{
    // Clearing the minimised state first makes the window come back at its normal size instead of
    // showing it still minimised.
    setWindowState(Qt::WindowNoState);
    setVisible(true);
    cSysTray1->setInTray(false);
    activateWindow();
    raise();
}

void Form2::qClick()
{
    app_.end();
}

void Form2::c1Click()
{
    forms::ProgramLauncher& launcher = app_.services().launcher;
    // The first candidate that exists is the only one started; if it fails to start, the warning
    // names it and no later candidate is tried.
    for (const QString& calculator : calculatorCandidates()) {
        if (!launcher.exists(calculator))
            continue;
        if (!launcher.startMinimised(calculator))
            app_.services().messages.show(this, Application::title(),
                                          QStringLiteral("无法启动计算器：") + calculator,
                                          forms::MessageBoxes::Icon::Warning);
        return;
    }
    app_.services().messages.show(this, Application::title(), QStringLiteral("找不到计算器程序。"),
                                  forms::MessageBoxes::Icon::Warning);
}

void Form2::b1Click()
{
    app_.services().messages.show(this, Application::title(), QStringLiteral("Pellowen"),
                                  forms::MessageBoxes::Icon::None);
}
