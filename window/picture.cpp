#include "picture.h"

#include <QPainter>

Picture::Picture(QWidget* parent) : Control(parent) {}

void Picture::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

QImage& Picture::canvas()
{
    if (m_picture.isNull()) {
        m_picture = QImage(size(), QImage::Format_RGB32);
        m_picture.fill(Qt::white);
        update();
    }
    return m_picture;
}

void Picture::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
