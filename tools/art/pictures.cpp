#include "pictures.h"

#include "figures.h"
#include "raster.h"

#include "game/start_figure.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <png.h>
#include <stdexcept>

namespace art {

namespace {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr int kPortraitW = 80;
constexpr int kPortraitH = 73;

// A frame `width` pixels wide round the picture's edge.
void paintFrame(QImage& img, QRgb colour, int width)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (x < width || y < width || x >= img.width() - width || y >= img.height() - width)
                img.setPixel(x, y, colour);
}

// The supersampling of a picture drawn at `scale`: finer pixels need less of it.
int supersampling(int atScaleOne, int scale) { return std::max(2, atScaleOne / scale); }

// Palette image of an RGB32 portrait whose frame is white.  Pure-white pixels
// keep palette entry 0; every other colour is reduced to at most 254 palette
// entries, none of them pure white.
QImage toPalette(const QImage& rgb)
{
    QVector<QRgb> interior;
    for (int y = 1; y < rgb.height() - 1; ++y)
        for (int x = 1; x < rgb.width() - 1; ++x) {
            const QRgb c = rgb.pixel(x, y) | kBlack;
            if (c != kWhite) interior.push_back(c);
        }
    QVector<QRgb> table{kWhite};
    for (QRgb c : reducePalette(interior, 254)) {
        if (c == kWhite) c = qRgb(254, 254, 254);
        if (!table.contains(c)) table.push_back(c);
    }
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    const QVector<QRgb> colours = table.mid(1);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y) | kBlack;
            const int index = c == kWhite ? 0 : 1 + nearestIndex(colours, c);
            out.setPixel(x, y, uint(index));
        }
    return out;
}

// Interior pixels that are pure `colour` are nudged to `replacement`.
void keepColourForFrame(QImage& img, QRgb colour, QRgb replacement, int frameWidth)
{
    for (int y = frameWidth; y < img.height() - frameWidth; ++y)
        for (int x = frameWidth; x < img.width() - frameWidth; ++x)
            if ((img.pixel(x, y) | kBlack) == colour) img.setPixel(x, y, replacement);
}

// PNG bytes of `img`; `quality` 0 asks for the strongest compression, which
// the finer pictures use to keep the program small (the 1x ones keep the
// encoder's default, as they have always been stored).
QByteArray encodePng(QImage img, int quality = -1)
{
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    if (!writer.write(img)) throw std::runtime_error("cannot encode PNG: " + writer.errorString().toStdString());
    return bytes;
}

// PNG bytes of an opaque picture, strongly compressed, whose rows are filtered
// only in the ways that are cheap to undo (none, from the left, from above):
// the start picture is decoded as the game starts.
QByteArray encodeQuickToReadPng(const QImage& img)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot encode PNG");
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), qsizetype(length));
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(rgb.width()), png_uint_32(rgb.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < rgb.height(); ++y) png_write_row(png, rgb.constScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// PNG bytes of the start picture's figure, cut out at the place the start
// screen puts it back; everything around it must be black.
QByteArray encodeStartFigurePng(const QImage& img, int scale)
{
    using namespace startFigure;
    const QRect part(kLeft * scale, kTop * scale, kWidth * scale, kHeight * scale);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!part.contains(x, y) && img.pixel(x, y) != kBlack)
                throw std::runtime_error("the start figure reaches outside its place");
    return encodeQuickToReadPng(img.copy(part));
}

// Skittle size and place in portrait 2, and the centre of its belly shine.
constexpr double kSmallSkittleScale = 0.31;
constexpr double kSmallSkittleX = 1 + (78 - kSkittleWidth * kSmallSkittleScale) / 2;
constexpr double kSmallSkittleY = 1 + (71 - kSkittleHeight * kSmallSkittleScale) / 2;
constexpr double kSmallSkittleLines = 1.7;
constexpr int kPortrait2Highlights = 111;
constexpr int kShineMinBrightness = 690;  // r + g + b of the lit body
constexpr double kShineElongation = 2.2;

}  // namespace

QImage startPicture(int scale)
{
    return renderSupersampled(QSize(506, 506) * scale, supersampling(4, scale), Qt::black, [scale](QPainter& p) {
        p.scale(scale, scale);
        // The figure's ink, (3,3)..(158,220) of its box, stretched a little
        // to stand in x 171..331, y 140..359.
        p.translate(171, 140);
        p.scale(161.0 / 155.0, 220.0 / 217.0);
        p.translate(-3, -3);
        drawSkittle(p, 1, SkittleRings::Bright);
    });
}

QImage boardPicture(const QString& titleFontFile, int scale)
{
    QImage img(QSize(506, 506) * scale, QImage::Format_RGB32);

    // Blend from green to white along s = x + 2y: solid green up to s = 250,
    // half-way at 685, white from 1100.
    const int green[3] = {128, 189, 38};
    // At a larger scale each pixel takes the blend at its centre.
    const auto logical = [scale](int device) { return scale == 1 ? device : (device + 0.5) / scale - 0.5; };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double s = logical(x) + 2.0 * logical(y);
            double t = 0;
            if (s >= 1100)
                t = 1;
            else if (s >= 685)
                t = 0.5 + 0.5 * (s - 685) / (1100 - 685);
            else if (s > 250)
                t = 0.5 * (s - 250) / (685 - 250);
            int c[3];
            for (int i = 0; i < 3; ++i) c[i] = int(std::lround(green[i] + (255 - green[i]) * t));
            img.setPixel(x, y, qRgb(c[0], c[1], c[2]));
        }

    // Title word: bold sans, letters riding a gentle dip, ink box
    // x 145..352, y 472..499, undipped letters standing on y 493.
    const QRawFont font(titleFontFile, 30.3, QFont::PreferNoHinting);
    if (!font.isValid()) throw std::runtime_error("cannot load font " + titleFontFile.toStdString());
    const QString title = QStringLiteral("Flimmerholt");
    const QList<quint32> glyphs = font.glyphIndexesForString(title);
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances | QRawFont::KernedAdvances);
    const double stretch = 1.1;
    const double tracking = 1.6;
    QList<double> left;
    double pen = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        left.push_back(pen);
        pen += advances[i].x() * stretch + tracking;
    }
    const double width = pen - tracking;
    const double dip = 5.7;
    QPainterPath word;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const double centre = left[i] + advances[i].x() * stretch / 2;
        const double u = centre / width;
        const double drop = dip * std::sin(M_PI * u);
        const double slope = dip * M_PI / width * std::cos(M_PI * u);
        QTransform t;
        t.translate(centre, drop);
        t.rotateRadians(std::atan(slope));
        t.translate(-advances[i].x() * stretch / 2, 0);
        t.scale(stretch, 1);
        word.addPath(t.map(font.pathForGlyph(glyphs[i])));
    }
    const QRectF ink = word.boundingRect();
    const QRectF target(145.3, 472.3, 207.4, 27.4);
    QTransform fit;
    fit.scale(scale, scale);
    fit.translate(target.left(), target.top());
    fit.scale(target.width() / ink.width(), target.height() / ink.height());
    fit.translate(-ink.left(), -ink.top());
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(fit.map(word), QColor(0, 159, 238));
        // Grid over the title.
        for (int at : {0, 168, 336, 504}) {
            p.fillRect(QRect(at * scale, 0, 2 * scale, 506 * scale), Qt::black);
            p.fillRect(QRect(0, at * scale, 506 * scale, 2 * scale), Qt::black);
        }
    }
    return img;
}

QImage portrait(int number, int scale)
{
    const QSize size = QSize(kPortraitW, kPortraitH) * scale;
    const int factor = supersampling(8, scale);
    const auto scaled = [scale](void (*draw)(QPainter&)) {
        return [scale, draw](QPainter& p) {
            p.scale(scale, scale);
            draw(p);
        };
    };
    switch (number) {
    case 1: {
        QImage img = renderSupersampled(size, factor, Qt::white, scaled(drawRabbit));
        keepColourForFrame(img, kBlack, qRgb(20, 20, 20), scale);
        paintFrame(img, kBlack, scale);
        return img;
    }
    case 2: {
        QImage img = renderSupersampled(size, factor, Qt::black, [scale](QPainter& p) {
            p.scale(scale, scale);
            p.translate(kSmallSkittleX, kSmallSkittleY);
            p.scale(kSmallSkittleScale, kSmallSkittleScale);
            drawSkittle(p, kSmallSkittleLines);
        });
        // The shine on the belly is pure white and nothing else is: the 111
        // bright body pixels nearest the belly shine (scale² as many at a
        // larger scale), measured in an oval tilted like the shine itself,
        // become pure white.
        const int highlights = kPortrait2Highlights * scale * scale;
        const QPointF shine(kSmallSkittleX + (80.5 - 24) * kSmallSkittleScale,
                            kSmallSkittleY + 141 * kSmallSkittleScale);
        const double tilt = qDegreesToRadians(16.0);
        struct Candidate {
            double distance;
            int x, y;
        };
        QList<Candidate> candidates;
        for (int y = scale; y < size.height() - scale; ++y)
            for (int x = scale; x < size.width() - scale; ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) + qGreen(c) + qBlue(c) < kShineMinBrightness) continue;
                const double dx = (x + 0.5) / scale - shine.x(), dy = (y + 0.5) / scale - shine.y();
                const double across = dx * std::cos(tilt) + dy * std::sin(tilt);
                const double along = -dx * std::sin(tilt) + dy * std::cos(tilt);
                candidates.push_back({std::hypot(across, along / kShineElongation), x, y});
            }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
        if (candidates.size() < highlights) throw std::logic_error("too few pixels near the skittle's shine");
        keepColourForFrame(img, kWhite, qRgb(254, 254, 254), scale);
        for (int i = 0; i < highlights; ++i) img.setPixel(candidates[i].x, candidates[i].y, kWhite);
        paintFrame(img, kWhite, scale);
        return scale == 1 ? toPalette(img) : img;
    }
    case 3: {
        QImage img = renderSupersampled(size, factor, QColor(255, 247, 255), scaled(drawDevilCat));
        keepColourForFrame(img, kBlack, qRgb(20, 20, 20), scale);
        paintFrame(img, kBlack, scale);
        return img;
    }
    case 4: {
        QImage img = renderSupersampled(size, factor, Qt::black, scaled(drawEggCreature));
        keepColourForFrame(img, kWhite, qRgb(250, 250, 250), scale);
        paintFrame(img, kWhite, scale);
        return scale == 1 ? toPalette(img) : img;
    }
    }
    throw std::out_of_range("no such portrait");
}

QImage pieceStrip(const QList<QImage>& portraits, int scale)
{
    const int cellW = (kPortraitW + 1) * scale;
    QImage strip(cellW * 4, kPortraitH * scale, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (int i = 0; i < 4; ++i) {
        const QImage& src = portraits[i];
        const QRgb frame = src.pixel(0, 0) | kBlack;
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) {
                const QRgb c = src.pixel(x, y) | kBlack;
                strip.setPixel(i * cellW + x, y, c == frame ? qRgba(0, 0, 0, 0) : c);
            }
    }
    return strip;
}

QImage iconPicture(const QByteArray& svg, int size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) throw std::runtime_error("icon SVG does not parse");
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        renderer.render(&p, QRectF(0, 0, size, size));
    }
    img = img.convertToFormat(QImage::Format_RGB32);
    if (size != 32) return img;

    // The small icon is stored with the classic sixteen-colour palette and
    // drawn in its black and white only: each pixel goes to the nearer of the two.
    const QVector<QRgb> table{qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                              qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
                              qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                              qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), kWhite};
    QImage out(size, size, QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) out.setPixel(x, y, qGray(img.pixel(x, y)) < 128 ? 0u : 15u);
    return out;
}

QList<StoredFile> allStoredFiles(const QString& titleFontFile, const QByteArray& iconSvg)
{
    QList<StoredFile> files;
    files.push_back({"start_figure.png", encodeStartFigurePng(startPicture(), 1)});
    files.push_back({"board.png", encodePng(boardPicture(titleFontFile))});
    QList<QImage> portraits;
    for (int n = 1; n <= 4; ++n) {
        portraits.push_back(portrait(n));
        files.push_back({QStringLiteral("portrait%1.png").arg(n), encodePng(portraits.back())});
    }
    files.push_back({"pieces.png", encodePng(pieceStrip(portraits))});
    files.push_back({"icon.svg", iconSvg});
    files.push_back({"icon.png", encodePng(iconPicture(iconSvg, 32))});
    for (int size : {16, 48, 64, 128, 256})
        files.push_back({QStringLiteral("icon-%1.png").arg(size), encodePng(iconPicture(iconSvg, size))});

    for (int scale : kStoredScales) {
        const QString suffix = QStringLiteral("@%1x.png").arg(scale);
        files.push_back({"start_figure" + suffix, encodeStartFigurePng(startPicture(scale), scale)});
        files.push_back({"board" + suffix, encodePng(boardPicture(titleFontFile, scale), 0)});
        QList<QImage> finer;
        for (int n = 1; n <= 4; ++n) {
            finer.push_back(portrait(n, scale));
            files.push_back({QStringLiteral("portrait%1").arg(n) + suffix, encodePng(finer.back(), 0)});
        }
        files.push_back({"pieces" + suffix, encodePng(pieceStrip(finer, scale), 0)});
    }
    return files;
}

}  // namespace art
