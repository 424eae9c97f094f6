#pragma once

#include <QPointF>
#include <QtGlobal>

// Qt keeps a screen's top-left corner where the window system has it and
// scales from there: a point p of Qt's coordinates, on a screen whose corner is
// at `origin`, lies on the window system's (device) pixel
// (p - origin) * scale + origin.
namespace devicePixels {

// A whole point as Qt places it: the scaled distance from the corner is
// rounded to a whole device pixel.
inline int fromPoint(int at, int origin, qreal scale) { return origin + qRound((at - origin) * scale); }

// A point between pixels, not rounded.
inline QPointF fromPoint(QPointF at, QPointF origin, qreal scale) { return (at - origin) * scale + origin; }

}  // namespace devicePixels
