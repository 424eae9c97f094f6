#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// The kinds of accessible object the game's controls are read as. Each reads
// a control's own spoken texts (AccessibleControl) before the widget's.

// A control that shows something: a picture, a line of text.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    QString text(QAccessible::Text t) const override;
};

// A window or panel. Pictures without a name only decorate and are left out;
// the others come in the order their window stacks them, but for those with a
// reading place, which come in that order.
class ContainerAccessible : public ControlAccessible {
public:
    explicit ContainerAccessible(QWidget* widget);
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
};

// A control that a player can press. Its actions pass the input gate when
// they run, never when they are asked for, and its state tells an assistive
// client why it cannot act: hidden (invisible), greyed or held by the open
// message box (unavailable).
class PressableAccessible : public ControlAccessible {
public:
    using Press = void (*)(QWidget*);

    PressableAccessible(QWidget* widget, QAccessible::Role role, Press press);
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    Press m_press;
};

// Qt's own button interface presses a button even while it is hidden.
class ButtonAccessible : public PressableAccessible {
public:
    explicit ButtonAccessible(QAbstractButton* button, QAccessible::Role role = QAccessible::Button);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
};

// The accessible object of every widget the game shows: its controls', or
// for Qt's own (the message box and its button), made here. Installed as a
// factory of Qt's.
QAccessibleInterface* makeAccessibleInterface(const QString& className, QObject* object);
