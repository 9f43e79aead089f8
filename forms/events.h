#pragma once

namespace forms {

// Lets the events that are already queued run before the caller goes on.
void doEvents();

} // namespace forms
