#pragma once

#include <functional>

// Runs an event handler. An error it throws is shown in an error box and goes
// no further: it must never unwind through the toolkit's event delivery.
void runHandler(const std::function<void()>& handler);
