#pragma once

#include "toolkit/controls/control.h"

#include <QColor>
#include <QString>

// A line of text that always sizes itself to that text. "&&" in the caption
// shows as one "&". Transparent labels paint only their letters.
class Label : public Control {
public:
    explicit Label(QWidget* parent);

    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }
    QString displayText() const;

    void setTextFont(const QFont& font);
    void setTextColor(const QColor& color);
    // An invalid colour makes the label transparent.
    void setBackground(const QColor& color);

    // Screen readers read it as static text: the text it shows.
    QAccessibleInterface* makeAccessible() override;
    std::optional<QString> spokenText(QAccessible::Text t) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void autoSize();

    QString m_caption;
    QColor m_textColor = Qt::black;
    QColor m_background;
};
