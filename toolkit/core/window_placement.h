#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

// Where a window's frame should stand so that all of it lies inside `available`
// (the screen's area without panels): where it asks to be if it fits there;
// otherwise moved just enough to fit, and against the area's left or top edge
// where it is wider or higher than the area.
//
// All in the screen's pixels, as Qt gives them: `frame` is the frame, `margins`
// the frame's borders around the window's client area. On a screen of `scale`
// device pixels per pixel Qt rounds every place and size to whole device pixels
// (from the screen's top-left corner `origin`, as devicePixels::fromPoint), so
// the frame is placed such that its device pixels, too, lie inside the area's.
QPoint fitInside(const QRect& frame, const QRect& available, qreal scale = 1, const QMargins& margins = {},
                 const QPoint& origin = {});
