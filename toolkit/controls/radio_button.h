#pragma once

#include "toolkit/access/accessible_control.h"

#include <QRadioButton>
#include <functional>

// One of a group of radio buttons that exclude each other. The whole
// rectangle takes the click; only a user click that checks an unchecked
// button fires its handler; unchecking by the program fires nothing. The
// arrow keys move to the next available button of the group and check it,
// as a click on it would. A key that changes nothing is answered to a screen
// reader.
class RadioButton : public QRadioButton, public AccessibleControl {
public:
    // What a screen reader hears about the buttons, in the program's language.
    struct Notes {
        QString unavailable;    // after the names of greyed buttons
        QString alreadyChosen;  // Space or Enter on the checked button
        QString spaceChooses;   // Enter on an unchecked button
    };
    static void setNotes(const Notes& notes);

    RadioButton(const QString& text, QWidget* parent);

    void setOnClick(std::function<void()> handler) { m_onClick = std::move(handler); }
    void setTextColor(const QColor& color);
    // The greyed buttons of the group, which cannot take the focus, so a
    // screen reader would never meet them: while this one has the focus,
    // reached from outside the group or by arrows passing over them, it names
    // them after its own name ("<this button>. <greyed>, <unavailable>").
    std::optional<QString> spokenText(QAccessible::Text t) const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void()> m_onClick;
    bool m_checkedByUser = false;  // set by nextCheckState() for the click being handled
    QString m_passedOver;
    bool m_reachedByArrow = false;  // the arrow keys are giving it the focus
};
