// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "main_window/main_window.h"

#include "forms/accessible_list.h"
#include "forms/yields.h"
#include "main_window/alarm_time.h"
#include "main_window/calculator.h"
#include "main_window/main_window_texts.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/program_launcher.h"
#include "platform/tray_icon.h"
#include "ui_main_window.h"

#include <QDir>
#include <QLocale>
#include <QShortcut>

namespace {

// How long a notification area that went away has to come back before a window hidden in it
// returns to the taskbar, in milliseconds.
constexpr int kNotificationAreaGrace = 2000;

// The calculator "计算器" starts: Windows' own, or the first of the desktop's calculators found;
// empty when there is none.
QString findCalculatorProgram(const platform::ProgramLauncher& launcher)
{
#ifdef Q_OS_WIN
    const QString calculator = QStringLiteral("C:\\WINDOWS\\system32\\calc.exe");
    return launcher.exists(calculator) ? calculator : QString();
#else
    // Without a PATH, where the C library looks for programs.
    const QString searchPath = qEnvironmentVariableIsSet("PATH") ? qEnvironmentVariable("PATH")
                                                                 : QStringLiteral("/bin:/usr/bin");
    return findCalculator(searchPath, QDir::homePath(),
                          [&launcher](const QString& program) { return launcher.exists(program); });
#endif
}

// A tooltip that shows `text` as it is: Qt takes a tooltip that looks like markup for markup.
QString plainToolTip(const QString& text)
{
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

// Appends an item to a list without changing the text it shows: Qt selects the first item
// added to an empty list, which would replace what the user or the definition put there.
void appendItem(QComboBox& list, const QString& item)
{
    const QString text = list.currentText();
    list.addItem(item);
    if (list.currentText() != text)
        list.setEditText(text);
}

} // namespace

MainWindowDesign applyMainWindowDefinition(forms::Form& window, const Ui::MainWindow& ui)
{
    forms::DesignValues values(window);
    MainWindowDesign design{
        .clockPrefix = ui.clockLabel->text(),
        .confirmationPrefix = ui.confirmationLabel->text(),
        .trayIconFiles = values.take<QStringList>("trayIcon"),
        .trayIconName = values.take<QString>("trayIconName"),
        .trayToolTip = values.take<QString>("trayToolTip"),
    };
    window.applyDefinition(values);
    return design;
}

MainWindow::MainWindow(MainWindowHost& host, forms::Yields& yields, platform::Clock& clock,
                       platform::TrayHost& tray, platform::ProgramLauncher& launcher,
                       platform::MessageBoxes& messages)
    : host_(host)
    , yields_(yields)
    , clock_(clock)
    , trayHost_(tray)
    , launcher_(launcher)
    , messages_(messages)
    , ui(std::make_unique<Ui::MainWindow>())
    , clockTimer_(clock, this)
    , alarmCheckTimer_(clock, this)
    , clockFormat_(QLocale())
{
    forms::nameListsForScreenReaders();
    ui->setupUi(this);
    design_ = applyMainWindowDefinition(*this, *ui);
    clockTimer_.setObjectName(QStringLiteral("clockTimer"));
    alarmCheckTimer_.setObjectName(QStringLiteral("alarmCheckTimer"));

    // "确认" is the window's default button: Enter anywhere in the window presses it.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, ui->confirmButton, &QPushButton::click);
    }
    ui->confirmButton->setFocus();
    // A pointer passing over a closed list must not move the alarm: its wheel does nothing
    // there. (An open drop-down is a widget of its own and scrolls as usual.)
    ui->hourList->installEventFilter(this);
    ui->minuteList->installEventFilter(this);
    // The text field inside each list goes by the list's name too.
    for (QComboBox* list : {ui->hourList, ui->minuteList})
        list->lineEdit()->setAccessibleName(list->accessibleName());

    connect(&clockTimer_, &forms::Timer::tick, this, &MainWindow::onClockTick);
    connect(&alarmCheckTimer_, &forms::Timer::tick, this, &MainWindow::onAlarmCheckTick);
    connect(ui->confirmButton, &QPushButton::clicked, this, &MainWindow::onConfirmClicked);
    connect(ui->quitAction, &QAction::triggered, this, &MainWindow::onQuitTriggered);
    connect(ui->calculatorAction, &QAction::triggered, this, &MainWindow::onCalculatorTriggered);
    connect(ui->aboutAction, &QAction::triggered, this, &MainWindow::onAboutTriggered);
}

MainWindow::~MainWindow() = default;

QString MainWindow::note() const
{
    return ui->noteEdit->text();
}

void MainWindow::stopAlarmCheck()
{
    alarmCheckTimer_.setEnabled(false);
}

void MainWindow::onLoad()
{
    // Let queued events run between items, so the desktop stays responsive while the lists fill.
    for (int hour = 0; hour <= 23; ++hour) {
        yields_.letPendingEventsRun();
        appendItem(*ui->hourList, QString::number(hour));
    }
    for (int minute = 0; minute <= 59; ++minute) {
        yields_.letPendingEventsRun();
        appendItem(*ui->minuteList, QString::number(minute));
    }
    clockTimer_.setEnabled(true);
    clockTimer_.setInterval(1000);
}

void MainWindow::onClockTick()
{
    ui->clockLabel->setText(design_.clockPrefix + clockFormat_.text(clock_.now()));
}

void MainWindow::onConfirmClicked()
{
    const QString& prefix = design_.confirmationPrefix;
    const AlarmSetting setting = alarmSetting();
    const QString caption = setting.caption();
    QString shown = caption;
    if (!setting.isValid()) {
        // The mark that the time is invalid always shows whole; the time before it is
        // shortened where it does not fit, and the tooltip has it all. (In the label's large
        // bold font the mark leaves room for little more than the start of the time.)
        const QFontMetrics metrics = ui->confirmationLabel->fontMetrics();
        const int room = ui->confirmationLabel->contentsRect().width() -
                         metrics.horizontalAdvance(prefix + kInvalidTimeMark);
        shown = metrics.elidedText(caption.chopped(kInvalidTimeMark.size()), Qt::ElideRight, room) +
                kInvalidTimeMark;
    }
    ui->confirmationLabel->setText(prefix + shown);
    ui->confirmationLabel->setToolTip(shown == caption ? QString()
                                                       : plainToolTip(prefix + caption));
    previousLook_ = PreviousLook::confirm(clock_.now());
    alarmCheckTimer_.setEnabled(true);
    alarmCheckTimer_.setInterval(1000);
}

void MainWindow::onAlarmCheckTick()
{
    checkForAlarm();
}

void MainWindow::checkForAlarm()
{
    // The lists are read afresh: a change made after "确认" counts from this check on.
    const QDateTime now = clock_.now();
    const bool due = alarmSetting().isDueAt(now, previousLook_);
    previousLook_ = PreviousLook::check(now);
    if (due)
        host_.showAlarmWindow();
}

AlarmSetting MainWindow::alarmSetting() const
{
    return AlarmSetting(ui->hourList->currentText(), ui->minuteList->currentText());
}

void MainWindow::onResize()
{
    // Without a notification area a hidden window could never come back: stay on the taskbar.
    if (isMinimized() && trayIcon().isAvailable()) {
        giveTrayIconItsPicture();
        trayIcon_->setInTray(true);
        setVisible(false);
    }
}

platform::TrayIcon& MainWindow::trayIcon()
{
    // Made the first time the window is minimised, not at start-up: making it asks the desktop
    // (on Linux over D-Bus) how icons are shown.
    if (trayIcon_)
        return *trayIcon_;
    trayIcon_ = trayHost_.createIcon(this);
    trayIcon_->setToolTip(design_.trayToolTip);
    auto* menu = new QMenu(this);
    menu->addActions({ui->quitAction, ui->calculatorAction, ui->aboutAction});
    trayIcon_->setContextMenu(menu);
    connect(trayIcon_, &platform::TrayIcon::activated, this, &MainWindow::onTrayIconActivated);
    connect(trayIcon_, &platform::TrayIcon::notificationAreaGone, this,
            &MainWindow::onNotificationAreaGone);
    connect(trayIcon_, &platform::TrayIcon::notificationAreaBack, this,
            &MainWindow::onNotificationAreaBack);
    return *trayIcon_;
}

void MainWindow::giveTrayIconItsPicture()
{
    // Looked up the first time the icon goes to the notification area, not at start-up: finding
    // it in the icon theme reads the theme's index and folders.
    if (trayIconHasPicture_)
        return;
    trayIconHasPicture_ = true;
    // Every size the notification area may ask for; the installed icon theme's by name where it
    // has one, so that the desktop can also find it by that name.
    QIcon picture;
    for (const QString& file : design_.trayIconFiles)
        picture.addFile(file);
    trayIcon_->setIcon(QIcon::fromTheme(design_.trayIconName, picture));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && (watched == ui->hourList || watched == ui->minuteList))
        return true;
    return forms::Form::eventFilter(watched, event);
}

void MainWindow::onTrayIconActivated()
{
    setWindowState(Qt::WindowNoState);
    setVisible(true);
    trayIcon_->setInTray(false);
    activateWindow();
    raise();
}

void MainWindow::onNotificationAreaGone()
{
    // A window hidden in a notification area that went away is out of reach. Give the desktop a
    // moment to bring one back (a panel restarting), then return it to the taskbar.
    if (!notificationAreaWait_)
        notificationAreaWait_ = clock_.createWakeUp([this] { onNotificationAreaStillGone(); });
    notificationAreaWait_->start(kNotificationAreaGrace, platform::WakeUp::Mode::Once);
}

void MainWindow::onNotificationAreaBack()
{
    if (notificationAreaWait_)
        notificationAreaWait_->stop();
}

void MainWindow::onNotificationAreaStillGone()
{
    // Minimised on the taskbar, as where there is no notification area (where the desktop has
    // no taskbar, in its list of windows). The icon stays: it shows again in a notification
    // area that comes back, and a click on it restores the window as ever.
    if (isHidden())
        setVisible(true);
}

void MainWindow::onQuitTriggered()
{
    host_.endProgram();
}

void MainWindow::onCalculatorTriggered()
{
    const QString calculator = findCalculatorProgram(launcher_);
    if (calculator.isEmpty()) {
        messages_.show(this, kProgramTitle, kNoCalculatorText,
                       platform::MessageBoxes::Icon::Warning);
        return;
    }
    if (!launcher_.start(calculator))
        messages_.show(this, kProgramTitle, kCalculatorFailedPrefix + calculator,
                       platform::MessageBoxes::Icon::Warning);
}

void MainWindow::onAboutTriggered()
{
    messages_.show(this, kProgramTitle, kAboutText, platform::MessageBoxes::Icon::None);
}
