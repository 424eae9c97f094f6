#pragma once

#include <functional>

// Runs an event handler. An error it throws is shown in an error box and goes
// no further: it must never unwind through the toolkit's event delivery, since
// Qt's widget, GUI and D-Bus libraries are built without exceptions and an
// error passing through them skips their clean-up. The one place such an
// error is caught; the application object does not catch.
void runHandler(const std::function<void()>& handler);
