#pragma once

#include "control.h"

#include <QImage>
#include <QString>
#include <future>

// Reads one of the game's embedded PNG pictures. Unlike QImage(fileName), it
// goes straight to Qt's own PNG reader instead of first loading every image
// format plugin installed on the machine to ask whether it wants the file.
QImage readPicture(const QString& fileName);

// Shows its picture unscaled from its top-left corner, clipped and opaque.
// Without a picture it paints nothing, so what lies below shows through.
class Picture : public Control {
public:
    explicit Picture(QWidget* parent);

    void setPicture(const QImage& picture);
    // Like setPicture(QImage(fileName)), but the file is only read when the
    // picture is first needed (painted or asked for): a picture that starts
    // out hidden costs neither time nor memory until it is shown.
    void setPictureFile(const QString& fileName);
    // Starts reading that file on another thread now, for a picture that is
    // shown at once: it is then read while the rest of the window is built.
    void readSoon();
    bool hasPicture() const { return !picture().isNull(); }
    const QImage& picture() const;

    // The surface to draw on; a control without a picture gets a new white one of its own size.
    QImage& canvas();
    // Call after drawing on the canvas.
    void canvasChanged() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void readFile() const;

    mutable QImage m_picture;
    mutable QString m_fileName;  // read into m_picture when first needed
    mutable std::future<QImage> m_reading;
};
