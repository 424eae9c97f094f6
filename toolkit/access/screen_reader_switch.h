#pragma once

#include <functional>

// The desktop's accessibility switch (IsEnabled and ScreenReaderEnabled of
// org.a11y.Status on the session bus), which a screen reader turns on as it
// starts. Qt 6.4 reads it once, at start-up, and joins the accessibility bus
// only if it is on then: a screen reader started later found the game silent.
// So Qt is asked to join the bus wherever there is one, and what the game
// does for a screen reader follows the switch itself, while the game runs.
namespace screenReader {

// Call before the application object exists. A user's explicit off
// (QT_LINUX_ACCESSIBILITY_ALWAYS_ON set to 0, false, off or no) is honoured:
// the game then joins the bus only as Qt does, when the switch is on.
void joinBusAtStart();

// Whether a value of QT_LINUX_ACCESSIBILITY_ALWAYS_ON means off.
bool meansOff(const char* value);

// Whether a screen reader listens: the switch is on, or Qt's accessibility
// was asked to be always on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON) by the user.
bool listens();

// Follows the switch from now on; `turnedOn` runs each time it turns on.
// Does its work once.
void follow(std::function<void()> turnedOn);

}  // namespace screenReader
