// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/program.h"

#include <QCoreApplication>

Program::Program(platform::Services services)
    : services_(services)
    , mainWindow_(
          yields_,
          [this] {
              return std::make_unique<MainWindow>(static_cast<MainWindowHost&>(*this), yields_,
                                                  services_.clock, services_.tray,
                                                  services_.launcher, services_.messages);
          },
          [this] { endIfNoWindowLoaded(); })
    , alarmWindow_(
          yields_,
          [this] {
              return std::make_unique<AlarmWindow>(static_cast<AlarmWindowHost&>(*this),
                                                   services_.clock, services_.random,
                                                   services_.bell);
          },
          [this] { endIfNoWindowLoaded(); })
{
}

Program::~Program() = default;

void Program::start()
{
    mainWindow_.show();
}

void Program::end()
{
    if (ended_)
        return;
    ended_ = true;
    alarmWindow_.unload();
    mainWindow_.unload();
    QCoreApplication::exit(0);
}

void Program::endIfNoWindowLoaded()
{
    if (!mainWindow_.loaded() && !alarmWindow_.loaded())
        end();
}

// Once the program has ended, a handler still on its way out (one that yielded while the end
// came) brings no window back.

void Program::showAlarmWindow()
{
    if (!ended_)
        alarmWindow_.makeVisible();
}

QString Program::alarmNote() const
{
    const MainWindow* main = mainWindow_.loaded();
    return main ? main->note() : QString();
}

void Program::stopAlarmCheck()
{
    // The main window may have been closed meanwhile: it then comes back afresh, checks off.
    if (ended_)
        return;
    if (MainWindow* main = mainWindow_.loadIfNeeded())
        main->stopAlarmCheck();
}

void Program::unloadAlarmWindow()
{
    alarmWindow_.unload();
}

void Program::showMainWindow()
{
    if (!ended_)
        mainWindow_.show();
}
