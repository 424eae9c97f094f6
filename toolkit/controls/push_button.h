#pragma once

#include "toolkit/access/accessible_control.h"

#include <QPushButton>
#include <functional>

// A push button whose handler fires once per click; the second press of a
// double click is not a new click. With the focus, Space and Enter press it.
class PushButton : public QPushButton, public AccessibleControl {
public:
    PushButton(const QString& text, QWidget* parent);
    void setOnClick(std::function<void()> handler) { m_onClick = std::move(handler); }
    // What screen readers read after its text, as part of its name: a braille
    // display shows it too. Nothing visible changes.
    void setSpokenNote(const QString& note) { m_spokenNote = note; }
    // What screen readers say after its name and role; nothing visible changes.
    void setSpokenDescription(const QString& description) { m_spokenDescription = description; }
    std::optional<QString> spokenText(QAccessible::Text t) const override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onClick;
    QString m_spokenNote;
    QString m_spokenDescription;
};
