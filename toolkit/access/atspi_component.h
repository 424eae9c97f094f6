#pragma once

// Qt's AT-SPI bridge gives every rectangle of the Component interface in Qt's
// coordinates, which are divided by the screen's scale: at QT_SCALE_FACTOR=2
// or Xft.dpi 192 a magnifier zooms to the wrong place, and a point it asks
// about is taken as one of Qt's too. Qt 6.4 also garbles the rectangle from
// the window's corner (its width grows by the window's place on the screen).
// So those calls (GetExtents, GetPosition, GetSize, Contains,
// GetAccessibleAtPoint) are answered here, in the screen's own pixels, and
// every other call goes on to Qt's bridge as before.
namespace atspiComponent {

// Stands in front of Qt's bridge once the bridge is on the accessibility bus;
// does nothing before that, and nothing the second time. Cheap to call.
void standInFront();

// Calls standInFront() once Qt's bridge has joined the accessibility bus (a
// moment after the start, or whenever a screen reader asks for it); costs
// nothing where no bridge joins. Does its work once.
void standInFrontOnceJoined();

}  // namespace atspiComponent
