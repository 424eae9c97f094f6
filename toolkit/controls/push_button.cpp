/*
 * Ties a Qt push button's click to one stored handler, run through runHandler() so that its errors
 * stop there. Mouse, Space and Enter all end in the same clicked signal.
 */
#include "toolkit/controls/push_button.h"

#include "toolkit/access/access.h"
#include "toolkit/controls/handler.h"
#include "toolkit/core/input_gate.h"

#include <QKeyEvent>
#include <QMouseEvent>

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    installAccessibility();
    inputGate::install();
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { runHandler(m_onClick); });
}

void PushButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void PushButton::keyPressEvent(QKeyEvent* event)
{
    // Qt lets Enter press only a default button; this game has none, and Enter presses the focused one.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is masked out; auto-repeat is refused
    // so that holding the key clicks once.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat())
        click();
    else
        QPushButton::keyPressEvent(event);
}

std::optional<QString> PushButton::spokenText(QAccessible::Text t) const
{
    // "&Play" with the note "new" is read as "Play. new".
    if (t == QAccessible::Name && !m_spokenNote.isEmpty())
        return text().remove(u'&') + QStringLiteral(". ") + m_spokenNote;
    if (t == QAccessible::Description && !m_spokenDescription.isEmpty()) return m_spokenDescription;
    return std::nullopt;
}
