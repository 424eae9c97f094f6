#pragma once

#include <QImage>
#include <QString>

// Equal cells cut from one strip, drawn through their mask: pixels the strip
// marks transparent (alpha 0) leave the surface as it was. Cell sizes and
// places are logical pixels; a cell is drawn with the device pixels of the
// surface it is drawn on.
class ImageList {
public:
    ImageList(int cellWidth, int cellHeight) : m_cellWidth(cellWidth), m_cellHeight(cellHeight) {}

    // A ready-made strip, of the density its device pixel ratio says.
    void setStrip(const QImage& strip);
    // One of the game's stored strips, read for each density it is drawn at
    // when first needed.
    void setStripFile(const QString& fileName);
    // Gives a stored strip's memory back until a cell is drawn again.
    void releaseStrip();
    int count() const;
    // Draws cell `index` with its top-left corner at (x, y); an index out of range draws nothing.
    void draw(QImage& surface, int x, int y, int index) const;

private:
    // The strip that cells for `ratio` are cut from.
    const QImage& stripFor(qreal ratio) const;

    int m_cellWidth;
    int m_cellHeight;
    QString m_fileName;
    mutable QImage m_strip;
    mutable bool m_unreadableTold = false;  // the file could not be read, and a warning said so
};
