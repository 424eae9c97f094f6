// Raster helpers shared by the picture builders: supersampled drawing,
// box-filter downsampling and palette reduction.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QSize>
#include <QVector>

#include <functional>

namespace art {

// Draws with an antialiased painter on a canvas `factor` times larger than
// `size` (the painter is pre-scaled, so drawing code uses final-pixel
// coordinates), then averages each factor x factor block into one pixel.
// The result is Format_RGB32.
QImage renderSupersampled(QSize size, int factor, QColor background, const std::function<void(QPainter&)>& draw);

// Averages each factor x factor block (Format_RGB32 in and out).
QImage boxDownsample(const QImage& big, int factor);

// Up to `maxColours` representative colours for `pixels` (median cut followed
// by a few k-means passes).  Deterministic for a given input.
QVector<QRgb> reducePalette(const QVector<QRgb>& pixels, int maxColours);

// Index of the palette entry nearest to `c` (squared RGB distance, lowest
// index wins ties).
int nearestIndex(const QVector<QRgb>& palette, QRgb c);

// A round-capped, round-joined pen.
QPen roundPen(QColor colour, qreal width);

// A closed outline symmetric about x = cx.  `right` is the right half as a
// start point followed by cubic segments (control, control, end) that run
// from the top of the axis round to the bottom of the axis.
QPainterPath mirroredOutline(qreal cx, const QVector<QPointF>& right);

// An ellipse centred on `centre`, rotated by `degrees`.
QPainterPath rotatedEllipse(QPointF centre, qreal rx, qreal ry, qreal degrees);

}  // namespace art
