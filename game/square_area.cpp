#include "game/square_area.h"

#include "toolkit/access/access.h"
#include "toolkit/access/accessible_objects.h"
#include "toolkit/core/input_gate.h"

#include <QKeyEvent>
#include <QPainter>

SquareArea::SquareArea(QWidget* parent, int square) : Picture(parent), m_square(square)
{
    setFocusPolicy(Qt::TabFocus);
    setContent({});
}

void SquareArea::setContent(const QString& content)
{
    if (content == m_content) return;
    m_content = content;
    reportAccessibleChanges();
}

QString SquareArea::spokenName() const
{
    // A comma, not a colon: a synthesizer reads out the colon as a word.
    const QString place = QStringLiteral("Felt %1").arg(m_square);
    return m_content.isEmpty() ? place : place + QStringLiteral(", ") + m_content;
}

QAccessibleInterface* SquareArea::makeAccessible()
{
    return new PressableAccessible(this, QAccessible::Button, [](QWidget* w) { static_cast<SquareArea*>(w)->click(); });
}

std::optional<QString> SquareArea::spokenText(QAccessible::Text t) const
{
    if (t == QAccessible::Name) return spokenName();
    return std::nullopt;
}

SquareArea* SquareArea::neighbour(int columns, int rows) const
{
    const int column = (m_square - 1) % 3 + columns;
    const int row = (m_square - 1) / 3 + rows;
    if (column < 0 || column > 2 || row < 0 || row > 2) return nullptr;
    for (QObject* sibling : parentWidget()->children())
        if (auto* other = dynamic_cast<SquareArea*>(sibling); other && other->square() == row * 3 + column + 1)
            return other;
    return nullptr;
}

void SquareArea::keyPressEvent(QKeyEvent* event)
{
    if (!m_keyboardFocus) {
        m_keyboardFocus = true;  // the focus was placed here; now the keyboard uses it
        update();
    }
    SquareArea* next = nullptr;
    switch (event->key()) {
    case Qt::Key_Left: next = neighbour(-1, 0); break;
    case Qt::Key_Right: next = neighbour(1, 0); break;
    case Qt::Key_Up: next = neighbour(0, -1); break;
    case Qt::Key_Down: next = neighbour(0, 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key is one click, as a held mouse button is.
        if (!event->isAutoRepeat()) click();
        return;
    default: Picture::keyPressEvent(event); return;
    }
    // At the edge of the board the focus stays where it is.
    if (next && next->isVisible()) next->setFocus(Qt::TabFocusReason);
}

void SquareArea::focusInEvent(QFocusEvent* event)
{
    // When its window becomes active with nothing in it focused, Qt hands the
    // focus to the first control that Tab reaches. A square does not take it
    // that way, only back when it had been given it before.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason && !m_givenFocus) {
        clearFocus();
        return;
    }
    m_givenFocus = true;
    // Placed by the program (as when the board appears), the focus shows no
    // frame until the keyboard uses it: a mouse player sees the board unchanged.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        m_keyboardFocus = true;
    Picture::focusInEvent(event);
    update();
}

void SquareArea::focusOutEvent(QFocusEvent* event)
{
    // Going with its window, under a popup or to a message box, the focus
    // comes back to it. (Qt 6.4 says ActiveWindowFocusReason as the box takes
    // the keyboard; Qt 6.8, showing a box inside the window, another reason.)
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !inputGate::openedBox())
        m_givenFocus = m_keyboardFocus = false;
    Picture::focusOutEvent(event);
    update();
}

namespace {

// A frame `width` pixels wide along the inside of `outer`.
void drawRing(QPainter& painter, const QRect& outer, int width, const QColor& color)
{
    painter.fillRect(outer.left(), outer.top(), outer.width(), width, color);
    painter.fillRect(outer.left(), outer.bottom() - width + 1, outer.width(), width, color);
    painter.fillRect(outer.left(), outer.top(), width, outer.height(), color);
    painter.fillRect(outer.right() - width + 1, outer.top(), width, outer.height(), color);
}

}  // namespace

void SquareArea::paintEvent(QPaintEvent* event)
{
    Picture::paintEvent(event);
    if (!hasFocus() || !m_keyboardFocus) return;
    // Yellow between two black lines, so it shows on the light and the dark parts of the board.
    QPainter painter(this);
    const QRect outer = rect().adjusted(4, 4, -5, -5);
    drawRing(painter, outer, 7, Qt::black);
    drawRing(painter, outer.adjusted(1, 1, -1, -1), 5, Qt::yellow);
}
