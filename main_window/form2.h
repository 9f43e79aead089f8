#pragma once

#include "forms/form.h"
#include "forms/timer.h"

#include <memory>

class Application;
class QLineEdit;

namespace Ui {
class Form2;
}
namespace forms {
class TrayIcon;
}

// The main window: the running clock, the alarm setting and its once-a-second check, the
// notification-area icon and the menus.
class Form2 final : public forms::Form {
    Q_OBJECT

public:
    explicit Form2(Application& app);
    ~Form2() override;

    void formLoad() override;

    // Shows the alarm window when the clock's hour and minute are the ones the lists name.
    void ck();

    const QLineEdit& Text1() const;

    forms::Timer Timer1; // the clock
    forms::Timer Timer2; // the alarm check

protected:
    void formResize() override;

private:
    void timer1Tick();
    void timer2Tick();
    void command1Click();
    void cSysTray1Notify();
    void qClick();
    void c1Click();
    void b1Click();

    Application& app_;
    std::unique_ptr<Ui::Form2> ui;
    forms::TrayIcon* cSysTray1;
    const QString dateTimeFormat_;
};
