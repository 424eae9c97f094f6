#include "toolkit/core/window_placement.h"

#include "toolkit/core/device_pixels.h"

#include <QtMath>
#include <algorithm>

namespace {

int fitAxis(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// Device pixels [first, end) that surely lie inside an area Qt reports as
// [start, start + length): Qt rounds the area's device edges to the nearest
// pixel, so each may lie up to half a pixel either side of what it reports.
// The screen's own top-left corner maps exactly.
struct DeviceSpan {
    int first;
    int end;
};

DeviceSpan surelyInside(int start, int length, qreal scale, int origin)
{
    const qreal from = start - origin;
    const int first = start == origin ? origin : origin + qCeil((from + 0.5) * scale) - 1;
    const int lowest = start == origin ? origin : origin + qCeil((from - 0.5) * scale);
    return {first, lowest + qCeil((length - 0.5) * scale)};
}

// The widest a frame border can be in device pixels when Qt reports it as `border` pixels.
int widestBorder(int border, qreal scale) { return qCeil((border + 0.5) * scale) - 1; }

int fitAxisOnDevice(int start, int client, int before, int after, int areaStart, int areaLength, qreal scale,
                    int origin)
{
    int placed = fitAxis(start, before + client + after, areaStart, areaLength);
    if (scale == 1) return placed;
    const DeviceSpan area = surelyInside(areaStart, areaLength, scale, origin);
    const int length = widestBorder(before, scale) + qRound(client * scale) + widestBorder(after, scale);
    const auto device = [&](int at) { return devicePixels::fromPoint(at, origin, scale); };
    // Rounded to the nearest device pixel, the frame may reach past the area's end
    // or start by a pixel or two: then it moves in by one pixel at a time.
    while (device(placed) + length > area.end && device(placed - 1) >= area.first) --placed;
    while (device(placed) < area.first) ++placed;
    return placed;
}

}  // namespace

QPoint fitInside(const QRect& frame, const QRect& available, qreal scale, const QMargins& margins, const QPoint& origin)
{
    const int clientWidth = frame.width() - margins.left() - margins.right();
    const int clientHeight = frame.height() - margins.top() - margins.bottom();
    return {fitAxisOnDevice(frame.x(), clientWidth, margins.left(), margins.right(), available.x(), available.width(),
                            scale, origin.x()),
            fitAxisOnDevice(frame.y(), clientHeight, margins.top(), margins.bottom(), available.y(), available.height(),
                            scale, origin.y())};
}
