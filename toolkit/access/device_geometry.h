#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a widget stands in the window system's own pixels (device pixels),
// as a magnifier or a screen reader's mouse review needs it: Qt's coordinates
// are divided by the scale (QT_SCALE_FACTOR, Xft.dpi), the screen's are not.
namespace deviceGeometry {

// The widget's rectangle on the screen, in device pixels.
QRect onScreen(const QWidget* widget);

// The same, from its window's top-left corner (its client area).
QRect inWindow(const QWidget* widget);

// The window's client area's top-left corner on the screen, in device pixels.
QPoint windowOrigin(const QWidget* widget);

// A point of the screen, in device pixels, as a point of `window` in Qt's
// coordinates (to find what stands there).
QPoint toWindow(const QWidget* window, QPoint onScreen);

}  // namespace deviceGeometry
