// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointer>

namespace forms {

class Form;

// The yields in progress. A handler yields when it lets the events already queued run before it
// goes on; those events may do anything, unload the very window whose handler yielded among
// them, and the handler still uses its window once the yield returns. So a window unloaded
// during a yield is kept until the outermost yield has returned, and only then deleted from the
// event loop.
//
// Yields nest (an event run during one may yield in turn), and what runs during one may unload
// any window, so the program keeps one Yields for all of them: each FormSlot disposes of the
// windows it unloads through it, and a window that yields is given it to yield through.
class Yields {
public:
    Yields() = default;
    Yields(const Yields&) = delete;
    Yields& operator=(const Yields&) = delete;

    // Lets the events that are already queued run before the caller goes on.
    void letPendingEventsRun();

    // Deletes an unloaded window once no handler can still be using it: when control returns to
    // the event loop, and never inside a yield, where the handler that yielded may belong to it.
    void disposeOf(Form* form);

private:
    int inProgress_ = 0;
    QList<QPointer<Form>> unloadedDuringOne_;
};

} // namespace forms
