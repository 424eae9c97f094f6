/*
 * Moves a frame into an area, each axis on its own.
 */
#include "window_placement.h"

#include <algorithm>

namespace {

int fitAxis(int start, int length, int areaStart, int areaLength)
{
    // Also keeps the upper bound below from dropping under the lower one, which std::clamp does
    // not allow.
    if (length >= areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QPoint fitInside(const QRect& frame, const QRect& available)
{
    return {fitAxis(frame.x(), frame.width(), available.x(), available.width()),
            fitAxis(frame.y(), frame.height(), available.y(), available.height())};
}
