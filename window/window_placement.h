#pragma once

#include <QPoint>
#include <QRect>

// Where a window's frame should stand so that all of it lies inside `available`
// (the screen's area without panels): where it asks to be if it fits there;
// otherwise moved just enough to fit, and against the area's left or top edge
// where it is wider or higher than the area.
QPoint fitInside(const QRect& frame, const QRect& available);
