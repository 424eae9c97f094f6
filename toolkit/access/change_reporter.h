#pragma once

class QString;
class QWidget;

// A screen reader keeps what it has read of an object, its name, description
// and whether it is visible, until an event brings it the news. After each
// burst of changes, such as one click, the accessible tree of every window is
// compared with what was last reported and the differences are sent, each
// container's after its children's, so the window's last: a square's new
// content is heard before the new turn in the title.
namespace changeReporter {

// Watches every widget for what changes a screen reader's view of it; does its work once.
void install();

// Reports the changes once the current event has been handled.
void schedule();

// Reports the changes now.
void reportNow();

// Sends `note` as news about `control` after the changes: as a change of its
// description, which a screen reader speaks for the control with the focus,
// and as an announcement, for the screen readers that do not.
void sayAbout(QWidget* control, const QString& note);

// Announces an active window's description, if it has one.
void announceDescription(QWidget* window);

}  // namespace changeReporter
