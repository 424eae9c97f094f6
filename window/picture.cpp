/*
 * Holds a picture that is set directly or read from a file on first use. Painting, picture() and
 * canvas() go through readFile(), which takes the result readSoon() started or reads on the spot.
 */
#include "picture.h"

#include <QImageReader>
#include <QPainter>

QImage readPicture(const QString& fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

Picture::Picture(QWidget* parent) : Control(parent) {}

void Picture::setPicture(const QImage& picture)
{
    // Dropping a future from std::async waits for its thread, so this blocks while a read is
    // running.
    m_reading = {};
    m_fileName.clear();
    m_picture = picture;
    update();
}

void Picture::setPictureFile(const QString& fileName)
{
    m_reading = {};
    m_fileName = fileName;
    m_picture = QImage();
    update();
}

void Picture::readSoon()
{
    if (!m_fileName.isEmpty() && !m_reading.valid())
        m_reading = std::async(std::launch::async, readPicture, m_fileName);
}

void Picture::readFile() const
{
    if (m_fileName.isEmpty()) return;
    m_picture = m_reading.valid() ? m_reading.get() : readPicture(m_fileName);
    // An empty name marks the file as done, so even a failed read is not repeated.
    m_fileName.clear();
}

const QImage& Picture::picture() const
{
    readFile();
    return m_picture;
}

QImage& Picture::canvas()
{
    readFile();
    if (m_picture.isNull()) {
        m_picture = QImage(size(), QImage::Format_RGB32);
        m_picture.fill(Qt::white);
        update();
    }
    return m_picture;
}

void Picture::paintEvent(QPaintEvent*)
{
    readFile();
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
