#pragma once

#include <QString>

class QAccessibleInterface;

// Qt 6.4's AT-SPI bridge (AtSpiAdaptor::notify) sends the changes of an
// accessible name or description with the object itself where the new text
// belongs, so Orca cannot speak them ("bad content sent to speak()"); and
// when a widget is shown or hidden it sends the change of the "showing" state
// only, never of "visible", so a client that keeps the states it has read
// goes on taking a widget that was hidden when first read for invisible. These
// events go out here instead, as AT-SPI has them, on the connection to the
// accessibility bus that Qt's bridge opens.
namespace atspiEvents {

// Whether Qt's bridge is connected: a screen reader has asked for it.
bool busConnected();

// `property` is "accessible-name" or "accessible-description".
void sendTextChange(QAccessibleInterface* iface, const QString& property, const QString& text);
void sendVisibleChange(QAccessibleInterface* iface, bool visible);

// A text for the screen reader to say now, as AT-SPI's announcement event has
// it (Qt 6.4 has no way to send one). Orca 43 does not listen for them; Orca 48
// says them, and no longer says a window's description as it opens nor a
// description that is set and reset at once.
void sendAnnouncement(QAccessibleInterface* iface, const QString& text);

// Orca shows a name change of the focused object on a braille display only as
// a passing message, and then goes back to the line it built as the focus came,
// with the old name and the old title. It builds the line anew as a push
// button's "pressed" state changes, and says nothing for that: a press and a
// release of the focused button make its line show what is true now.
void sendLineRefresh(QAccessibleInterface* iface);

// Whether Qt's bridge itself sends the new name with a window title's change:
// Qt 6.4.2 sends the object (above), Qt 6.8.2 the text, so that a second event
// would say it twice. The versions between are taken as 6.4 (not tried).
bool bridgeSendsTitleText();

}  // namespace atspiEvents
