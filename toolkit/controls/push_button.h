#pragma once

#include <QPushButton>
#include <functional>

// A push button whose handler fires once per click; the second press of a
// double click is not a new click. With the focus, Space and Enter press it.
class PushButton : public QPushButton {
public:
    PushButton(const QString& text, QWidget* parent);
    void setOnClick(std::function<void()> handler) { m_onClick = std::move(handler); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onClick;
};
