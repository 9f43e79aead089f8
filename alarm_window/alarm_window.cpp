// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "alarm_window/alarm_window.h"

#include "alarm_window/alarm_window_texts.h"
#include "alarm_window/flash_colour.h"
#include "platform/bell.h"
#include "platform/random_source.h"
#include "ui_alarm_window.h"

AlarmWindow::AlarmWindow(AlarmWindowHost& host, platform::Clock& clock,
                         platform::RandomSource& random, platform::Bell& bell)
    : host_(host)
    , random_(random)
    , bell_(bell)
    , ui(std::make_unique<Ui::AlarmWindow>())
    , flashTimer_(clock, this)
{
    ui->setupUi(this);
    flashTimer_.setObjectName(QStringLiteral("flashTimer"));
    // Neither minimised nor maximised: the alarm stays in plain sight until it is answered.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    applyDefinition();
    ui->alarmText->setFocus();

    connect(&flashTimer_, &forms::Timer::tick, this, &AlarmWindow::onFlashTick);
    connect(ui->returnButton, &QPushButton::clicked, this, &AlarmWindow::onReturnClicked);
    connect(ui->quitButton, &QPushButton::clicked, this, &AlarmWindow::onQuitClicked);
}

AlarmWindow::~AlarmWindow() = default;

void AlarmWindow::onLoad()
{
    flashTimer_.setEnabled(true);
    flashTimer_.setInterval(400);
    // The first beep must come on time: the bell gets ready meanwhile.
    bell_.prepare();

    QPalette palette = ui->alarmText->palette();
    palette.setColor(QPalette::Text, Qt::white);
    ui->alarmText->setPalette(palette);

    ui->alarmText->setPlainText(kAlarmTextPrefix + host_.alarmNote());
}

void AlarmWindow::onFlashTick()
{
    const float r1 = random_.next();
    const float r2 = random_.next();
    const float r3 = random_.next();

    QPalette palette = ui->alarmText->palette();
    palette.setColor(QPalette::Base, flashColour(r1, r2, r3));
    ui->alarmText->setPalette(palette);

    bell_.ring();

    // A window manager that ignores the frame without a minimise button may minimise the alarm
    // anyway: it comes back, so that it never beeps with no window in sight.
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    }
}

void AlarmWindow::onReturnClicked()
{
    host_.stopAlarmCheck();
    host_.unloadAlarmWindow();
    host_.showMainWindow();
}

void AlarmWindow::onQuitClicked()
{
    host_.endProgram();
}
