#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

// The game's pictures are stored drawn for 1, 2 and 3 device pixels per
// logical pixel: name.png, name@2x.png and name@3x.png.

// The stored scale a picture for `ratio` device pixels per pixel is made from:
// the one that fits, or else the next finer one.
int storedScale(qreal ratio);

// The path of the picture `fileName` (the 1x one) stored for `scale`.
QString storedFile(const QString& fileName, int scale);

// A picture stored without its plain surroundings (a figure on black): the
// whole picture is `whole` big, the stored one stands at `at` in it, and the
// rest is `colour`. Logical pixels: at a scale of 2 they count twice.
struct Surroundings {
    QSize whole;
    QPoint at;
    QColor colour;
};

// Reads one of the game's embedded PNG pictures as drawn for `ratio`, with
// that device pixel ratio set: the stored one when the ratio is 1, 2 or 3,
// otherwise the next finer one brought to the ratio with resampled().
// Unlike QImage(fileName), it goes straight to Qt's own PNG reader instead of
// first loading every image format plugin installed on the machine to ask
// whether it wants the file.
// With `surroundings`, the whole picture around the stored one.
QImage readPicture(const QString& fileName, qreal ratio = 1, const std::optional<Surroundings>& surroundings = {});

// `image` (drawn for `from` device pixels per pixel) brought to `to`, smooth
// and never blocky: made smaller by averaging the area each new pixel covers
// (a line that covers whole new pixels stays solid), larger by bilinear
// filtering. The result is ceil(size * to / from) pixels, with its device
// pixel ratio set to `to`.
QImage resampled(const QImage& image, qreal from, qreal to);
