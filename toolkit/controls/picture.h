#pragma once

#include "toolkit/controls/control.h"
#include "toolkit/core/density.h"

#include <QImage>
#include <QString>
#include <functional>
#include <future>
#include <vector>

// Shows its picture unscaled from its top-left corner, clipped and opaque.
// Without a picture it paints nothing, so what lies below shows through.
// Positions and sizes are logical pixels; the picture itself has the device
// pixels of the screen the control is on (devicePixelRatioF()), and is made
// anew, when it is next needed, if the control moves to a screen of another
// density.
class Picture : public Control {
public:
    explicit Picture(QWidget* parent);

    // A ready-made picture, shown at its own device pixel ratio.
    void setPicture(const QImage& picture);
    // One of the game's stored pictures, read for the control's pixel density
    // only when it is first needed (painted or asked for): a picture that
    // starts out hidden costs neither time nor memory until it is shown, and
    // one that is hidden gives its memory back until it is shown again.
    void setPictureFile(const QString& fileName);
    // ... stored without its plain surroundings, which the control adds.
    void setPictureFile(const QString& fileName, const Surroundings& surroundings);
    // For a big picture (the start screen, the board): not kept in memory but
    // read again for each repaint, a band of rows at a time, down to the
    // lowest row the repaint needs. Only at the densities it is stored for; a
    // picture that has to be resampled is read once and kept as usual.
    void readForEachPaint() { m_readForEachPaint = true; }
    // Starts reading a picture that is kept on another thread now, for one
    // that is shown at once: it is then read while the rest of the window is built.
    void readSoon();
    bool hasPicture() const { return !picture().isNull(); }
    const QImage& picture() const;

    // The surface to draw on, in device pixels with its device pixel ratio
    // set; a control without a picture gets a new white one of its own size.
    QImage& canvas();
    // Call after drawing on the canvas.
    void canvasChanged() { update(); }
    // Draws on the canvas now, and again on the new canvas whenever the
    // control's pixel density changes.
    void drawOnCanvas(std::function<void(QImage&)> drawing);

    // Screen readers read it as a picture; one without a name only decorates.
    QAccessibleInterface* makeAccessible() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Makes the picture (stored or canvas) fit the control's current density.
    void keepDensity() const;
    // Whether readForEachPaint() applies at the current density.
    bool readsForEachPaint() const;
    // Paints `area` (logical pixels) straight from the stored file; false if
    // it cannot, and then the picture is read and kept.
    bool paintFromFile(const QRect& area);

    mutable QImage m_picture;
    QString m_fileName;                                    // read into m_picture for each density it is shown at
    std::optional<Surroundings> m_surroundings;            // of the stored picture
    bool m_blankCanvas = false;                            // m_picture is a canvas that started out white
    mutable bool m_unreadableTold = false;                 // the file could not be read, and a warning said so
    std::vector<std::function<void(QImage&)>> m_drawings;  // made on the canvas, in order
    mutable std::future<QImage> m_reading;
    qreal m_readingRatio = 0;
    bool m_readForEachPaint = false;
};
