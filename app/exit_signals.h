#pragma once

#include <QObject>

#include <functional>

// Turns the signals a desktop sends at logout or a terminal at Ctrl+C (SIGTERM, SIGINT, SIGHUP)
// into a call on the event loop, where the program can end cleanly.
class ExitSignals final : public QObject {
    Q_OBJECT

public:
    explicit ExitSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~ExitSignals() override;

private:
    std::function<void()> onSignal_;
};
