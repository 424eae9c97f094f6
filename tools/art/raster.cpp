/*
 * Turns drawing code into smooth pixels by painting on an enlarged canvas and averaging it down,
 * and boils a list of pixel colours down to a short palette. The palette starts as one box of all
 * pixels that is split again and again, then the box means are refined by assigning each pixel to
 * its nearest entry. Pens and vector outlines for the drawing code are built here as well. The
 * functions share no state, so they can be called in any order.
 */
#include "raster.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace art {

QImage renderSupersampled(QSize size, int factor, QColor background, const std::function<void(QPainter&)>& draw)
{
    QImage big(size * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(background);
    {
        // The inner block ends the painter before the canvas is read below.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(factor, factor);
        draw(p);
    }
    return boxDownsample(big.convertToFormat(QImage::Format_RGB32), factor);
}

QImage boxDownsample(const QImage& big, int factor)
{
    const QImage src = big.convertToFormat(QImage::Format_RGB32);
    const int w = src.width() / factor;
    const int h = src.height() / factor;
    const int n = factor * factor;
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < factor; ++sy) {
                const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y * factor + sy));
                for (int sx = 0; sx < factor; ++sx) {
                    const QRgb c = row[x * factor + sx];
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            // Adding n / 2 rounds to nearest instead of down: with factor 2, n is 4 and a sum of
            // 10 gives (10 + 2) / 4 = 3.
            dst[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    }
    return out;
}

namespace {

struct Box {
    QVector<QRgb> colours;  // one entry per pixel
};

int channel(QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); }

// Returns the channel number and its max - min range. Equal ranges go to the lower channel, and an
// empty box yields range -1, which reducePalette won't split.
std::array<int, 2> widestChannel(const Box& box)
{
    int best = 0, bestRange = -1;
    for (int ch = 0; ch < 3; ++ch) {
        int lo = 255, hi = 0;
        for (QRgb c : box.colours) {
            lo = std::min(lo, channel(c, ch));
            hi = std::max(hi, channel(c, ch));
        }
        if (hi - lo > bestRange) {
            bestRange = hi - lo;
            best = ch;
        }
    }
    return {best, bestRange};
}

QRgb mean(const QVector<QRgb>& colours)
{
    std::int64_t r = 0, g = 0, b = 0;
    for (QRgb c : colours) {
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
    }
    const std::int64_t n = colours.size();
    return qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
}

}  // namespace

QVector<QRgb> reducePalette(const QVector<QRgb>& pixels, int maxColours)
{
    QVector<Box> boxes;
    boxes.push_back(Box{pixels});
    while (boxes.size() < maxColours) {
        // Split the box whose widest channel range, weighted by its size, is
        // the largest.
        int pick = -1;
        double pickScore = 0;
        int pickChannel = 0;
        for (int i = 0; i < boxes.size(); ++i) {
            const auto [ch, range] = widestChannel(boxes[i]);
            // The square root lets large boxes count for more without drowning out wide ones:
            // range 100 over 400 pixels scores 2000 and beats range 200 over 64 pixels at 1600.
            const double score = double(range) * std::sqrt(double(boxes[i].colours.size()));
            if (range > 0 && score > pickScore) {
                pick = i;
                pickScore = score;
                pickChannel = ch;
            }
        }
        // Each box now holds a single colour, so the palette ends up shorter than maxColours.
        if (pick < 0) break;
        QVector<QRgb> cs = boxes[pick].colours;
        std::stable_sort(cs.begin(), cs.end(),
                         [pickChannel](QRgb a, QRgb b) { return channel(a, pickChannel) < channel(b, pickChannel); });
        // Split at the median, moved so that equal values stay together.
        qsizetype cut = cs.size() / 2;
        const int v = channel(cs[cut], pickChannel);
        qsizetype lo = cut, hi = cut;
        while (lo > 0 && channel(cs[lo - 1], pickChannel) == v) --lo;
        while (hi < cs.size() && channel(cs[hi], pickChannel) == v) ++hi;
        // Takes the nearer end of the run of equal values, but never an end that leaves a half
        // empty. For 10 20 20 20 20 30 the median index is 3, lo is 1 and hi is 5; the tie goes to
        // lo, giving 10 and the rest.
        cut = (lo > 0 && (cut - lo <= hi - cut || hi == cs.size())) ? lo : hi;
        boxes[pick].colours = cs.mid(0, cut);
        boxes.push_back(Box{cs.mid(cut)});
    }

    QVector<QRgb> palette;
    for (const Box& b : boxes) palette.push_back(mean(b.colours));

    // Refine with k-means.
    for (int pass = 0; pass < 6; ++pass) {
        QVector<std::array<std::int64_t, 4>> sums(palette.size(), {0, 0, 0, 0});
        for (QRgb c : pixels) {
            // Pixels are matched against the palette of the previous pass, since entries change
            // only after this loop.
            auto& s = sums[nearestIndex(palette, c)];
            s[0] += qRed(c);
            s[1] += qGreen(c);
            s[2] += qBlue(c);
            s[3] += 1;
        }
        for (int i = 0; i < palette.size(); ++i) {
            const auto& s = sums[i];
            // An entry that attracted no pixels keeps its colour, which also avoids dividing by
            // zero.
            if (s[3] > 0)
                palette[i] =
                    qRgb(int((s[0] + s[3] / 2) / s[3]), int((s[1] + s[3] / 2) / s[3]), int((s[2] + s[3] / 2) / s[3]));
        }
    }
    // Drop duplicates, keeping first occurrences.
    QVector<QRgb> unique;
    for (QRgb c : palette)
        if (!unique.contains(c)) unique.push_back(c);
    return unique;
}

int nearestIndex(const QVector<QRgb>& palette, QRgb c)
{
    int best = 0;
    // Larger than the greatest possible distance, 3 * 255 * 255 = 195075, so the first entry is
    // always accepted.
    int bestDist = 1 << 30;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(c);
        const int dg = qGreen(palette[i]) - qGreen(c);
        const int db = qBlue(palette[i]) - qBlue(c);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

QPen roundPen(QColor colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Expects 1 + 3n points for n segments; leftover points are ignored.
QPainterPath mirroredOutline(qreal cx, const QVector<QPointF>& right)
{
    auto mirror = [cx](QPointF p) { return QPointF(2 * cx - p.x(), p.y()); };
    QPainterPath path;
    path.moveTo(right[0]);
    const int segments = int((right.size() - 1) / 3);
    for (int s = 0; s < segments; ++s) path.cubicTo(right[1 + 3 * s], right[2 + 3 * s], right[3 + 3 * s]);
    // Walks the right half backwards to climb the left side, so each segment's two control points
    // swap places and its start point becomes the end.
    for (int s = segments - 1; s >= 0; --s) {
        const QPointF end = s == 0 ? right[0] : right[3 * s];
        path.cubicTo(mirror(right[2 + 3 * s]), mirror(right[1 + 3 * s]), mirror(end));
    }
    path.closeSubpath();
    return path;
}

QPainterPath rotatedEllipse(QPointF centre, qreal rx, qreal ry, qreal degrees)
{
    QPainterPath e;
    e.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    t.translate(centre.x(), centre.y());
    // Qt applies the later call first, so the ellipse turns about its own centre and is then moved
    // into place.
    t.rotate(degrees);
    return t.map(e);
}

}  // namespace art
