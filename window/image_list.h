#pragma once

#include <QImage>

// Equal cells cut from one strip, drawn through their mask: pixels the strip
// marks transparent (alpha 0) leave the surface as it was.
class ImageList {
public:
    ImageList(int cellWidth, int cellHeight) : m_cellWidth(cellWidth), m_cellHeight(cellHeight) {}

    void setStrip(const QImage& strip);
    int count() const;
    // Draws cell `index` with its top-left corner at (x, y); an index out of range draws nothing.
    void draw(QImage& surface, int x, int y, int index) const;

private:
    int m_cellWidth;
    int m_cellHeight;
    QImage m_strip;
};
