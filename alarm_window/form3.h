#pragma once

#include "forms/form.h"
#include "forms/timer.h"

#include <memory>

class Application;

namespace Ui {
class Form3;
}

// The alarm window: "时间到！" and the note, flashing in random colours and beeping until the
// user returns to the main window or quits.
class Form3 final : public forms::Form {
    Q_OBJECT

public:
    explicit Form3(Application& app);
    ~Form3() override;

    void formLoad() override;

    forms::Timer Timer1; // the flash

private:
    void timer1Tick();
    void command1Click();
    void command2Click();

    Application& app_;
    std::unique_ptr<Ui::Form3> ui;
};
