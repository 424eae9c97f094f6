/*
 * Keeps a one-line caption and the widget's size in step: a new caption or font measures the text
 * again and resizes to it. Measuring, painting and the spoken name all take their text from
 * displayText(), so they agree on it. A new colour only repaints.
 */
#include "toolkit/controls/label.h"

#include "toolkit/access/access.h"
#include "toolkit/access/accessible_objects.h"

#include <QFontMetrics>
#include <QPainter>

Label::Label(QWidget* parent) : Control(parent) { autoSize(); }

void Label::setCaption(const QString& caption)
{
    m_caption = caption;
    autoSize();
    update();
    reportAccessibleChanges();  // the caption is what screen readers read
}

QString Label::displayText() const
{
    QString text;
    for (qsizetype i = 0; i < m_caption.size(); ++i) {
        // A last "&" has nothing after it and is kept: "A&B&" gives "AB&".
        if (m_caption[i] == u'&' && i + 1 < m_caption.size()) ++i;  // "&&" shows "&", "&x" shows "x"
        text += m_caption[i];
    }
    return text;
}

void Label::setTextFont(const QFont& font)
{
    setFont(font);
    autoSize();
}

void Label::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void Label::setBackground(const QColor& color)
{
    m_background = color;
    // Qt does not erase the background under an opaque widget; without a fill the attribute must
    // be off, or old pixels would show between the letters.
    setAttribute(Qt::WA_OpaquePaintEvent, color.isValid());
    update();
}

void Label::autoSize()
{
    const QFontMetrics metrics(font());
    const QString text = displayText();
    resize(metrics.horizontalAdvance(text), metrics.height());
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_background.isValid()) painter.fillRect(rect(), m_background);
    painter.setPen(m_textColor);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, displayText());
}

QAccessibleInterface* Label::makeAccessible() { return new ControlAccessible(this, QAccessible::StaticText); }

std::optional<QString> Label::spokenText(QAccessible::Text t) const
{
    if (t == QAccessible::Name) return displayText();
    return std::nullopt;
}
