// Checks the pictures embedded under :/assets/ against the rules the game's
// drawing code relies on: sizes and stored PNG formats, the board's grid,
// blend and title, the portrait frames, the piece strip cut from the
// portraits, the icon's layout, and the finer copies drawn for denser screens.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include "game/start_figure.h"

namespace {

// Filled by readPngHeader from the raw file. The colour type starts at -1 because 0 is a valid one
// (grey), so a header that was not read cannot pass for a grey picture.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = -1;
    int paletteEntries = 0;
    bool hasTransparencyChunk = false;
    QList<QByteArray> otherChunks;  // none a viewer would not know
};

// Reads the chunk headers of a PNG file; returns false on a malformed file.
bool readPngHeader(const QByteArray& data, PngHeader& out)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!data.startsWith(signature)) return false;
    qsizetype at = 8;
    bool sawHeader = false;
    bool sawPixels = false;
    // A chunk begins with four bytes of length and four of type. With fewer than eight bytes left
    // there is no further chunk to read, and the loop ends without having met IEND.
    while (at + 8 <= data.size()) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + at);
        const QByteArray type = data.mid(at + 4, 4);
        const char* body = data.constData() + at + 8;
        // A chunk takes 12 bytes besides its body: length, type and a closing checksum, which is
        // stepped over and not verified. The test comes before the body is looked at, so a chunk
        // that claims more than the file holds is refused first.
        if (at + 12 + qsizetype(length) > data.size()) return false;
        if (type == "IHDR") {
            out.width = int(qFromBigEndian<quint32>(body));
            out.height = int(qFromBigEndian<quint32>(body + 4));
            // Width and height fill bytes 0 to 7 of the body, so the bit depth is byte 8 and the
            // colour type byte 9.
            out.bitDepth = quint8(body[8]);
            out.colourType = quint8(body[9]);
            sawHeader = true;
        } else if (type == "PLTE") {
            // A palette entry is three bytes, red, green and blue: a body of 48 bytes means 16
            // entries.
            out.paletteEntries = int(length / 3);
        } else if (type == "tRNS") {
            out.hasTransparencyChunk = true;
        } else if (type == "IDAT") {
            sawPixels = true;
        } else if (type == "IEND") {
            // The only way to succeed: the end chunk is reached after both a header and pixel
            // data. Bytes behind it are not examined.
            return sawHeader && sawPixels;
        } else if (type != "pHYs") {
            // The resolution chunk pHYs is tolerated without a note; other types are collected so
            // that storedFormat can insist on there being none.
            out.otherChunks << type;
        }
        at += 12 + length;
    }
    // The data ran out before IEND, as in a truncated file.
    return false;
}

// A stored picture. "start.png", "start@2x.png" ... is the whole start
// picture, put together here the plain way: black, with the stored figure at
// its place.
QImage load(const QString& name)
{
    // "start_figure.png" matches neither form, so asking for it gives the stored figure itself and
    // not the composed picture. storedFormat depends on that.
    const bool start = name == QLatin1String("start.png") || name.startsWith(QLatin1String("start@"));
    const QString stored = start ? QString(name).replace(QLatin1String("start"), QLatin1String("start_figure")) : name;
    QImage img(QStringLiteral(":/assets/") + stored);
    if (img.isNull()) {
        // The null image goes back to the caller, where the size comparison fails; the warning
        // tells which file was the cause.
        qWarning("cannot load :/assets/%s", qPrintable(stored));
        return img;
    }
    if (!start) return img;
    const int scale = int(img.devicePixelRatio());  // Qt's reader gives name@2x.png a ratio of 2
    // With a ratio of 2 the painter would draw the figure at half its pixel size on this canvas,
    // whose own ratio is still 1. Resetting it makes one image pixel cover one canvas pixel.
    img.setDevicePixelRatio(1);
    QImage whole(QSize(startFigure::kPictureSize, startFigure::kPictureSize) * scale, img.format());
    whole.setDotsPerMeterX(img.dotsPerMeterX());
    whole.setDotsPerMeterY(img.dotsPerMeterY());
    whole.fill(Qt::black);
    // The painter is a temporary and ends with this statement, so painting is finished before the
    // image is changed again and returned.
    QPainter(&whole).drawImage(QPoint(startFigure::kLeft, startFigure::kTop) * scale, img);
    // Gives the composed picture the ratio that a stored picture of this scale would have been
    // loaded with.
    whole.setDevicePixelRatio(scale);
    return whole;
}

// Sets the alpha to full so that colours compare by red, green and blue alone, whatever alpha the
// loaded format reports.
QRgb opaque(QRgb c) { return c | 0xff000000u; }

QString colourText(QRgb c)
{
    return QStringLiteral("(%1,%2,%3,a%4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
}

// True for 0, 1, 168, 169, 336, 337, 504 and 505 within the 506 pixels of the board. Between two
// lines lie 166 pixels, for example 2..167.
bool onGridLine(int v) { return v % 168 == 0 || v % 168 == 1; }

// Title ink: the title blue mixed with the green-to-white background, which
// never has more blue than red.
bool isTitleInk(QRgb c) { return qBlue(c) - qRed(c) > 40; }

constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;

// The numbers are those the PNG format itself stores in the header, so they compare directly with
// the byte read from the file.
enum PngColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

}  // namespace

// Qt Test runs a slot that has a _data twin once for each row of the twin's table, and the others
// once. The slots share no state: each loads the pictures it needs, so they can be run singly or
// in another order.
class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void storedFormat_data();
    void storedFormat();

    void boardGridLines();
    void boardBlend_data();
    void boardBlend();
    void boardTitle();

    void startFigure();

    void finerPictures_data();
    void finerPictures();

    void portraitFrame_data();
    void portraitFrame();

    void stripCell_data();
    void stripCell();
    void stripCellOnWhite_data();
    void stripCellOnWhite();

    void iconColours();
    void iconLayout_data();
    void iconLayout();
};

void AssetsTest::storedFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("maxPalette");
    // The QImage format that Qt's reader is expected to choose for the stored colour type. It
    // matters beside the file's own format because drawing code works with the loaded image.
    QTest::addColumn<int>("loadedFormat");

    const int rgb32 = QImage::Format_RGB32;
    const int indexed = QImage::Format_Indexed8;
    const int argb32 = QImage::Format_ARGB32;
    // The enum is cast because a value streamed into a row has to have exactly the column's type,
    // here int. A maxPalette of 0 belongs to pictures without a palette and is not used as a
    // limit.
    QTest::newRow("start figure") << "start_figure.png" << 161 << 220 << int(Rgb) << 0 << rgb32;
    QTest::newRow("board") << "board.png" << 506 << 506 << int(Rgb) << 0 << rgb32;
    QTest::newRow("portrait1") << "portrait1.png" << 80 << 73 << int(Rgb) << 0 << rgb32;
    QTest::newRow("portrait2") << "portrait2.png" << 80 << 73 << int(Palette) << 255 << indexed;
    QTest::newRow("portrait3") << "portrait3.png" << 80 << 73 << int(Rgb) << 0 << rgb32;
    QTest::newRow("portrait4") << "portrait4.png" << 80 << 73 << int(Palette) << 255 << indexed;
    QTest::newRow("pieces") << "pieces.png" << 324 << 73 << int(Rgba) << 0 << argb32;
    QTest::newRow("icon") << "icon.png" << 32 << 32 << int(Palette) << 16 << indexed;
    // Size 32 is absent because it is icon.png in the row above, the one icon stored with a
    // palette.
    for (int size : {16, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("icon-%1.png").arg(size);
        QTest::newRow(qPrintable(name)) << name << size << size << int(Rgb) << 0 << rgb32;
    }
}

void AssetsTest::storedFormat()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colourType);
    QFETCH(int, maxPalette);
    QFETCH(int, loadedFormat);

    // The raw bytes are read first because a decoded QImage no longer tells which chunks, bit
    // depth or colour type the file had. The same picture is then loaded to check what Qt makes of
    // it.
    QFile file(QStringLiteral(":/assets/") + name);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name + " is not embedded"));
    PngHeader png;
    QVERIFY2(readPngHeader(file.readAll(), png), "not a well-formed PNG");
    QCOMPARE(png.width, width);
    QCOMPARE(png.height, height);
    QVERIFY2(png.otherChunks.isEmpty(), "only the chunks every viewer knows");
    QCOMPARE(png.colourType, colourType);
    QCOMPARE(png.bitDepth, 8);
    QVERIFY2(!png.hasTransparencyChunk, "no picture uses a tRNS chunk");
    if (colourType == Palette) {
        // At least two colours, since a single one could not show a picture; the upper limit comes
        // from the row.
        QVERIFY(png.paletteEntries >= 2);
        QVERIFY2(png.paletteEntries <= maxPalette, qPrintable(QString::number(png.paletteEntries)));
    } else {
        QCOMPARE(png.paletteEntries, 0);
    }

    const QImage img = load(name);
    QCOMPARE(img.size(), QSize(width, height));
    QCOMPARE(int(img.format()), loadedFormat);
    if (colourType == Palette) QVERIFY(img.colorCount() <= maxPalette);
}

void AssetsTest::boardGridLines()
{
    // Black lines 2 px thick at 0, 168, 336 and 504 both ways; everything
    // else (the nine 166 x 166 cells) is not black.
    const QImage board = load("board.png");
    QCOMPARE(board.size(), QSize(506, 506));
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
            const bool line = onGridLine(x) || onGridLine(y);
            const QRgb c = opaque(board.pixel(x, y));
            // Fails in both directions: a line pixel that is not black and a black pixel inside a
            // cell. The message is built only on a mismatch, which matters with 256036 pixels to
            // visit.
            if (line != (c == kBlack))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3; grid line expected: %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(colourText(c))
                                     .arg(line)));
        }
}

// The colour depends on x + 2y alone, so points far apart with the same sum expect the same
// colour: 85 + 600, 301 + 384 and 485 + 200 all give 685, halfway from green to white, where red
// is about (128 + 255) / 2 = 191. The flat ends have to match exactly; within the blend a few
// steps of rounding are allowed. The points keep clear of the grid lines and the title.
void AssetsTest::boardBlend_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("tolerance");

    const QColor green(128, 189, 38);
    const QColor half(191, 222, 146);
    QTest::newRow("top-left corner") << QPoint(2, 2) << green << 0;
    QTest::newRow("x+2y=250 on the edge of the green") << QPoint(50, 100) << green << 0;
    QTest::newRow("x+2y=250 elsewhere") << QPoint(160, 45) << green << 0;
    QTest::newRow("x+2y=685 in the left column") << QPoint(85, 300) << half << 2;
    QTest::newRow("x+2y=685 in the middle") << QPoint(301, 192) << half << 2;
    QTest::newRow("x+2y=685 top right") << QPoint(485, 100) << half << 2;
    QTest::newRow("x+2y=468, a quarter of the way") << QPoint(100, 184) << QColor(160, 206, 92) << 3;
    QTest::newRow("x+2y=892, three quarters") << QPoint(300, 296) << QColor(223, 239, 201) << 3;
    QTest::newRow("x+2y=1100, white begins") << QPoint(300, 400) << QColor(255, 255, 255) << 0;
    QTest::newRow("bottom-right cell") << QPoint(450, 450) << QColor(255, 255, 255) << 0;
    QTest::newRow("bottom-left cell, above the title") << QPoint(150, 460) << QColor(250, 253, 247) << 3;
}

void AssetsTest::boardBlend()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);

    const QColor got(load("board.png").pixel(at));
    const int dr = std::abs(got.red() - expected.red());
    const int dg = std::abs(got.green() - expected.green());
    const int db = std::abs(got.blue() - expected.blue());
    // The largest of the three differences decides, so a deviation in one channel cannot be
    // averaged away by the other two.
    QVERIFY2(std::max({dr, dg, db}) <= tolerance, qPrintable(QStringLiteral("got %1").arg(colourText(got.rgb()))));
}

void AssetsTest::boardTitle()
{
    const QImage board = load("board.png");
    QRect ink;
    int solid = 0;
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
            const QRgb c = opaque(board.pixel(x, y));
            // The full title blue 0, 159, 238 has 238 more blue than red, and half of it over
            // white still about 119. The green background comes to 38 - 128 = -90, and white and
            // the black grid to 0, so the threshold of 40 separates them and drops only the
            // faintest edge pixels.
            if (!isTitleInk(c)) continue;
            // Uniting with a null rectangle gives the other one, so the first ink pixel starts the
            // box and later ones widen it.
            ink |= QRect(x, y, 1, 1);
            if (c == qRgb(0, 159, 238)) ++solid;
        }
    QVERIFY2(!ink.isNull(), "no title ink");
    const auto near = [](int got, int want) { return std::abs(got - want) <= 2; };
    const QString box =
        QStringLiteral("ink box x %1..%2, y %3..%4").arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom());
    // QRect's right and bottom are the last pixels inside, not one past them, so the box compares
    // directly with pixel positions. Two pixels of play are allowed on each side.
    QVERIFY2(near(ink.left(), 145) && near(ink.right(), 352), qPrintable(box));
    QVERIFY2(near(ink.top(), 472) && near(ink.bottom(), 499), qPrintable(box));
    // Bold letters: plenty of fully covered pixels in the exact title blue.
    QVERIFY2(solid > 400, qPrintable(QString::number(solid)));
    // The grid runs through the word, unbroken.
    for (int x : {168, 169, 336, 337})
        for (int y = ink.top(); y <= ink.bottom(); ++y) QCOMPARE(opaque(board.pixel(x, y)), kBlack);
    // Smooth (anti-aliased) edges: some ink pixels are blends.
    int blended = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb c = opaque(board.pixel(x, y));
            if (isTitleInk(c) && c != qRgb(0, 159, 238)) ++blended;
        }
    QVERIFY2(blended > 100, qPrintable(QString::number(blended)));
}

void AssetsTest::startFigure()
{
    // Black, with the figure standing inside x 171..331, y 140..359.
    const QImage start = load("start.png");
    // Both corners are inside: 331 - 171 + 1 = 161 wide and 359 - 140 + 1 = 220 high, the size of
    // start_figure.png.
    const QRect figure(QPoint(171, 140), QPoint(331, 359));
    int red = 0, white = 0;
    QRect drawn;
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x) {
            const QRgb c = opaque(start.pixel(x, y));
            if (c == kBlack) continue;
            drawn |= QRect(x, y, 1, 1);
            // Counts pixels within 12 of 255, 42, 42 in every channel. Darker shading and blended
            // edges fall outside, which is what lets the count below measure the clear red alone.
            if (std::abs(qRed(c) - 255) <= 12 && std::abs(qGreen(c) - 42) <= 12 && std::abs(qBlue(c) - 42) <= 12) ++red;
            if (qRed(c) >= 230 && qGreen(c) >= 230 && qBlue(c) >= 230) ++white;
        }
    // Tested before the exact comparison because this message names the drawn area when something
    // lies outside the box.
    QVERIFY2(figure.contains(drawn), qPrintable(QStringLiteral("drawn area %1,%2 to %3,%4")
                                                    .arg(drawn.left())
                                                    .arg(drawn.top())
                                                    .arg(drawn.right())
                                                    .arg(drawn.bottom())));
    // It fills its box: gloves reach the sides, head and shadow the ends.
    QCOMPARE(drawn, figure);
    QVERIFY2(white > 3000, qPrintable(QString::number(white)));
    // The rings are mostly their clear red, not a shade of it.
    QVERIFY2(red > 350, qPrintable(QString::number(red)));
}

// The pictures stored for finer screens (name@2x.png, name@3x.png) are the
// same design at scale times the pixels: sizes, grid lines and frames scale
// exactly, and averaged back down they look like the 1x picture.
void AssetsTest::finerPictures_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("2x") << 2;
    QTest::newRow("3x") << 3;
}

void AssetsTest::finerPictures()
{
    QFETCH(int, scale);
    const QString suffix = QStringLiteral("@%1x.png").arg(scale);
    const auto atOneX = [scale](const QImage& fine) {
        return fine.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(fine.size() / scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // Mean difference per channel between a 1x picture and the finer one averaged down.
    const auto difference = [&](const QImage& coarse, const QImage& fine) {
        // Averages the finer picture down to the 1x size first, so that pixels at the same place
        // can be compared.
        const QImage down = atOneX(fine);
        double sum = 0;
        for (int y = 0; y < coarse.height(); ++y)
            for (int x = 0; x < coarse.width(); ++x) {
                const QRgb a = opaque(coarse.pixel(x, y)), b = opaque(down.pixel(x, y));
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        // Divides by three channels for each pixel, giving a mean on the 0..255 scale. A one-pixel
        // picture that is off by 3, 6 and 0 would score 9 / 3 = 3. The limits used below are on
        // this scale, and being means they tolerate small local differences.
        return sum / (3.0 * coarse.width() * coarse.height());
    };

    const QImage board = load("board" + suffix);
    QCOMPARE(board.size(), QSize(506, 506) * scale);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
            // Integer division maps a fine pixel to the 1x pixel that it refines. At 2x the pixels
            // 336..339 become 168 and 169, so a line has to be exactly 4 pixels thick.
            const bool line = onGridLine(x / scale) || onGridLine(y / scale);
            if (line != (opaque(board.pixel(x, y)) == kBlack))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: grid line expected: %3").arg(x).arg(y).arg(line)));
        }
    QVERIFY2(difference(load("board.png"), board) < 2,
             qPrintable(QString::number(difference(load("board.png"), board))));

    const QImage start = load("start" + suffix);
    QCOMPARE(start.size(), QSize(506, 506) * scale);
    QRect drawn;
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x)
            if (opaque(start.pixel(x, y)) != kBlack) drawn |= QRect(x, y, 1, 1);
    // Asks only that nothing is drawn outside the scaled box; that the figure fills its box is
    // checked on the 1x picture.
    QVERIFY(QRect(QPoint(171, 140) * scale, QSize(161, 220) * scale).contains(drawn));
    QVERIFY2(difference(load("start.png"), start) < 4,
             qPrintable(QString::number(difference(load("start.png"), start))));

    const QImage strip = load("pieces" + suffix);
    QCOMPARE(strip.size(), QSize(324, 73) * scale);
    for (int n = 1; n <= 4; ++n) {
        const QImage coarse = load(QStringLiteral("portrait%1.png").arg(n));
        const QImage fine = load(QStringLiteral("portrait%1").arg(n) + suffix);
        QCOMPARE(fine.size(), QSize(80, 73) * scale);
        // The corner pixel belongs to the frame, so the 1x portrait itself supplies the colour
        // that the finer frame has to match exactly.
        const QRgb frame = opaque(coarse.pixel(0, 0));
        // Cells in the strip are 81 pixels apart at 1x although a portrait is only 80 wide. At 2x
        // the third portrait's cell therefore starts at 81 * 2 * 2 = 324.
        const int cell = 81 * scale * (n - 1);
        for (int y = 0; y < fine.height(); ++y)
            for (int x = 0; x < 81 * scale; ++x) {
                // At 2x this is x below 2 or from 158 on, and y below 2 or from 144 on. Columns
                // 160 and 161 exist only in the strip, hence the extra limit on x before the
                // portrait is read. The inside of portrait 2 is not compared with the strip,
                // because it has frame-coloured pixels there, which the 1x strip leaves
                // transparent.
                const bool border = x < scale || y < scale || x >= 79 * scale || y >= 72 * scale;
                const QString where = QStringLiteral("portrait %1 at %2,%3").arg(n).arg(x).arg(y);
                if (border && x < 80 * scale)
                    QVERIFY2(opaque(fine.pixel(x, y)) == frame, qPrintable("frame wrong in " + where));
                // The piece's border, one pixel (two on the right) at 1x, is transparent in the strip.
                if (border)
                    QVERIFY2(qAlpha(strip.pixel(cell + x, y)) == 0, qPrintable("strip opaque in " + where));
                else if (n != 2)
                    QVERIFY2(strip.pixel(cell + x, y) == opaque(fine.pixel(x, y)),
                             qPrintable("strip differs in " + where));
            }
        QVERIFY2(difference(coarse, fine) < 6, qPrintable(QString::number(difference(coarse, fine))));
    }
}

void AssetsTest::portraitFrame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("frameColouredInside");

    QTest::newRow("rabbit") << "portrait1.png" << QColor(Qt::black) << QColor(Qt::white) << 0;
    // The skittle has 111 pixels of its frame colour inside the frame. They are transparent in the
    // strip as well, which explains its higher count in stripCell_data.
    QTest::newRow("skittle") << "portrait2.png" << QColor(Qt::white) << QColor(Qt::black) << 111;
    QTest::newRow("devil cat") << "portrait3.png" << QColor(Qt::black) << QColor(255, 247, 255) << 0;
    QTest::newRow("egg creature") << "portrait4.png" << QColor(Qt::white) << QColor(Qt::black) << 0;
}

void AssetsTest::portraitFrame()
{
    QFETCH(QString, name);
    QFETCH(QColor, frame);
    QFETCH(QColor, background);
    QFETCH(int, frameColouredInside);

    const QImage img = load(name);
    QCOMPARE(img.size(), QSize(80, 73));
    int inside = 0;
    QSet<QRgb> interiorColours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = opaque(img.pixel(x, y));
            // The frame is one pixel wide on the 80 x 73 picture, so the inside runs over x 1..78
            // and y 1..71.
            const bool edge = x == 0 || y == 0 || x == 79 || y == 72;
            if (edge) {
                if (c != frame.rgb())
                    QFAIL(qPrintable(QStringLiteral("frame pixel %1,%2 is %3").arg(x).arg(y).arg(colourText(c))));
            } else {
                interiorColours.insert(c);
                if (c == frame.rgb()) ++inside;
            }
        }
    QCOMPARE(inside, frameColouredInside);
    // The picture sits on its background colour (the top corners are clear),
    // and is a real picture rather than a few flat blocks.
    QCOMPARE(opaque(img.pixel(1, 1)), background.rgb());
    QCOMPARE(opaque(img.pixel(78, 1)), background.rgb());
    // More than 60 different colours inside; the frame's colour counts only where it also occurs
    // there.
    QVERIFY2(interiorColours.size() > 60, qPrintable(QString::number(interiorColours.size())));
}

void AssetsTest::stripCell_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("portrait");
    QTest::addColumn<int>("transparent");

    // The border alone gives 375: a cell has 81 * 73 = 5913 pixels and the opaque inside 78 * 71 =
    // 5538. The skittle adds its 111 frame-coloured inside pixels, which makes 486.
    QTest::newRow("cell 0: rabbit") << 0 << "portrait1.png" << 375;
    QTest::newRow("cell 1: skittle") << 1 << "portrait2.png" << 486;
    QTest::newRow("cell 2: devil cat") << 2 << "portrait3.png" << 375;
    QTest::newRow("cell 3: egg creature") << 3 << "portrait4.png" << 375;
}

void AssetsTest::stripCell()
{
    QFETCH(int, cell);
    QFETCH(QString, portrait);
    QFETCH(int, transparent);

    const QImage strip = load("pieces.png");
    const QImage face = load(portrait);
    QCOMPARE(strip.size(), QSize(324, 73));
    const QRgb frame = opaque(face.pixel(0, 0));
    int clear = 0;
    for (int y = 0; y < 73; ++y)
        for (int x = 0; x < 81; ++x) {
            // Taken with its alpha, not through opaque(), because here the alpha is what is being
            // tested.
            const QRgb s = strip.pixel(81 * cell + x, y);
            const QString where = QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(colourText(s));
            QVERIFY2(qAlpha(s) == 0 || qAlpha(s) == 255, qPrintable("partial alpha at " + where));
            if (qAlpha(s) == 0) {
                ++clear;
                // Column 80 is accepted first because the portrait ends at 79 and has no pixel to
                // compare there.
                QVERIFY2(x == 80 || opaque(face.pixel(x, y)) == frame,
                         qPrintable("transparent where the portrait is not frame-coloured at " + where));
            } else {
                // Has to come before the two checks below: a failed QVERIFY2 leaves the function,
                // so the portrait is not read beyond its last column.
                QVERIFY2(x < 80, qPrintable("column 80 must be transparent at " + where));
                QVERIFY2(opaque(face.pixel(x, y)) != frame, qPrintable("frame colour left opaque at " + where));
                QVERIFY2(s == opaque(face.pixel(x, y)), qPrintable("differs from the portrait at " + where));
            }
        }
    QCOMPARE(clear, transparent);
}

// Uses the same rows; the transparent column is simply not fetched by this test.
void AssetsTest::stripCellOnWhite_data() { stripCell_data(); }

void AssetsTest::stripCellOnWhite()
{
    QFETCH(int, cell);
    QFETCH(QString, portrait);

    // Drawn through its mask onto white, a cell shows the portrait's inside
    // with a white border: 1 px left, top and bottom, 2 px right.
    const QImage strip = load("pieces.png");
    const QImage face = load(portrait);
    // An opaque canvas the size of one cell, so that each pixel read back is either the piece or
    // the white behind it.
    QImage canvas(81, 73, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished before the canvas is read.
        QPainter p(&canvas);
        p.drawImage(QPoint(0, 0), strip, QRect(81 * cell, 0, 81, 73));
    }
    for (int y = 0; y < 73; ++y)
        for (int x = 0; x < 81; ++x) {
            const bool border = x == 0 || y == 0 || y == 72 || x >= 79;
            // This holds for the skittle too, although 111 of its inside pixels are transparent:
            // its frame colour is white, so the white canvas shows through in just the colour the
            // portrait has there. The black-framed portraits have no frame-coloured pixels inside.
            const QRgb want = border ? kWhite : opaque(face.pixel(x, y));
            const QRgb got = opaque(canvas.pixel(x, y));
            if (got != want)
                QFAIL(qPrintable(
                    QStringLiteral("%1,%2: got %3, want %4").arg(x).arg(y).arg(colourText(got), colourText(want))));
        }
}

void AssetsTest::iconColours()
{
    const QImage icon = load("icon.png");
    QSet<QRgb> used;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
            used.insert(icon.pixel(x, y));
        }
    // The palette holds 16 entries although the pixels use only two of them, so the stored size
    // and the used colours are checked separately.
    QCOMPARE(icon.colorCount(), 16);
    QCOMPARE(used, (QSet<QRgb>{kBlack, kWhite}));
}

void AssetsTest::iconLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("icon.png") << "icon.png";
    for (int size : {16, 48, 64, 128, 256}) QTest::addRow("icon-%d", size) << QStringLiteral("icon-%1.png").arg(size);
}

void AssetsTest::iconLayout()
{
    QFETCH(QString, name);

    // Rows top to bottom; X cross, O nought, . empty.
    const char* const layout[3] = {"X.O", "OX.", "OX."};
    const QImage icon = load(name);
    QCOMPARE(icon.width(), icon.height());
    // Pixels per design unit: 0.5 for the 16-pixel icon, 1 for 32 and 8 for 256. One set of
    // positions thus serves all sizes.
    const double unit = icon.width() / 32.0;  // the design is on a 32-unit grid
    const auto inked = [&](double ux, double uy) {
        const QRgb c = icon.pixel(int(ux * unit), int(uy * unit));
        // Ink is judged by the darkest channel, so a coloured stroke counts as well as a black
        // one, while white and very pale edge pixels do not.
        return std::min({qRed(c), qGreen(c), qBlue(c)}) < 200;
    };
    // Grid lines at units 10 and 21; cells 10 units square at 0, 11, 22.
    for (double along : {2.5, 15.5, 29.5}) {
        // Samples the middle of each one-unit line, at three places that lie in different cells
        // and so away from the crossings.
        QVERIFY(inked(10.5, along) && inked(21.5, along));
        QVERIFY(inked(along, 10.5) && inked(along, 21.5));
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // The cells repeat every 11 units, ten for the cell and one for the line, so the
            // centres are at 5, 16 and 27.
            const double cx = col * 11 + 5, cy = row * 11 + 5;
            int inkInCell = 0;
            // Takes 15 x 15 samples around the centre. They reach 3.5 units out, which stays clear
            // of the grid lines at 5 units and beyond. Steps of 0.5 are exact in binary, so the
            // last value 3.5 is really included.
            for (double dy = -3.5; dy <= 3.5; dy += 0.5)
                for (double dx = -3.5; dx <= 3.5; dx += 0.5) inkInCell += inked(cx + dx, cy + dy);
            const bool centre = inked(cx, cy);
            // A cell without ink is empty. Otherwise the centre decides: the strokes of a cross
            // meet there, while a nought is hollow.
            const char got = inkInCell == 0 ? '.' : centre ? 'X' : 'O';
            QVERIFY2(got == layout[row][col],
                     qPrintable(QStringLiteral("row %1 column %2: got %3").arg(row).arg(col).arg(got)));
        }
}

// Runs without a GUI application object; loading a QImage and painting on one need no window
// system.
QTEST_GUILESS_MAIN(AssetsTest)
#include "tst_assets.moc"
