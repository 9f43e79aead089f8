// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/application.h"

#include <QCoreApplication>

Application::Application(platform::Services services)
    : services_(services)
    , mainWindow_(
          [this] {
              return std::make_unique<MainWindow>(static_cast<MainWindowHost&>(*this),
                                                  services_.clock, services_.tray,
                                                  services_.launcher, services_.messages);
          },
          [this] { endIfNoWindowLoaded(); })
    , alarmWindow_(
          [this] {
              return std::make_unique<AlarmWindow>(static_cast<AlarmWindowHost&>(*this),
                                                   services_.clock, services_.random,
                                                   services_.bell);
          },
          [this] { endIfNoWindowLoaded(); })
{
}

Application::~Application() = default;

void Application::start()
{
    mainWindow_.show();
}

void Application::end()
{
    if (ended_)
        return;
    ended_ = true;
    alarmWindow_.unload();
    mainWindow_.unload();
    QCoreApplication::exit(0);
}

void Application::endIfNoWindowLoaded()
{
    if (!mainWindow_.loaded() && !alarmWindow_.loaded())
        end();
}

// Once the program has ended, a handler still on its way out (one that yielded while the end
// came) brings no window back.

void Application::showAlarmWindow()
{
    if (!ended_)
        alarmWindow_.makeVisible();
}

QString Application::alarmNote() const
{
    const MainWindow* main = mainWindow_.loaded();
    return main ? main->note() : QString();
}

void Application::stopAlarmCheck()
{
    // The main window may have been closed meanwhile: it then comes back afresh, checks off.
    if (ended_)
        return;
    if (MainWindow* main = mainWindow_.load())
        main->stopAlarmCheck();
}

void Application::unloadAlarmWindow()
{
    alarmWindow_.unload();
}

void Application::showMainWindow()
{
    if (!ended_)
        mainWindow_.show();
}
