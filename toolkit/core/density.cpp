/*
 * Turns a stored picture into one that fits a device pixel ratio. readPicture() picks the file by
 * scale, decodes it, sets it into its surroundings if asked, and passes it to resampled() when the
 * ratio is not the stored scale. Reduction runs through averagedDown(), which blends rows first
 * and columns second with the weights from coverage(); enlargement is left to Qt. No state is kept
 * between calls.
 */
#include "toolkit/core/density.h"

#include "toolkit/core/opaque_png.h"

#include <QImageReader>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The source pixels one new pixel covers along one axis, with the share of each.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Three source pixels brought to two (factor 2/3): new pixel 0 covers 0 to 1.5 and gets the
// weights 2/3 and 1/3 from source pixel 0 on; new pixel 1 covers 1.5 to 3 and gets 1/3 and 2/3
// from source pixel 1 on.
std::vector<Span> coverage(int sourceLength, int length, double factor)
{
    std::vector<Span> spans(length);
    for (int i = 0; i < length; ++i) {
        const double from = i / factor;
        // The length is rounded up, so the last new pixel can reach past the source: 5 pixels at
        // factor 0.5 give 3, and the last would cover 4 to 6. It is cut at 5.
        const double to = std::min((i + 1) / factor, double(sourceLength));
        Span& span = spans[i];
        span.first = int(std::floor(from));
        double total = 0;
        for (int j = span.first; j < to; ++j) {
            const double share = std::min(to, j + 1.0) - std::max(from, double(j));
            span.weights.push_back(float(share));
            total += share;
        }
        // Dividing by the total makes the weights add up to 1, so a cut-off last pixel is not
        // darker than the rest.
        for (float& weight : span.weights) weight = float(weight / total);
    }
    return spans;
}

// Area-average reduction by `factor` (< 1), row by row so that it needs no
// more than one line of working memory.
QImage averagedDown(const QImage& image, double factor)
{
    // Both formats have 4 bytes per pixel, which the QRgb casts below rely on. Premultiplied
    // colours keep transparent pixels from tinting the average.
    const QImage source =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // The 1e-9 absorbs rounding errors: a product of 200.00000000001 gives 200 pixels, not 201.
    const QSize size(int(std::ceil(source.width() * factor - 1e-9)), int(std::ceil(source.height() * factor - 1e-9)));
    const std::vector<Span> columns = coverage(source.width(), size.width(), factor);
    const std::vector<Span> rows = coverage(source.height(), size.height(), factor);
    QImage out(size, source.format());
    std::vector<float> line(size_t(source.width()) * 4);
    for (int y = 0; y < size.height(); ++y) {
        std::fill(line.begin(), line.end(), 0.0f);
        const Span& row = rows[y];
        for (size_t k = 0; k < row.weights.size(); ++k) {
            const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(row.first + int(k)));
            const float w = row.weights[k];
            for (int x = 0; x < source.width(); ++x) {
                float* sum = &line[size_t(x) * 4];
                sum[0] += w * qRed(pixels[x]);
                sum[1] += w * qGreen(pixels[x]);
                sum[2] += w * qBlue(pixels[x]);
                sum[3] += w * qAlpha(pixels[x]);
            }
        }
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const Span& column = columns[x];
            float c[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < column.weights.size(); ++k)
                for (int i = 0; i < 4; ++i) c[i] += column.weights[k] * line[size_t(column.first + int(k)) * 4 + i];
            const auto channel = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
            target[x] = qRgba(channel(c[0]), channel(c[1]), channel(c[2]), channel(c[3]));
        }
    }
    return out;
}

// `picture` (stored for `scale`) in its surroundings.
QImage surrounded(const QImage& picture, const Surroundings& surroundings, int scale)
{
    QImage whole(surroundings.whole * scale, picture.format());
    if (whole.isNull()) return {};
    whole.setDotsPerMeterX(picture.dotsPerMeterX());
    whole.setDotsPerMeterY(picture.dotsPerMeterY());
    whole.fill(surroundings.colour);
    // The intersection keeps the copy inside `whole`: what reaches over the right or bottom edge
    // is dropped.
    const QRect part = QRect(surroundings.at * scale, picture.size()) & whole.rect();
    const int bytesPerPixel = picture.depth() / 8;
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(whole.scanLine(y) + part.left() * bytesPerPixel, picture.constScanLine(y - part.top()),
                    size_t(part.width() * bytesPerPixel));
    return whole;
}

}  // namespace

// Ratio 1.25 takes 2 and 2.5 takes 3. Nothing finer than 3 is stored, so 4 also takes 3 and is
// enlarged afterwards.
int storedScale(qreal ratio) { return ratio <= 1 ? 1 : ratio <= 2 ? 2 : 3; }

QString storedFile(const QString& fileName, int scale)
{
    if (scale == 1) return fileName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return fileName.left(dot) + QStringLiteral("@%1x").arg(scale) + fileName.mid(dot);
}

QImage readPicture(const QString& fileName, qreal ratio, const std::optional<Surroundings>& surroundings)
{
    const int scale = storedScale(ratio);
    const QString file = storedFile(fileName, scale);
    QImage picture = readOpaquePng(file);
    if (picture.isNull()) {
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        picture = reader.read();
    }
    if (!picture.isNull() && surroundings) picture = surrounded(picture, *surroundings, scale);
    // A picture that could not be read leaves here as a null image, before any resampling.
    if (picture.isNull() || qFuzzyCompare(ratio, qreal(scale))) {
        picture.setDevicePixelRatio(scale);
        return picture;
    }
    return resampled(picture, scale, ratio);
}

QImage resampled(const QImage& image, qreal from, qreal to)
{
    QImage result;
    if (qFuzzyCompare(from, to))
        result = image;
    else if (to < from)
        result = averagedDown(image, to / from);
    else {
        // From 4-byte pixels, as averagedDown reads them: both ways give the same format.
        const QImage source =
            image.format() == QImage::Format_RGB888 ? image.convertToFormat(QImage::Format_RGB32) : image;
        // 100 pixels brought from 3 to 4 become ceil(133.33) = 134.
        result = source.scaled(
            QSize(int(std::ceil(image.width() * to / from - 1e-9)), int(std::ceil(image.height() * to / from - 1e-9))),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    result.setDevicePixelRatio(to);
    return result;
}
