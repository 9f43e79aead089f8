/*
 * Runs pending events through one QCoreApplication::processEvents call with default flags.
 */
#include "forms/events.h"

#include <QCoreApplication>

namespace forms {

void doEvents()
{
    QCoreApplication::processEvents();
}

} // namespace forms
