// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>

class QObject;
class QSocketNotifier;

// Turns the signals a desktop sends at logout or a terminal at Ctrl+C (SIGTERM, SIGINT, SIGHUP)
// into a call on the event loop, where the program can end cleanly. Signals are caught from
// construction on, before there is an event loop; one that came early is delivered as soon as
// deliverTo() has been called and events run.
class ExitSignals final {
public:
    ExitSignals();
    ~ExitSignals();
    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

    // Calls onSignal from the event loop for the signals caught; context's lifetime bounds it.
    void deliverTo(QObject* context, std::function<void()> onSignal);

private:
    QSocketNotifier* notifier_ = nullptr;
};
