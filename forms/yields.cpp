// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "forms/yields.h"

#include "forms/form.h"

#include <QCoreApplication>

#include <utility>

namespace forms {

void Yields::letPendingEventsRun()
{
    ++inProgress_;
    QCoreApplication::processEvents();
    if (--inProgress_ > 0)
        return;
    // Deleting later from here, outside every yield, waits for the handler that yielded to
    // return to the event loop: Qt does not run it from a yield at this level.
    for (const QPointer<Form>& form : std::exchange(unloadedDuringOne_, {}))
        if (form)
            form->deleteLater();
}

void Yields::disposeOf(Form* form)
{
    if (inProgress_ > 0)
        unloadedDuringOne_.append(form);
    else
        form->deleteLater();
}

} // namespace forms
