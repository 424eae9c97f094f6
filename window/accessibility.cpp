#include "accessibility.h"

#include "input_gate.h"
#include "label.h"
#include "panel.h"
#include "picture.h"
#include "square_area.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

// A picture without an accessible name only decorates: screen readers skip it.
bool isDecorative(const QWidget* widget)
{
    const auto* picture = dynamic_cast<const Picture*>(widget);
    return picture && !dynamic_cast<const SquareArea*>(widget) && picture->accessibleName().isEmpty();
}

// The children a screen reader sees, in the order the window stacks them,
// except that the squares of the board come in reading order.
QWidgetList exposedChildren(const QWidget* parent)
{
    QWidgetList children;
    QList<qsizetype> squareSlots;
    QList<SquareArea*> squares;
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || isDecorative(widget)) continue;
        if (auto* square = dynamic_cast<SquareArea*>(widget)) {
            squareSlots << children.size();
            squares << square;
        }
        children << widget;
    }
    std::sort(squares.begin(), squares.end(), [](SquareArea* a, SquareArea* b) { return a->square() < b->square(); });
    for (qsizetype i = 0; i < squares.size(); ++i) children[squareSlots[i]] = squares[i];
    return children;
}

// The game window and the choice panel: their decorative pictures are left out.
class ContainerAccessible : public QAccessibleWidget {
public:
    explicit ContainerAccessible(QWidget* widget)
        : QAccessibleWidget(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Pane)
    {
    }

    int childCount() const override { return int(exposedChildren(widget()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = exposedChildren(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(exposedChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
};

// Tells screen readers when a window's title, its accessible name, changes.
class TitleAnnouncer : public QObject {
public:
    explicit TitleAnnouncer(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange) {
            QAccessibleEvent changed(watched, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
        return false;
    }
};

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return static_cast<const Label*>(widget())->displayText();
        return QAccessibleWidget::text(t);
    }
};

// A control that a player can press. Its actions pass the input gate when
// they run, never when they are asked for, and its state tells an assistive
// client why it cannot act: hidden (invisible), greyed or held by the open
// message box (unavailable).
class PressableAccessible : public QAccessibleWidget {
public:
    using Press = void (*)(QWidget*);

    PressableAccessible(QWidget* widget, QAccessible::Role role, Press press)
        : QAccessibleWidget(widget, role), m_press(press)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (inputGate::heldByBox(widget())) s.disabled = true;
        return s;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            inputGate::actSoon(widget(), m_press);
        else if (name == setFocusAction())
            inputGate::actSoon(widget(), [](QWidget* control) {
                if (control->focusPolicy() != Qt::NoFocus) control->setFocus(Qt::OtherFocusReason);
            });
    }

private:
    Press m_press;
};

// Qt's own button interface presses a button even while it is hidden.
class ButtonAccessible : public PressableAccessible {
public:
    explicit ButtonAccessible(QAbstractButton* button, QAccessible::Role role = QAccessible::Button)
        : PressableAccessible(button, role, [](QWidget* w) { static_cast<QAbstractButton*>(w)->click(); })
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QAbstractButton*>(widget())->text().remove(u'&');
        return PressableAccessible::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = PressableAccessible::state();
        if (const auto* push = qobject_cast<const QPushButton*>(widget()); push && push->isDefault())
            s.defaultButton = true;
        return s;
    }
};

// Qt shows a radio button that does its own exclusion as a check box.
class RadioAccessible : public ButtonAccessible {
public:
    explicit RadioAccessible(QRadioButton* radio) : ButtonAccessible(radio, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = ButtonAccessible::state();
        s.checkable = true;
        s.checked = static_cast<const QRadioButton*>(widget())->isChecked();
        return s;
    }
};

class SquareAccessible : public PressableAccessible {
public:
    explicit SquareAccessible(SquareArea* square)
        : PressableAccessible(square, QAccessible::Button, [](QWidget* w) { static_cast<SquareArea*>(w)->click(); })
    {
    }
};

// The game's message box: an alert that reads out its text.
class MessageBoxAccessible : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* box = static_cast<const QMessageBox*>(widget());
        if (t == QAccessible::Name) return box->windowTitle();
        if (t == QAccessible::Description || t == QAccessible::Value) return box->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* square = dynamic_cast<SquareArea*>(widget)) return new SquareAccessible(square);
    if (auto* label = dynamic_cast<Label*>(widget)) return new LabelAccessible(label);
    // Also while a RadioButton is being made, when Qt first asks.
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) return new RadioAccessible(radio);
    // Every other button, the message box's "OK" too: none is pressed past the gate.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return new ButtonAccessible(button);
    if (dynamic_cast<Picture*>(widget)) return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (dynamic_cast<Panel*>(widget)) return new ContainerAccessible(widget);
    if (auto* box = qobject_cast<QMessageBox*>(widget)) return new MessageBoxAccessible(box);
    // A plain window, such as the game's: asked for under QWidget's own name.
    if (widget->isWindow() && className == QLatin1String("QWidget")) {
        new TitleAnnouncer(widget);
        return new ContainerAccessible(widget);
    }
    return nullptr;
}

}  // namespace

void installAccessibility() { QAccessible::installFactory(makeInterface); }
