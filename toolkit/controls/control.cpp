/*
 * Turns a left press and release within one control into a click, and runs the handler if the
 * input gate lets it act.
 */
#include "toolkit/controls/control.h"

#include "toolkit/access/access.h"
#include "toolkit/controls/handler.h"
#include "toolkit/core/input_gate.h"

#include <QMouseEvent>

Control::Control(QWidget* parent) : QWidget(parent)
{
    installAccessibility();
    inputGate::install();
}

void Control::click()
{
    if (inputGate::mayAct(this)) runHandler(m_onClick);
}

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
    if (rect().contains(event->position().toPoint())) click();
}

void Control::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends press, release, double click, release: with the flag cleared, the last release
    // makes no second click.
    m_pressed = false;
    event->accept();
}
