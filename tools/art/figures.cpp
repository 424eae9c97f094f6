/*
 * Paints four cartoon characters as vector shapes, back to front, so a later fill hides whatever
 * it overlaps and the order of the statements is part of the picture. The local helpers build
 * ellipses, closed polygons and gradients, and fill, outline or draw an eye with them; the four
 * draw functions combine these at fixed coordinates. Size is left to the transform the painter
 * already carries, and no render hints are set here, so smoothing is also the caller's choice.
 * Shapes that must stay within another are drawn under a clip between save and restore, so the
 * painter comes back with the state it had.
 */
#include "figures.h"

#include "raster.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace art {

namespace {

// Ink for outlines on light backgrounds: near-black, so that pure black is
// left free for the portrait frames.
const QColor kInk(20, 20, 24);

// The radii are half extents: the skittle's ground shadow, with 50 and 4.5, covers 100 by 9 units
// around its centre.
QPainterPath ellipse(QPointF c, qreal rx, qreal ry)
{
    QPainterPath p;
    p.addEllipse(c, rx, ry);
    return p;
}

QPainterPath polygonPath(std::initializer_list<QPointF> pts)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(pts)));
    // A fill closes an open outline by itself, but a stroke does not: without this the edge from
    // the last point back to the first would be missing.
    p.closeSubpath();
    return p;
}

// The first stop sits at `focal` and the last on the circle of `radius` around `centre`. Moving
// the focal point off the centre shifts the highlight, which makes a flat shape look round. Beyond
// the circle the last colour simply continues, so a shape may be larger than its gradient.
QRadialGradient radial(QPointF centre, qreal radius, QPointF focal,
                       std::initializer_list<std::pair<qreal, QColor>> stops)
{
    QRadialGradient g(centre, radius, focal);
    for (const auto& [at, c] : stops) g.setColorAt(at, c);
    return g;
}

// Colour changes only along the direction from `a` to `b` and stays constant beyond both ends.
// With the same y in both points, as for the skittle's rings, the shading is purely horizontal and
// that y does not matter.
QLinearGradient linear(QPointF a, QPointF b, std::initializer_list<std::pair<qreal, QColor>> stops)
{
    QLinearGradient g(a, b);
    for (const auto& [at, c] : stops) g.setColorAt(at, c);
    return g;
}

// The stroke is centred on the path, so half the pen's width lies over the fill and half outside
// it. Filling second would hide the inner half and leave the line thinner.
void fillAndStroke(QPainter& p, const QPainterPath& path, const QBrush& fill, const QPen& pen)
{
    p.fillPath(path, fill);
    p.strokePath(path, pen);
}

// A cartoon eye: white with an outline, a pupil looking towards `look`, and
// a glint.
void drawEye(QPainter& p, QPointF c, qreal rx, qreal ry, QPointF look, qreal pupilScale, QColor sclera, QColor pupil,
             QColor glint, qreal line, QColor ink)
{
    const QPainterPath white = ellipse(c, rx, ry);
    p.fillPath(white, sclera);
    p.save();
    // This replaces a clip the caller may have set, until the restore below. It matters once the
    // pupil's scale plus its shift, measured in eye radii, passes 1. For the small skittle that is
    // 0.7 + 0.19 = 0.89, so the pupil still fits, but a stronger look or a larger pupil would
    // otherwise spill over the outline.
    p.setClipPath(white);
    p.fillPath(ellipse(c + look, rx * pupilScale, ry * pupilScale), pupil);
    p.restore();
    // Stroked after the clip is lifted, as the clip would cut away the outer half of the line, and
    // after the pupil, so that the pupil cannot cover the inner half.
    p.strokePath(white, roundPen(ink, line));
    // The glint moves with the pupil but always sits to its upper left, in both eyes alike, as if
    // lit by one lamp. Both its radii come from `rx`, so it stays round in a tall eye.
    const QPointF g = c + look + QPointF(-rx * 0.25, -ry * 0.3);
    p.fillPath(ellipse(g, rx * 0.22, rx * 0.22), glint);
}

}  // namespace

// ---------------------------------------------------------------------------
// Skittle

void drawSkittle(QPainter& p, double lineScale, SkittleRings rings)
{
    // The axis of symmetry, half of the 161-unit width. Paired parts are placed at `cx + side *
    // offset`, with `side` being -1 for the left and 1 for the right, so one offset moves both.
    const qreal cx = 80.5;
    const QColor line(34, 36, 52);
    const QColor glove(246, 246, 250);
    const QColor red(255, 42, 42);

    // Pin outline: round head, narrow neck, fat belly, flat base.
    const QPainterPath pin = mirroredOutline(cx, {
                                                     {cx, 5},    {100, 5},   {113, 19},  {113, 37},  // head
                                                     {113, 54},  {103, 64},  {98, 75},               // under the chin
                                                     {94, 84},   {95, 95},   {101, 106},             // neck
                                                     {111, 121}, {130, 133}, {130, 155},             // belly
                                                     {130, 177}, {119, 194}, {105, 198},             // lower body
                                                     {97, 200},  {88, 200},  {cx, 200},              // base
                                                 });

    // A soft shadow on the ground.
    p.fillPath(ellipse({cx, 214.5}, 50, 4.5),
               radial({cx, 214.5}, 50, {cx, 214.5}, {{0, QColor(52, 54, 66)}, {1, QColor(0, 0, 0)}}));

    // Legs and shoes, behind the body.
    for (int side : {-1, 1}) {
        const qreal hip = cx + side * 15;
        const qreal ankle = cx + side * 19;
        QPainterPath leg;
        // Starts at 190, above the pin's base at 200, so the body painted later covers the leg's
        // upper end.
        leg.moveTo(hip, 190);
        leg.cubicTo(hip, 200, ankle, 202, ankle, 210);
        // A wide dark stroke with a narrower light one on top gives an outlined tube. The dark
        // edge shows by 1.5 * lineScale on either side, (6.5 - 3.5) / 2 at scale 1, while the
        // light core keeps its width of 3.5 whatever the scale.
        p.strokePath(leg, roundPen(line, 3.5 + 3 * lineScale));
        p.strokePath(leg, roundPen(QColor(225, 227, 236), 3.5));
        const QPainterPath shoe = rotatedEllipse({ankle + side * 6, 212.5}, 12.5, 5.8, side * 4);
        fillAndStroke(p, shoe,
                      radial({ankle + side * 3, 209}, 14, {ankle + side * 1, 208},
                             {{0, QColor(255, 150, 150)}, {0.45, red}, {1, QColor(140, 10, 20)}}),
                      roundPen(line, 1.8 * lineScale));
        p.fillPath(rotatedEllipse({ankle + side * 2, 209.5}, 3.2, 1.4, side * 4), QColor(255, 205, 205));
    }

    // Arms held out sideways, slightly raised, with round gloves.
    for (int side : {-1, 1}) {
        QPainterPath arm;
        // At 36 from the axis this lies inside the belly, whose edge is about 40 out at this
        // height, so the body hides the shoulder joint. Moving the start outwards would leave a
        // gap.
        arm.moveTo(cx + side * 36, 132);
        arm.cubicTo(cx + side * 48, 126, cx + side * 56, 118, cx + side * 64, 116);
        p.strokePath(arm, roundPen(line, 4 + 3 * lineScale));
        p.strokePath(arm, roundPen(QColor(228, 230, 238), 4));
        const QPointF hand(cx + side * 67, 114);
        QPainterPath mitt = ellipse(hand, 9.5, 9);
        // Joined into one path so that a single outline runs round glove and thumb; stroked
        // separately, they would show a line where they overlap. The thumb is on the side towards
        // the body.
        mitt = mitt.united(rotatedEllipse(hand + QPointF(-side * 4, -8), 3.6, 5.2, side * 30));  // thumb
        // The light's offsets do not use `side`: both gloves are lit from the upper left, like the
        // body, although their shapes are mirrored.
        fillAndStroke(p, mitt,
                      radial(hand + QPointF(-3, -4), 13, hand + QPointF(-4, -5),
                             {{0, QColor(255, 255, 255)}, {0.55, glove}, {1, QColor(168, 172, 192)}}),
                      roundPen(line, 1.8 * lineScale));
        // Finger creases.
        for (int k = 0; k < 2; ++k) {
            QPainterPath crease;
            // The creases lie at 113 and 118. They end 8.2 out from the hand's centre, just short
            // of the glove's edge, which is about 8.5 out at the lower one.
            const qreal y = 113 + k * 5;
            crease.moveTo(hand.x() + side * 3.5, y);
            crease.lineTo(hand.x() + side * 8.2, y - 0.5);
            p.strokePath(crease, roundPen(QColor(120, 124, 148), 1.2));
        }
    }

    // Body: cool white with shading from the upper left.
    p.fillPath(pin, radial({cx - 14, 142}, 70, {cx - 24, 132},
                           {{0, QColor(251, 251, 254)},
                            {0.45, QColor(238, 239, 246)},
                            {0.8, QColor(198, 202, 220)},
                            {1, QColor(140, 146, 172)}}));
    p.save();
    // The head's own shading needs both clips, the pin and the rectangle above y = 84. The
    // rectangle is intersected because by default it would replace the pin clip and the fill would
    // paint a full block of colour. The seam at 84 falls under the first ring, which covers 83.5
    // to 91.5 at the axis; moving that ring would uncover it.
    p.setClipPath(pin);
    // Head shading (its seam is hidden under the first ring).
    p.setClipRect(QRectF(0, 0, 161, 84), Qt::IntersectClip);
    p.fillRect(QRectF(0, 0, 161, 84), radial({cx - 9, 30}, 42, {cx - 14, 22},
                                             {{0, QColor(252, 252, 255)},
                                              {0.55, QColor(238, 239, 246)},
                                              {0.85, QColor(200, 204, 222)},
                                              {1, QColor(150, 156, 180)}}));
    p.restore();

    // Bluish light reflected along the right edge of the belly.
    p.save();
    p.setClipPath(pin.intersected(polygonPath({{cx + 22, 112}, {161, 112}, {161, 200}, {cx + 10, 200}})));
    // Strokes the pin's own outline so that the light follows its curve. The clip keeps only the
    // inner half, 3 of the 6 units, and only on the lower right. The dark outline drawn at the end
    // then covers the outermost part.
    p.strokePath(pin, roundPen(QColor(176, 196, 236, 150), 6));
    p.restore();

    // Two red rings round the neck, curved to follow the cylinder.
    p.save();
    // The bands below run from 20 to 141, wider than the pin at any height, and this clip trims
    // them to the neck. Their straight ends are therefore never seen, and the rings need no change
    // if the neck's width does.
    p.setClipPath(pin);
    for (qreal top : {80.0, 93.0}) {
        const qreal bottom = top + 8;
        QPainterPath band;
        band.moveTo(20, top);
        // A quadratic curve passes halfway to its control point, so the 7 units here make the band
        // sag by 3.5 at the axis. The lower edge uses the same 7, which keeps the ring equally
        // thick.
        band.quadTo(cx, top + 7, 141, top);
        band.lineTo(141, bottom);
        band.quadTo(cx, bottom + 7, 20, bottom);
        band.closeSubpath();
        // Both gradients span 22 units either side of the axis. In the bright one, plain red
        // starts and ends 15.8 from the axis (stops 0.14 and 0.86), with only a narrow shine
        // peaking 4.4 left of the middle (stop 0.4). The shaded one keeps changing colour across
        // nearly the whole span.
        if (rings == SkittleRings::Bright)
            p.fillPath(band, linear({cx - 22, 0}, {cx + 22, 0},
                                    {{0, QColor(200, 22, 28)},
                                     {0.14, red},
                                     {0.34, red},
                                     {0.4, QColor(255, 130, 126)},
                                     {0.46, red},
                                     {0.86, red},
                                     {1, QColor(190, 18, 26)}}));
        else
            p.fillPath(band, linear({cx - 22, 0}, {cx + 22, 0},
                                    {{0, QColor(150, 10, 22)},
                                     {0.2, QColor(230, 30, 34)},
                                     {0.36, QColor(255, 120, 116)},
                                     {0.46, red},
                                     {0.8, QColor(205, 24, 30)},
                                     {1, QColor(120, 6, 16)}}));
        p.strokePath(band, roundPen(QColor(110, 8, 18), 1.1));
    }
    p.restore();

    // Face.
    const QColor dark(30, 30, 46);
    // Cheeks.
    for (int side : {-1, 1}) p.fillPath(ellipse({cx + side * 21, 50}, 6.5, 4.2), QColor(255, 150, 165, 110));
    // Eyes, looking slightly up and out at the player.
    for (int side : {-1, 1})
        drawEye(p, {cx + side * 11, 31}, 7.6, 10.2, {side * 0.8, 1.6}, lineScale > 1 ? 0.7 : 0.62,
                QColor(255, 255, 255), dark, QColor(255, 255, 255), 1.8 * lineScale, line);
    // Raised eyebrows (left out when small, where they would smudge the eyes).
    for (int side : {-1, 1}) {
        // The condition is the same for both sides, so the loop ends on its first pass and neither
        // brow is drawn. A scale of exactly 1 still gets both.
        if (lineScale > 1) break;
        QPainterPath brow;
        brow.moveTo(cx + side * 4.5, 17.5);
        brow.quadTo(cx + side * 11, 12.5, cx + side * 18, 16.5);
        p.strokePath(brow, roundPen(dark, 2.4 * lineScale));
    }
    // Open, happy mouth with a tongue.
    QPainterPath mouth;
    mouth.moveTo(cx - 14, 47);
    mouth.quadTo(cx, 51.5, cx + 14, 47);
    // The lower lip runs back to the starting corner, which closes the shape. A cubic with both
    // control points at 60.5 reaches only three quarters of the way from 47, so the mouth is
    // deepest at about 57.1.
    mouth.cubicTo(cx + 12, 60.5, cx - 12, 60.5, cx - 14, 47);
    p.fillPath(mouth, QColor(120, 18, 34));
    p.save();
    // The tongue's ellipse reaches from 54.5 to 65.5, well below the lower lip at about 57.1. The
    // clip leaves just its top showing; without it the tongue would hang over the chin.
    p.setClipPath(mouth);
    p.fillPath(ellipse({cx + 1, 60}, 8.5, 5.5), QColor(250, 110, 130));
    p.restore();
    p.strokePath(mouth, roundPen(line, 1.8 * lineScale));

    // Comes after the shading, the reflected light and the rings, since those are painted right up
    // to the pin's edge and would cover the inner half of the line.
    p.strokePath(pin, roundPen(line, 2.2 * lineScale));

    // Shine.
    p.fillPath(rotatedEllipse({cx - 24, 141}, 5.8, 14, 16), QColor(255, 255, 255));
    p.fillPath(rotatedEllipse({cx - 25.5, 126}, 2.4, 2.4, 0), QColor(255, 255, 255));
    p.fillPath(rotatedEllipse({cx - 19, 15}, 5.5, 3.2, -32), QColor(255, 255, 255));
}

// ---------------------------------------------------------------------------
// Rabbit

void drawRabbit(QPainter& p)
{
    // The portrait is 80 wide and the rabbit is centred on x = 40, so mirrored parts are placed at
    // `40 + side * offset`.
    const QColor yellowLight(255, 240, 130);
    const QColor yellow(255, 212, 46);
    const QColor yellowDark(222, 158, 18);
    const QColor pink(255, 160, 182);
    const qreal lw = 1.15;
    const QPen outline = roundPen(kInk, lw);

    // Shoulders with a red bow tie.
    QPainterPath body;
    // The shoulders end at 75, below the portrait's 73 rows, so their bottom outline falls outside
    // the picture. The cat's cape does the same.
    body.moveTo(12, 75);
    body.cubicTo(13, 64, 21, 57, 31, 56);
    body.lineTo(49, 56);
    body.cubicTo(59, 57, 67, 64, 68, 75);
    body.closeSubpath();
    fillAndStroke(p, body, linear({40, 58}, {40, 74}, {{0, yellow}, {1, yellowDark}}), outline);

    // Ears: the left one upright, the right one with a jaunty tilt.
    struct Ear {
        QPointF c;
        qreal angle;
    };
    // Ears come before the head: they reach down to about 36 while the head starts at 23.5, so the
    // head hides their lower ends.
    for (const Ear& e : {Ear{{28, 19}, -11}, Ear{{52.5, 19}, 15}}) {
        const QPainterPath outer = rotatedEllipse(e.c, 6.8, 17, e.angle);
        fillAndStroke(
            p, outer,
            linear(e.c + QPointF(-7, 0), e.c + QPointF(7, 0), {{0, yellowLight}, {0.5, yellow}, {1, yellowDark}}),
            outline);
        // The lining shifts sideways with the tilt, by -0.44 for the ear at -11 and 0.6 for the
        // one at 15. It sits 2 units lower than the ear, leaving a wider yellow rim at the tip.
        const QPainterPath inner = rotatedEllipse(e.c + QPointF(e.angle * 0.04, 2), 3.4, 12.5, e.angle);
        p.fillPath(inner, linear(e.c + QPointF(0, -12), e.c + QPointF(0, 14),
                                 {{0, QColor(255, 200, 212)}, {1, QColor(238, 118, 150)}}));
    }

    // Head with puffy cheeks.
    QPainterPath head = ellipse({40, 41}, 20.5, 17.5);
    // The cheeks are merged before anything is painted, so gradient and outline treat the head as
    // one shape. They reach from 18 to 62, 1.5 further out on either side than the skull.
    head = head.united(ellipse({29.5, 49}, 11.5, 8.5));
    head = head.united(ellipse({50.5, 49}, 11.5, 8.5));
    fillAndStroke(p, head,
                  radial({35, 34}, 30, {32, 31},
                         {{0, yellowLight}, {0.45, yellow}, {0.85, QColor(240, 182, 30)}, {1, yellowDark}}),
                  outline);

    // Blush.
    for (int side : {-1, 1}) p.fillPath(ellipse({40 + side * 13.5, 50}, 4, 2.6), QColor(255, 120, 120, 90));

    // Eyes with glints, and eyebrows.
    for (int side : {-1, 1}) {
        // The pupils shift against `side`, towards the nose, whereas the skittle's shift outwards.
        drawEye(p, {40 + side * 7.5, 38.5}, 4.6, 6.1, {-side * 0.9, 1.2}, 0.64, QColor(255, 255, 255),
                QColor(24, 24, 34), QColor(255, 255, 255), 1.0, kInk);
        QPainterPath brow;
        brow.moveTo(40 + side * 4.5, 29.5);
        brow.quadTo(40 + side * 8, 27, 40 + side * 11.5, 29);
        p.strokePath(brow, roundPen(kInk, 1.0));
    }

    // Nose and smile.
    p.fillPath(ellipse({40, 46.6}, 2.8, 1.9), QColor(236, 96, 130));
    p.fillPath(ellipse({39.2, 46.1}, 0.9, 0.5), QColor(255, 210, 220));
    QPainterPath mouth;
    mouth.moveTo(40, 48.4);
    mouth.lineTo(40, 50.6);
    // A second subpath: the short line under the nose and the smile are stroked together, but no
    // line joins one's end to the other's start. The two arcs meet at (40, 50.6), the foot of that
    // short line, so these points must move together.
    mouth.moveTo(33.8, 49.8);
    mouth.quadTo(37, 53.4, 40, 50.6);
    mouth.quadTo(43, 53.4, 46.2, 49.8);
    p.strokePath(mouth, roundPen(kInk, 1.0));

    // Buck teeth.
    QPainterPath teeth;
    // Painted after the smile so that the teeth cover the inner parts of its arcs and seem to come
    // out from under the lip. The box is centred on x = 40, where the gap is drawn.
    teeth.addRoundedRect(QRectF(37.3, 51.2, 5.4, 5.6), 1.3, 1.3);
    p.fillPath(teeth, QColor(255, 255, 255));
    p.strokePath(teeth, roundPen(kInk, 0.9));
    QPainterPath gap;
    gap.moveTo(40, 51.6);
    gap.lineTo(40, 56.6);
    p.strokePath(gap, roundPen(kInk, 0.7));

    // Whiskers, fanning out from the cheeks.
    for (int side : {-1, 1}) {
        const qreal s = side;
        QPainterPath w;
        for (const auto& [y0, y1] : {std::pair<qreal, qreal>{48.2, 45.5}, {50.6, 51}, {53, 56.5}}) {
            w.moveTo(40 + s * 9.5, y0);
            // Here `y0` is the height at the cheek and `y1` at the tip: the upper whisker rises
            // from 48.2 to 45.5 and the lower falls from 53 to 56.5. Lifting the control point 0.8
            // above the mean arches the hair by 0.4.
            w.quadTo(40 + s * 17, (y0 + y1) / 2 - 0.8, 40 + s * 25, y1);
        }
        p.strokePath(w, roundPen(QColor(60, 50, 40), 0.65));
    }

    // Bow tie.
    const QPainterPath tie = polygonPath({{32, 60}, {40, 64}, {48, 60}, {48, 68.5}, {40, 64.5}, {32, 68.5}});
    fillAndStroke(p, tie, linear({40, 59}, {40, 69}, {{0, QColor(250, 70, 70)}, {1, QColor(180, 20, 30)}}),
                  roundPen(kInk, 1.0));
    fillAndStroke(p, ellipse({40, 64.2}, 2.3, 2.6), QColor(235, 45, 50), roundPen(kInk, 0.9));
}

// ---------------------------------------------------------------------------
// Devil cat

void drawDevilCat(QPainter& p)
{
    // The cat is centred on x = 37 rather than on the portrait's middle, which leaves room on the
    // right for the fork around x = 66. Mirrored parts use `37 + s * offset`.
    const QColor orangeLight(255, 196, 110);
    const QColor orange(250, 148, 40);
    const QColor orangeDark(214, 104, 20);
    const QColor stripe(196, 84, 16);
    const QColor capeBlue(28, 36, 112);
    const QColor capeDark(14, 18, 64);
    const QColor capeLight(64, 82, 170);
    const QColor hornRed(226, 30, 34);
    const QColor forkRed(206, 28, 34);
    const qreal lw = 1.1;
    const QPen outline = roundPen(kInk, lw);

    // Stand-up collar of the cape behind the head: blue outside, red lining.
    for (int side : {-1, 1}) {
        const qreal s = side;
        const QPainterPath collar =
            polygonPath({{37 + s * 8, 55}, {37 + s * 25, 36}, {37 + s * 23, 49}, {37 + s * 26, 54}});
        fillAndStroke(p, collar, linear({37 + s * 12, 52}, {37 + s * 25, 38}, {{0, capeDark}, {1, capeLight}}),
                      outline);
        // The lining lies inside the collar's shape and has no outline of its own, so the blue
        // remains visible as a rim around it.
        p.fillPath(polygonPath({{37 + s * 11, 53.5}, {37 + s * 23.2, 39.5}, {37 + s * 21.2, 49.5}}),
                   QColor(196, 22, 34));
    }

    // Cape over the shoulders.
    QPainterPath cape;
    cape.moveTo(2, 75);
    cape.cubicTo(4, 63, 14, 55, 27, 53);
    cape.lineTo(47, 53);
    cape.cubicTo(60, 55, 70, 63, 72, 75);
    cape.closeSubpath();
    fillAndStroke(p, cape, radial({30, 56}, 34, {26, 54}, {{0, capeLight}, {0.45, capeBlue}, {1, capeDark}}), outline);
    // Fold lines.
    for (qreal x : {14.0, 60.0}) {
        QPainterPath fold;
        // The test against 37, the cat's axis, mirrors the fold: the left one runs 18, 14, 12 from
        // top to bottom and the right one 56, 60, 62, so both spread outwards.
        fold.moveTo(x + (x < 37 ? 4 : -4), 60);
        fold.quadTo(x, 66, x + (x < 37 ? -2 : 2), 73);
        p.strokePath(fold, roundPen(capeDark, 1.0));
    }
    // Orange chest between the cape's edges.
    const QPainterPath chest = polygonPath({{29, 53.5}, {45, 53.5}, {41, 73}, {33, 73}});
    fillAndStroke(p, chest, linear({37, 53}, {37, 73}, {{0, orangeLight}, {1, orange}}), outline);

    // Pitchfork, upright on the right, held in the paw.
    const qreal fx = 66;
    QPainterPath shaft;
    // The shaft starts at 14, within the fork's crossbar, which is painted later and hides the
    // rounded top. It runs on to 76, past the portrait's bottom edge.
    shaft.addRoundedRect(QRectF(fx - 1.5, 14, 3, 62), 1.2, 1.2);
    fillAndStroke(
        p, shaft,
        linear({fx - 1.5, 0}, {fx + 1.5, 0}, {{0, QColor(255, 110, 100)}, {0.4, forkRed}, {1, QColor(120, 10, 20)}}),
        roundPen(kInk, 0.9));
    QPainterPath head;
    // Traced from the left prong over the middle one to the right, then back along the underside.
    // The points mirror each other about `fx`, so a change on one side needs its counterpart on
    // the other. This `head` is the fork's; the cat's own is `face`.
    head.moveTo(fx - 8, 6.5);  // left prong tip
    head.lineTo(fx - 5.6, 11);
    head.quadTo(fx - 6.3, 14.2, fx - 1.2, 14.6);
    head.lineTo(fx - 1.2, 8.5);
    head.lineTo(fx - 3.2, 8.5);
    head.lineTo(fx, 1.8);  // middle prong tip
    head.lineTo(fx + 3.2, 8.5);
    head.lineTo(fx + 1.2, 8.5);
    head.lineTo(fx + 1.2, 14.6);
    head.quadTo(fx + 6.3, 14.2, fx + 5.6, 11);
    head.lineTo(fx + 8, 6.5);  // right prong tip
    head.lineTo(fx + 8.6, 13);
    head.quadTo(fx + 8.2, 18, fx + 1.5, 18);
    head.lineTo(fx - 1.5, 18);
    head.quadTo(fx - 8.2, 18, fx - 8.6, 13);
    head.closeSubpath();
    fillAndStroke(
        p, head,
        linear({fx - 8, 0}, {fx + 8, 0}, {{0, QColor(255, 100, 96)}, {0.45, forkRed}, {1, QColor(130, 12, 22)}}),
        roundPen(kInk, 0.9));

    // Sleeve and paw gripping the shaft.
    QPainterPath sleeve;
    sleeve.moveTo(50, 73);
    sleeve.quadTo(54, 58, 62, 53);
    sleeve.lineTo(66, 58);
    sleeve.quadTo(60, 64, 60, 73);
    sleeve.closeSubpath();
    fillAndStroke(p, sleeve, linear({50, 60}, {64, 60}, {{0, capeDark}, {1, capeLight}}), outline);
    // The paw is centred on the shaft and painted over both shaft and sleeve. That order makes it
    // look closed around the fork and hides the sleeve's end.
    QPainterPath paw = ellipse({fx, 53}, 5, 4.3);
    fillAndStroke(p, paw, radial({fx - 1.5, 51.5}, 6, {fx - 2, 51}, {{0, orangeLight}, {1, orange}}), outline);
    for (qreal dy : {-1.4, 1.4}) {
        QPainterPath toe;
        toe.moveTo(fx + 2.2, 53 + dy);
        // The factor 1.1 spreads the toe lines a little, from 1.4 to 1.54 off the middle. They
        // stop at 4.6, just inside the paw's edge.
        toe.lineTo(fx + 4.6, 53 + dy * 1.1);
        p.strokePath(toe, roundPen(kInk, 0.7));
    }

    // Ears, angled outwards, with pink insides and tufts.
    for (int side : {-1, 1}) {
        const qreal s = side;
        const QPainterPath ear = polygonPath({{37 + s * 10, 25}, {37 + s * 21, 9}, {37 + s * 21, 33}});
        fillAndStroke(p, ear, linear({37, 20}, {37 + s * 21, 12}, {{0, orange}, {1, orangeDark}}), outline);
        p.fillPath(polygonPath({{37 + s * 13.5, 26}, {37 + s * 19.6, 14}, {37 + s * 19.4, 29}}), QColor(255, 168, 176));
    }

    // Head with cheek ruffs.
    QPainterPath face = ellipse({37, 39}, 18.5, 15);
    for (int side : {-1, 1}) {
        const qreal s = side;
        // Adds two points to each side of the head, 23 and 21 out from the axis against the
        // skull's 18.5. Merging them in gives one jagged outline, and the stripes' clip below then
        // includes the fur.
        face = face.united(polygonPath(
            {{37 + s * 14, 34}, {37 + s * 23, 44}, {37 + s * 17.5, 44.5}, {37 + s * 21, 49}, {37 + s * 11, 50}}));
    }
    fillAndStroke(p, face, radial({32, 33}, 26, {30, 30}, {{0, orangeLight}, {0.5, orange}, {1, orangeDark}}), outline);

    // Stripes: three on the forehead, two on each cheek.
    p.save();
    // The stripes deliberately start outside the face, at y = 23 above its top at 24 and at 25
    // from the axis beyond the fur's 23, so the clip ends them exactly along its outline.
    p.setClipPath(face);
    for (qreal x : {-4.5, 0.0, 4.5}) {
        const qreal len = x == 0 ? 9 : 7;
        // A wedge 3.2 wide at the top that tapers to a point. The tip's factor 1.1 leans the outer
        // two away from the middle, by 0.45 each; the middle one stays upright and is 2 units
        // longer.
        p.fillPath(polygonPath({{37 + x - 1.6, 23}, {37 + x + 1.6, 23}, {37 + x * 1.1, 23 + len}}), stripe);
    }
    for (int side : {-1, 1}) {
        const qreal s = side;
        for (qreal y : {39.0, 43.5})
            p.fillPath(polygonPath({{37 + s * 25, y - 1.5}, {37 + s * 25, y + 1.5}, {37 + s * 13.5, y + 0.4}}), stripe);
    }
    p.restore();

    // Horns on top of the head.
    for (int side : {-1, 1}) {
        const qreal s = side;
        QPainterPath horn;
        // The horns follow the head and stripes because their bases, near y = 25, stand on the
        // forehead and must cover both.
        horn.moveTo(37 + s * 2.5, 25.2);
        horn.cubicTo(37 + s * 1.5, 19, 37 + s * 2.5, 12.5, 37 + s * 6.5, 8.5);  // inner edge up to the tip
        horn.cubicTo(37 + s * 6.5, 13, 37 + s * 10.5, 17, 37 + s * 10.5, 24.6);
        horn.quadTo(37 + s * 6, 23, 37 + s * 2.5, 25.2);
        horn.closeSubpath();
        fillAndStroke(p, horn,
                      linear({37 + s * 2, 0}, {37 + s * 10, 0},
                             {{0, QColor(255, 120, 110)}, {0.45, hornRed}, {1, QColor(130, 10, 20)}}),
                      outline);
    }

    // Muzzle.
    QPainterPath muzzle = ellipse({33.5, 45.5}, 5, 3.8).united(ellipse({40.5, 45.5}, 5, 3.8));
    p.fillPath(muzzle, QColor(255, 232, 196));

    // Sly eyes: green, slit pupils, lids drawn down towards the nose.
    for (int side : {-1, 1}) {
        const qreal s = side;
        const QPointF c(37 + s * 7, 36.5);
        QPainterPath eye;
        // The outline does not use `s`, so both eyes have the same shape. The curves reach halfway
        // to their control points: 2.8 above the centre and 2.3 below it.
        eye.moveTo(c + QPointF(-4.6, 0));
        eye.quadTo(c + QPointF(0, -5.6), c + QPointF(4.6, 0));
        eye.quadTo(c + QPointF(0, 4.6), c + QPointF(-4.6, 0));
        eye.closeSubpath();
        p.fillPath(eye, radial(c, 5, c, {{0, QColor(236, 246, 120)}, {1, QColor(150, 196, 40)}}));
        p.save();
        p.setClipPath(eye);
        // The pupil is 7.2 high, taller than the eye, so the clip cuts it off at both edges and it
        // reads as a slit. It is shifted 0.8 towards the nose.
        p.fillPath(ellipse(c + QPointF(-s * 0.8, 0.3), 1.2, 3.6), QColor(22, 22, 24));
        // Heavy lid slanting down to the inner corner.
        p.fillPath(polygonPath({c + QPointF(-6, -6), c + QPointF(6, -6), c + QPointF(s * -5, s > 0 ? -1.2 : -3.6),
                                c + QPointF(s * 5, s > 0 ? -3.6 : -1.2)}),
                   orange);
        p.restore();
        p.strokePath(eye, roundPen(kInk, 0.9));
        QPainterPath lid;
        // The end at `-s * 5` is the one near the nose. It lies at -1.2, lower than the outer end
        // at -3.8, so the line falls inwards on both eyes. It is drawn after the restore because
        // it reaches past the eye's corners at 4.6.
        lid.moveTo(c + QPointF(-s * 5, -1.2));
        lid.lineTo(c + QPointF(s * 5.2, -3.8));
        p.strokePath(lid, roundPen(kInk, 1.2));
        p.fillPath(ellipse(c + QPointF(-s * 0.8 - 1.2, 0.2), 0.8, 0.8), QColor(255, 255, 255));
    }

    // Nose, grin and a little fang.
    fillAndStroke(p, polygonPath({{34.8, 42.2}, {39.2, 42.2}, {37, 44.6}}), QColor(240, 110, 130), roundPen(kInk, 0.7));
    QPainterPath grin;
    grin.moveTo(37, 44.6);
    grin.lineTo(37, 46.2);
    grin.moveTo(30.5, 45.6);
    // The grin is lopsided: its left corner is at 45.6 and the right one higher, at 44.2, and
    // further from the nose. The fang painted next hangs from the right arc, so it depends on this
    // curve.
    grin.quadTo(33.5, 48.8, 37, 46.2);
    grin.quadTo(41, 48.6, 44.8, 44.2);
    p.strokePath(grin, roundPen(kInk, 0.95));
    fillAndStroke(p, polygonPath({{39.2, 47.1}, {41.6, 46.6}, {40.6, 49.3}}), QColor(255, 255, 255),
                  roundPen(kInk, 0.6));

    // Whiskers.
    for (int side : {-1, 1}) {
        const qreal s = side;
        QPainterPath w;
        w.moveTo(37 + s * 8, 45);
        w.quadTo(37 + s * 15, 43, 37 + s * 23, 42.5);
        w.moveTo(37 + s * 8, 46.5);
        w.quadTo(37 + s * 15, 46.5, 37 + s * 22, 48.5);
        p.strokePath(w, roundPen(QColor(70, 40, 20), 0.6));
    }

    // Gold clasp on the cape.
    fillAndStroke(p, ellipse({37, 55.5}, 2.4, 2.4),
                  radial({36.3, 54.8}, 3, {36, 54.5}, {{0, QColor(255, 244, 160)}, {1, QColor(212, 160, 20)}}),
                  roundPen(kInk, 0.7));
}

// ---------------------------------------------------------------------------
// Egg creature

void drawEggCreature(QPainter& p)
{
    const QColor limb(52, 150, 150);
    const QColor limbEdge(10, 60, 66);
    const QColor hand(250, 250, 250);
    const QColor handShade(178, 188, 196);
    const QColor line(8, 40, 46);

    // An outlined tube made of two strokes, as for the skittle's limbs: the dark edge shows by
    // 0.65 on either side, (2.6 - 1.3) / 2.
    auto drawLimb = [&](const QPainterPath& path) {
        p.strokePath(path, roundPen(limbEdge, 2.6));
        p.strokePath(path, roundPen(limb, 1.3));
    };
    // `light` is both the centre and the focal point of the shading, so it is the brightest spot.
    // It is given in picture coordinates, not relative to the shape, and has to be moved along
    // with it.
    auto drawWhite = [&](const QPainterPath& shape, QPointF light) {
        fillAndStroke(p, shape, radial(light, 6, light, {{0, hand}, {0.6, QColor(232, 236, 240)}, {1, handShade}}),
                      roundPen(QColor(60, 70, 78), 0.8));
    };

    // Legs and feet.
    for (int side : {-1, 1}) {
        const qreal s = side;
        QPainterPath leg;
        leg.moveTo(37 + s * 5, 54);
        leg.quadTo(37 + s * 6, 60, 37 + s * 8, 64);
        drawLimb(leg);
        const QPainterPath foot = rotatedEllipse({37 + s * 10.5, 66.2}, 5.6, 3.1, s * 6);
        drawWhite(foot, {37 + s * 9.5, 64.6});
    }

    // Arms: one waving, one on the hip.
    QPainterPath wave;
    // Legs and arms begin inside the egg's outline and are painted before it, so the body hides
    // where they join. The arms' outer ends are covered later by the hands.
    wave.moveTo(22, 39);
    wave.quadTo(13, 42, 11, 31);
    drawLimb(wave);
    QPainterPath hip;
    hip.moveTo(53.5, 43);
    hip.quadTo(62, 50, 58, 55);
    drawLimb(hip);

    // Egg body.
    const QPainterPath egg = mirroredOutline(37, {
                                                     {37, 9},
                                                     {47, 9},
                                                     {55, 23},
                                                     {55, 36},
                                                     {55, 49},
                                                     {47, 56},
                                                     {37, 56},
                                                 });
    p.fillPath(egg, radial({31, 25}, 34, {28, 20},
                           {{0, QColor(150, 246, 232)},
                            {0.3, QColor(42, 198, 188)},
                            {0.7, QColor(12, 134, 138)},
                            {1, QColor(4, 70, 82)}}));
    // Reflected light on the lower right rim.
    p.save();
    p.setClipPath(egg.intersected(polygonPath({{44, 30}, {60, 30}, {60, 60}, {30, 60}})));
    // Only the inner 1.3 units of this stroke pass the clip, on the lower right side. The outline
    // that follows covers the outermost 0.5, leaving a thin light line inside it.
    p.strokePath(egg, roundPen(QColor(80, 210, 200, 130), 2.6));
    p.restore();
    p.strokePath(egg, roundPen(line, 1.0));

    // Speckles.
    for (const QPointF c : {QPointF(27, 44), QPointF(31, 49), QPointF(24, 38), QPointF(45, 50)})
        p.fillPath(ellipse(c, 1.2, 0.9), QColor(8, 110, 114, 170));

    // Pointed snout, sticking out to the right.
    QPainterPath snout;
    // The snout starts at 46, well inside the egg, and ends at 71.5, beyond the egg's right edge
    // at 55. It must follow the egg's outline, which would otherwise run across it.
    snout.moveTo(46, 31.5);
    snout.cubicTo(55, 31.5, 64, 35, 71.5, 40.5);
    snout.cubicTo(63, 43, 55, 45.5, 46, 44);
    snout.quadTo(43, 38, 46, 31.5);
    snout.closeSubpath();
    fillAndStroke(
        p, snout,
        linear({58, 32}, {58, 45}, {{0, QColor(110, 232, 220)}, {0.45, QColor(30, 176, 170)}, {1, QColor(6, 90, 98)}}),
        roundPen(line, 1.0));
    p.fillPath(rotatedEllipse({56, 35.4}, 6, 1.0, 12), QColor(190, 255, 246, 200));
    p.fillPath(ellipse({49.5, 37}, 1.1, 0.9), QColor(6, 60, 66));

    // Smile under the snout.
    QPainterPath smile;
    smile.moveTo(42, 47.5);
    smile.quadTo(46.5, 50.5, 51, 46.5);
    p.strokePath(smile, roundPen(line, 1.0));

    // The single eye, with a lid and a brow.
    const QPointF ec(40.5, 24);
    const QPainterPath eye = ellipse(ec, 7.2, 8.2);
    p.fillPath(eye, radial(ec + QPointF(-2, -3), 10, ec + QPointF(-2, -3),
                           {{0, QColor(246, 248, 248)}, {0.7, QColor(226, 232, 234)}, {1, QColor(170, 186, 190)}}));
    p.save();
    // Iris, pupil and lid are cut to the eyeball's shape. The lid is an ellipse wider than the
    // eye, 9 against 7.2, and centred above it, so the clip alone gives it its upper curve.
    p.setClipPath(eye);
    p.fillPath(ellipse(ec + QPointF(1.6, 1.2), 4.2, 4.8),
               radial(ec + QPointF(1.6, 1.2), 5, ec + QPointF(1, 0.5),
                      {{0, QColor(120, 70, 30)}, {0.6, QColor(150, 96, 40)}, {1, QColor(70, 36, 12)}}));
    p.fillPath(ellipse(ec + QPointF(1.9, 1.5), 2.2, 2.6), QColor(12, 12, 16));
    p.fillPath(ellipse(ec + QPointF(0, -9.5), 9, 4.6), QColor(30, 164, 160));  // upper lid
    p.restore();
    QPainterPath lidEdge;
    // The line runs 7 units to either side, while the eye is only about 6 wide at this height. It
    // is drawn outside the clip so that its ends stick out like a fold of skin.
    lidEdge.moveTo(ec + QPointF(-7, -4.5));
    lidEdge.quadTo(ec + QPointF(0, -3.6), ec + QPointF(7, -4.5));
    p.strokePath(lidEdge, roundPen(line, 1.0));
    p.strokePath(eye, roundPen(line, 1.1));
    p.fillPath(ellipse(ec + QPointF(0.6, -0.4), 1.2, 1.2), QColor(250, 250, 250));
    QPainterPath brow;
    brow.moveTo(ec + QPointF(-6.5, -11));
    brow.quadTo(ec + QPointF(0, -14.5), ec + QPointF(7, -10.5));
    p.strokePath(brow, roundPen(line, 1.5));

    // White hands, drawn over the body.
    drawWhite(ellipse({10.6, 29}, 3.6, 3.4).united(rotatedEllipse({7.8, 27.2}, 1.4, 2.2, -30)), {9.6, 27.8});
    // Placed over the end of the arm on the hip, at (58, 55). If the arm's curve changes, the hand
    // and its light point have to follow.
    drawWhite(ellipse({57.6, 55.8}, 3.4, 3.2), {56.6, 54.6});

    // Shine on the egg.
    p.fillPath(rotatedEllipse({28.5, 19}, 2.6, 4.8, 28), QColor(210, 255, 248, 210));
}

}  // namespace art
