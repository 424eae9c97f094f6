/*
 * Turns a left press followed by a release inside the visible widget into one run of the click
 * handler.
 */
#include "control.h"

#include "handler.h"

#include <QMouseEvent>

Control::Control(QWidget* parent) : QWidget(parent) {}

void Control::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) m_pressed = true;
    event->accept();
}

void Control::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    if (isVisible() && rect().contains(event->position().toPoint())) runHandler(m_onClick);
}

void Control::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The release that ends a double click then finds no press and runs nothing.
    m_pressed = false;
    event->accept();
}
