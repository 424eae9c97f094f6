#pragma once

#include "control.h"

#include <QImage>

// Shows its picture unscaled from its top-left corner, clipped and opaque.
// Without a picture it paints nothing, so what lies below shows through.
class Picture : public Control {
public:
    explicit Picture(QWidget* parent);

    void setPicture(const QImage& picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage& picture() const { return m_picture; }

    // The surface to draw on; a control without a picture gets a new white one of its own size.
    QImage& canvas();
    // Call after drawing on the canvas.
    void canvasChanged() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
