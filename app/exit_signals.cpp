// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "app/exit_signals.h"

#include <QObject>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array kExitSignals = {SIGTERM, SIGINT, SIGHUP};

// Written by the signal handler, read on the event loop: the one thing a handler may safely do.
int wakeFds[2] = {-1, -1};

void signalHandler(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeFds[0], &byte, 1);
}

void setSignalAction(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kExitSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

ExitSignals::ExitSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0)
        return;
    // A burst of signals must never block the handler.
    ::fcntl(wakeFds[0], F_SETFL, O_NONBLOCK);
    setSignalAction(signalHandler);
}

ExitSignals::~ExitSignals()
{
    // The program is ending already: a late signal changes nothing, and must not kill it
    // before it returns its exit code.
    setSignalAction(SIG_IGN);
    delete notifier_;
    for (int& fd : wakeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void ExitSignals::deliverTo(QObject* context, std::function<void()> onSignal)
{
    if (wakeFds[1] < 0)
        return;
    notifier_ = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, context,
                     [onSignal = std::move(onSignal)] {
                         char byte = 0;
                         [[maybe_unused]] const auto got = ::read(wakeFds[1], &byte, 1);
                         onSignal();
                     });
}

#else

// Elsewhere the platform closes the program through its windows.
ExitSignals::ExitSignals() = default;
ExitSignals::~ExitSignals() = default;

void ExitSignals::deliverTo(QObject*, std::function<void()>) {}

#endif
