#include "toolkit/access/device_geometry.h"

#include "toolkit/core/device_pixels.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {

// Qt's scale of the window: its device pixels for one of Qt's.
qreal scaleOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->devicePixelRatio() : window->devicePixelRatioF();
}

// The corner of the screen the window is on, from which Qt scales.
QPointF screenOrigin(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen ? QPointF(screen->geometry().topLeft()) : QPointF();
}

QPoint rounded(QPointF point) { return {int(std::lround(point.x())), int(std::lround(point.y()))}; }

}  // namespace

namespace deviceGeometry {

QPoint windowOrigin(const QWidget* widget)
{
    const QWidget* window = widget->window();
    const QPointF origin = screenOrigin(window);
    // The window system's place of the window, in Qt's coordinates, without
    // the rounding of QWidget::pos() (a window at an odd device pixel stands
    // at half a point at a scale of 2).
    const QWindow* handle = window->windowHandle();
    const QPointF place = handle ? handle->mapToGlobal(QPointF(0, 0)) : QPointF(window->mapToGlobal(QPoint(0, 0)));
    return rounded(devicePixels::fromPoint(place, origin, scaleOf(window)));
}

QRect inWindow(const QWidget* widget)
{
    const qreal scale = scaleOf(widget->window());
    const QPointF offset = QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) * scale;
    const QPointF end = offset + QPointF(widget->width(), widget->height()) * scale;
    const QPoint topLeft = rounded(offset);
    return {topLeft, rounded(end) - QPoint(1, 1)};
}

QRect onScreen(const QWidget* widget) { return inWindow(widget).translated(windowOrigin(widget)); }

QPoint toWindow(const QWidget* window, QPoint onScreen)
{
    const QPointF inside = QPointF(onScreen - windowOrigin(window)) / scaleOf(window);
    return {int(std::floor(inside.x())), int(std::floor(inside.y()))};
}

}  // namespace deviceGeometry
