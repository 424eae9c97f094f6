/*
 * Connects the controls' calls to the accessible-object factory, the change reporter and the
 * AT-SPI component answers.
 */
#include "toolkit/access/access.h"

#include "toolkit/access/accessible_objects.h"
#include "toolkit/access/atspi_component.h"
#include "toolkit/access/change_reporter.h"

void installAccessibility()
{
    // Qt ignores a factory it already has, so repeating this is harmless.
    QAccessible::installFactory(makeAccessibleInterface);
    changeReporter::install();
    atspiComponent::standInFrontOnceJoined();
}

void reportAccessibleChanges() { changeReporter::schedule(); }

void reportAccessibleChangesNow() { changeReporter::reportNow(); }

void sayAbout(QWidget* control, const QString& note) { changeReporter::sayAbout(control, note); }
