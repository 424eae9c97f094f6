#pragma once

#include "toolkit/access/accessible_control.h"

#include <QWidget>
#include <functional>

// A control drawn inside the window that takes every left click on its
// rectangle while visible, whether or not it has a handler, so nothing under
// it sees the click. A click is a press and a release inside the same control;
// the second press of a double click is not a new click.
class Control : public QWidget, public AccessibleControl {
public:
    using Handler = std::function<void()>;

    explicit Control(QWidget* parent);

    void setOnClick(Handler handler) { m_onClick = std::move(handler); }
    // Does what a click does: runs the handler, when a player could click it now.
    void click();
    void setBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Handler m_onClick;
    bool m_pressed = false;
};
