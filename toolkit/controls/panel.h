#pragma once

#include "toolkit/access/accessible_objects.h"
#include "toolkit/controls/control.h"

#include <QPalette>

// A plain rectangle of its colour: no bevel, no text. Its children take
// its colour as their background.
class Panel : public Control {
public:
    explicit Panel(QWidget* parent) : Control(parent) { setAutoFillBackground(true); }

    void setColor(const QColor& color)
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, color);
        setPalette(p);
    }

    // Screen readers read it as a pane holding its controls.
    QAccessibleInterface* makeAccessible() override { return new ContainerAccessible(this); }
};
