#pragma once

// The calls the controls make to the accessibility layer.

class QString;
class QWidget;

// Lets screen readers see the game's own controls with their role, name and
// state, and press them. Controls call it as they are made; it does its work
// once. It must run before a control is first asked for its accessible
// interface, since Qt keeps the first one it made.
void installAccessibility();

// Tells screen readers, once the current event has been handled, what has
// changed in what they read: names, descriptions, what is shown. Controls
// call it when their text changes.
void reportAccessibleChanges();
// Reports the changes so far at once, before what comes next in this event.
void reportAccessibleChangesNow();

// Says `note` once about `control`, after the changes of the current event: a
// screen reader hears it while the control has the focus, as news about it
// (a key that changed nothing, and why). Said again when asked again.
void sayAbout(QWidget* control, const QString& note);
