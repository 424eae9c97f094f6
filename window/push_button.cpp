/*
 * Passes a button's clicks to runHandler().
 */
#include "push_button.h"

#include "handler.h"

#include <QMouseEvent>

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        runHandler(m_onClick);
    });
}

// Swallowed, so the second press of a double click does not click again.
void PushButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
