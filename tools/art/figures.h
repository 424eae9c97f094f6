// The game's four characters, drawn with QPainter paths.
#pragma once

#include <QPainter>

namespace art {

// The skittle figure: a white pin with a face, two red rings round its neck,
// arms held out and thin legs.  Drawn into the box (0,0)-(161,220); scale the
// painter to draw it smaller, and thicken its lines by `lineScale` so the face
// still reads when small.  Bright rings are a clear red, RGB(255,42,42), with
// a thin shine; shaded rings roll deeper into the dark at their sides, which
// reads better in a small figure.
inline constexpr double kSkittleWidth = 161;
inline constexpr double kSkittleHeight = 220;
enum class SkittleRings { Shaded, Bright };
void drawSkittle(QPainter& p, double lineScale = 1, SkittleRings rings = SkittleRings::Shaded);

// Portrait scenes, drawn in the 80 x 73 portrait's own pixel coordinates (the
// 1-pixel frame is added afterwards, so anything on the outer pixels is lost).
void drawRabbit(QPainter& p);
void drawDevilCat(QPainter& p);
void drawEggCreature(QPainter& p);

}  // namespace art
