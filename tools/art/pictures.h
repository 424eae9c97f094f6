// Builds every stored picture of the game from the drawing code.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace art {

// Every picture is drawn for a whole-number `scale` (device pixels per
// logical pixel): the same design at scale times the pixels, with sizes,
// lines and frames scale times as wide.

// Start picture: 506 x 506, black, with the skittle figure standing inside
// x 171..331, y 140..359; only the figure is stored (game/start_figure.h).
QImage startPicture(int scale = 1);

// Board picture: 506 x 506, green-to-white blend along x + 2y, the title word
// in the bottom row, 2-pixel black grid lines at multiples of 168.
QImage boardPicture(const QString& titleFontFile, int scale = 1);

// Portraits 1..4, 80 x 73 with a 1-pixel frame (black for 1 and 3, white for
// 2 and 4).  1 and 3 are RGB32, 2 and 4 are Indexed8 with at most 255 colours
// at scale 1 and RGB32 above.
QImage portrait(int number, int scale = 1);

// The 324 x 73 piece strip cut out of the four portraits: each portrait's frame
// colour becomes transparent, and a transparent column follows each cell.
QImage pieceStrip(const QList<QImage>& portraits, int scale = 1);

// The board icon rendered from its SVG source at `size` pixels.  The 32-pixel
// one is reduced to a 16-colour palette.
QImage iconPicture(const QByteArray& svg, int size);

struct StoredFile {
    QString name;
    QByteArray bytes;
};

// The scales stored beside the 1x pictures, as name@2x.png and name@3x.png.
inline constexpr int kStoredScales[] = {2, 3};

// Every file kept in game/assets, encoded exactly as stored.
QList<StoredFile> allStoredFiles(const QString& titleFontFile, const QByteArray& iconSvg);

}  // namespace art
