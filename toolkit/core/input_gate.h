#pragma once

#include <functional>

class QWidget;

// The one rule that every way of acting on the game passes: mouse, keys and
// assistive actions alike. A control acts only when a mouse player could act
// on it at that moment: it is shown (it, every parent and its window), it is
// enabled, and no message box is open, unless the control is part of that box.
namespace inputGate {

bool mayAct(const QWidget* control);

// Whether the open message box, if any, is what keeps `control` from acting.
bool heldByBox(const QWidget* control);

// Runs `action` on `control` once the current event has been handled (an
// assistive client's call then gets its answer at once, even when the action
// opens the message box), and only if the control may act at that moment.
void actSoon(QWidget* control, std::function<void(QWidget*)> action);

// Mouse and key events reach a control only through the gate. Called by every
// control as it is made; it does its work once.
void install();

// The message box registers itself while it is open. At most one is open:
// openBox refuses a second one.
bool openBox(QWidget* box);
void closeBox(QWidget* box);
QWidget* openedBox();

}  // namespace inputGate
