#pragma once

#include "alarm_window/form3.h"
#include "forms/form_slot.h"
#include "forms/services.h"
#include "main_window/form2.h"

// The running program: its one instance of each window, the platform services they use, and
// its end.
class Application final {
public:
    explicit Application(forms::Services services);

    // The program's title, shown where a message box names the program.
    static QString title() { return QStringLiteral("Kestrune"); }

    const forms::Services& services() const { return services_; }
    forms::FormSlot<Form2>& form2() { return form2_; }
    forms::FormSlot<Form3>& form3() { return form3_; }

    // Loads the main window and shows it.
    void start();

    // Ends the program at once: every window and the notification-area icon go, no handler
    // runs after it, and the event loop returns 0.
    void end();
    bool hasEnded() const { return ended_; }

private:
    // Closing the last loaded window through its title bar ends the program: nothing would be
    // left to reach either of its exit commands.
    void endIfNoWindowLoaded();

    forms::Services services_;
    forms::FormSlot<Form2> form2_;
    forms::FormSlot<Form3> form3_;
    bool ended_ = false;
};
