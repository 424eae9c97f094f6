#include "accessibility.h"

#include "label.h"
#include "panel.h"
#include "picture.h"
#include "square_area.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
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

// Runs `action` once the current event, such as an assistive client's call,
// has been handled: the client gets its answer at once, even when the action
// opens the message box and waits in it.
template <typename Widget, typename Action>
void soon(Widget* widget, Action action)
{
    QMetaObject::invokeMethod(
        widget, [widget = QPointer<Widget>(widget), action] { if (widget) action(widget.data()); },
        Qt::QueuedConnection);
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

// Qt shows a radio button that does its own exclusion as a check box.
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(QRadioButton* radio) : QAccessibleWidget(radio, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return radio()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = radio()->isChecked();
        return s;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction() && radio()->isEnabled())
            soon(radio(), [](QRadioButton* radio) { if (radio->isVisible() && radio->isEnabled()) radio->click(); });
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QRadioButton* radio() const { return static_cast<QRadioButton*>(widget()); }
};

class SquareAccessible : public QAccessibleWidget {
public:
    explicit SquareAccessible(SquareArea* square) : QAccessibleWidget(square, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            soon(static_cast<SquareArea*>(widget()), [](SquareArea* square) { square->click(); });
        else
            QAccessibleWidget::doAction(name);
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
