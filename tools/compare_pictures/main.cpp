// dv-compare-pictures <expected> <actual> [<marked>]
// Compares two pictures by their pixels, not their bytes: a newer libpng or an
// image editor may store the same picture differently. Exit 0 when every pixel
// is the same (fully transparent pixels are the same whatever colour they
// carry), 1 when they differ, 2 when a picture cannot be read. Where they
// differ, says how many pixels, where, and how much, and writes <marked>: the
// expected picture, faded, with the differing pixels in magenta.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QString hex(QRgb pixel) { return QStringLiteral("#%1").arg(pixel, 8, 16, QLatin1Char('0')); }

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

QImage marked(const QImage& expected, const QImage& differs)
{
    QImage out = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = out.pixel(x, y);
            out.setPixel(x, y,
                         differs.pixelIndex(x, y)
                             ? qRgb(255, 0, 255)
                             : qRgb(128 + qRed(pixel) / 2, 128 + qGreen(pixel) / 2, 128 + qBlue(pixel) / 2));
        }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: dv-compare-pictures <expected> <actual> [<marked>]\n");
        return 2;
    }
    const QImage expected =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage actual = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const auto& [picture, name] : {std::pair{&expected, argv[1]}, std::pair{&actual, argv[2]}})
        if (picture->isNull()) {
            std::fprintf(stderr, "%s: not a picture that can be read\n", name);
            return 2;
        }
    if (expected.size() != actual.size()) {
        std::printf("the sizes differ: %d x %d expected, %d x %d here\n", expected.width(), expected.height(),
                    actual.width(), actual.height());
        return 1;
    }

    QImage differs(expected.size(), QImage::Format_Mono);
    differs.fill(0);
    qint64 count = 0;
    int largest = 0;
    QRect area;
    QPoint first(-1, -1);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = expected.pixel(x, y), b = actual.pixel(x, y);
            if (a == b) continue;
            if (!count) first = {x, y};
            ++count;
            largest = std::max(largest, channelDifference(a, b));
            area |= QRect(x, y, 1, 1);
            differs.setPixel(x, y, 1);
        }
    if (!count) return 0;

    std::printf("%lld of %lld pixels differ, by up to %d in a channel, within x %d-%d, y %d-%d\n"
                "the first at (%d, %d): %s expected, %s here (premultiplied ARGB)\n",
                count, qint64(expected.width()) * expected.height(), largest, area.left(), area.right(), area.top(),
                area.bottom(), first.x(), first.y(), qPrintable(hex(expected.pixel(first))),
                qPrintable(hex(actual.pixel(first))));
    if (argc == 4) {
        if (marked(expected, differs).save(QString::fromLocal8Bit(argv[3])))
            std::printf("the differing pixels are marked in magenta in %s\n", argv[3]);
        else
            std::fprintf(stderr, "%s: could not be written\n", argv[3]);
    }
    return 1;
}
