#include "toolkit/controls/image_list.h"

#include "toolkit/core/asset_log.h"
#include "toolkit/core/density.h"

#include <QPainter>

namespace {

int cellCount(const QImage& strip, int cellWidth)
{
    return strip.isNull() ? 0 : qRound(strip.deviceIndependentSize().width()) / cellWidth;
}

}  // namespace

void ImageList::setStrip(const QImage& strip)
{
    m_fileName.clear();
    m_strip = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void ImageList::setStripFile(const QString& fileName)
{
    m_fileName = fileName;
    m_strip = QImage();
    m_unreadableTold = false;
}

void ImageList::releaseStrip()
{
    if (!m_fileName.isEmpty()) m_strip = QImage();
}

const QImage& ImageList::stripFor(qreal ratio) const
{
    const int scale = storedScale(ratio);
    if (!m_fileName.isEmpty() && (m_strip.isNull() || m_strip.devicePixelRatio() != scale)) {
        m_strip = readPicture(m_fileName, scale).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (m_strip.isNull() && !m_unreadableTold) {
            m_unreadableTold = true;  // it is tried again at each draw
            qCWarning(lcAssets).noquote() << "cannot read the picture" << storedFile(m_fileName, scale);
        }
    }
    return m_strip;
}

int ImageList::count() const { return cellCount(m_strip.isNull() ? stripFor(1) : m_strip, m_cellWidth); }

void ImageList::draw(QImage& surface, int x, int y, int index) const
{
    const qreal ratio = surface.devicePixelRatio();
    const QImage& strip = stripFor(ratio);
    if (index < 0 || index >= cellCount(strip, m_cellWidth)) return;
    // Cut the cell at the strip's density, then bring it to the surface's:
    // each cell is resampled on its own, so no cell bleeds into the next.
    const qreal scale = strip.devicePixelRatio();
    const QImage cell = resampled(
        strip.copy(qRound(index * m_cellWidth * scale), 0, qRound(m_cellWidth * scale), qRound(m_cellHeight * scale)),
        scale, ratio);
    // Drawn in device pixels, one for one, at the device point of (x, y): with
    // both ratios set to 1 the painter neither scales nor rounds a half pixel.
    const QPoint at(qRound(x * ratio), qRound(y * ratio));
    surface.setDevicePixelRatio(1);
    QImage devicePixels = cell;
    devicePixels.setDevicePixelRatio(1);
    {
        QPainter painter(&surface);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(at, devicePixels);
    }
    surface.setDevicePixelRatio(ratio);
}
