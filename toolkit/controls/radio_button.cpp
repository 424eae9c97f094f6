#include "toolkit/controls/radio_button.h"

#include "toolkit/access/access.h"
#include "toolkit/controls/handler.h"
#include "toolkit/core/input_gate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <utility>

namespace {

// The buttons of `button`'s group (its parent's), in their order. Found as
// QRadioButtons: the class has no meta-object of its own to be found by.
QList<RadioButton*> groupOf(const RadioButton* button)
{
    QList<RadioButton*> group;
    for (QRadioButton* sibling : button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (auto* radio = dynamic_cast<RadioButton*>(sibling)) group << radio;
    return group;
}

// The buttons are laid out for a 13-pixel indicator with the text 4 pixels
// after it; the wider standard metrics would cut off the end of a caption that
// fills its button. Otherwise they look like every other radio button.
class RadioButtonStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return 13;
        case PM_RadioButtonLabelSpacing: return 4;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    // The focus mark, shown as the standard style shows it (once the keyboard
    // has moved the focus), but in yellow: the standard dark blue all but
    // vanishes on the black panel (a contrast of 1.33 to 1).
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameFocusRect) return QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (!(option->state & State_KeyboardFocusChange)) return;
        painter->save();
        painter->setPen(QPen(QColor(255, 255, 0), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
    }
};

QStyle* radioButtonStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new RadioButtonStyle(QStringLiteral("Fusion"));
        style->setParent(qApp);  // lives as long as the application
    }
    return style;
}

}  // namespace

RadioButton::RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    installAccessibility();
    inputGate::install();
    // Exclusion is done here, so the program can uncheck every button.
    setAutoExclusive(false);
    setStyle(radioButtonStyle());
    connect(this, &QAbstractButton::clicked, this, [this] {
        // nextCheckState() has run by now; it leaves a button that was already
        // checked as it was, and then there is nothing to report.
        const bool checkedNow = std::exchange(m_checkedByUser, false);
        if (checkedNow) runHandler(m_onClick);
    });
}

void RadioButton::setTextColor(const QColor& color)
{
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, color);
        p.setColor(group, QPalette::ButtonText, color);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    setPalette(p);
}

bool RadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void RadioButton::nextCheckState()
{
    if (isChecked()) return;
    const auto siblings = groupOf(this);
    for (RadioButton* other : siblings)
        if (other != this) other->setChecked(false);
    setChecked(true);
    m_checkedByUser = true;
}

void RadioButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

namespace {

RadioButton::Notes notes;

QString unavailable(const QStringList& names)
{
    return names.isEmpty() ? QString() : names.join(QStringLiteral(", ")) + QStringLiteral(", ") + notes.unavailable;
}

QString withNote(const QString& text, const QString& note)
{
    return note.isEmpty() ? text : text + QStringLiteral(", ") + note;
}

}  // namespace

void RadioButton::setNotes(const Notes& chosen) { notes = chosen; }

void RadioButton::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Space checks an unchecked button; the rest changes nothing, and says why.
        if (!event->isAutoRepeat() && (isChecked() || event->key() != Qt::Key_Space))
            sayAbout(this, withNote(text().remove(u'&'), isChecked() ? notes.alreadyChosen : notes.spaceChooses));
        QRadioButton::keyPressEvent(event);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: step = 1; break;
    default: QRadioButton::keyPressEvent(event); return;
    }
    // The group in its order, round from the last back to the first; greyed buttons are passed over.
    const auto group = groupOf(this);
    const qsizetype count = group.size();
    const qsizetype here = group.indexOf(this);
    QStringList passed;
    for (qsizetype i = 1; i < count; ++i) {
        RadioButton* next = group[(here + step * i + count * count) % count];
        if (next->isEnabled() && next->isVisible()) {
            // A greyed button cannot take the focus, so a screen reader would
            // never meet it: the button the arrow lands on tells of it.
            next->m_passedOver = unavailable(passed);
            // Checked before it takes the focus: a screen reader reads the
            // focused button as soon as it hears of the focus, and must find
            // it checked already (it kept "not selected" otherwise, at times).
            next->click();
            next->m_reachedByArrow = true;
            next->setFocus(Qt::TabFocusReason);
            next->m_reachedByArrow = false;
            return;
        }
        if (next->isVisible()) passed << next->text();
    }
}

void RadioButton::focusInEvent(QFocusEvent* event)
{
    if (!m_reachedByArrow) {
        QStringList greyed;
        for (RadioButton* other : groupOf(this))
            if (other->isVisible() && !other->isEnabled()) greyed << other->text().remove(u'&');
        m_passedOver = unavailable(greyed);
    }
    QRadioButton::focusInEvent(event);
}

void RadioButton::focusOutEvent(QFocusEvent* event)
{
    m_passedOver.clear();
    QRadioButton::focusOutEvent(event);
}

std::optional<QString> RadioButton::spokenText(QAccessible::Text t) const
{
    if (t == QAccessible::Name && !m_passedOver.isEmpty())
        return text().remove(u'&') + QStringLiteral(". ") + m_passedOver;
    return std::nullopt;
}
