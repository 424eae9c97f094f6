/*
 * Cuts a strip into equal cells and blends one of them onto a surface.
 */
#include "image_list.h"

#include <QPainter>

void ImageList::setStrip(const QImage& strip)
{
    m_strip = strip.convertToFormat(QImage::Format_ARGB32);
}

// A partial last cell is not counted: a strip 100 wide with cells of 16 gives 6.
int ImageList::count() const { return m_strip.isNull() ? 0 : m_strip.width() / m_cellWidth; }

void ImageList::draw(QImage& surface, int x, int y, int index) const
{
    if (index < 0 || index >= count()) return;
    const QImage cell = m_strip.copy(index * m_cellWidth, 0, m_cellWidth, m_cellHeight);
    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(x, y, cell);
}
