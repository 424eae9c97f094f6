#include "radio_button.h"

#include "handler.h"

#include <QMouseEvent>
#include <utility>

RadioButton::RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    // Exclusion is done here, so the program can uncheck every button.
    setAutoExclusive(false);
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
    const auto siblings = parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly);
    for (RadioButton* other : siblings)
        if (other != this) other->setChecked(false);
    setChecked(true);
    m_checkedByUser = true;
}

void RadioButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
