#include "toolkit/access/accessible_objects.h"

#include "toolkit/access/accessible_control.h"
#include "toolkit/access/label_links.h"
#include "toolkit/core/input_gate.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

const AccessibleControl* controlOf(const QWidget* widget) { return dynamic_cast<const AccessibleControl*>(widget); }

// A picture without an accessible name only decorates: screen readers skip it.
bool isDecorative(QWidget* widget)
{
    if (!dynamic_cast<AccessibleControl*>(widget)) return false;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface && iface->role() == QAccessible::Graphic && iface->text(QAccessible::Name).isEmpty();
}

QWidgetList exposedChildren(const QWidget* parent)
{
    QWidgetList children;
    QList<qsizetype> placedSlots;
    QList<std::pair<int, QWidget*>> placed;
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || isDecorative(widget)) continue;
        if (const AccessibleControl* control = controlOf(widget); control && control->readingPlace() > 0) {
            placedSlots << children.size();
            placed << std::pair{control->readingPlace(), widget};
        }
        children << widget;
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < placed.size(); ++i) children[placedSlots[i]] = placed[i].second;
    return children;
}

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

// The game's message box: an alert with the application's title. Its text
// is read as part of the name of its "OK" (which the box gives it), as that
// takes the focus, so that a braille display shows it on that line (Orca 48
// shows no alert there); its label, which says the same, is left out, or
// screen readers would say it twice.
class MessageBoxAccessible : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* box = static_cast<const QMessageBox*>(widget());
        if (t == QAccessible::Name) return box->windowTitle();
        if (t == QAccessible::Value) return box->text();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList shown = parts();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(parts().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QWidgetList parts() const
    {
        const auto* box = static_cast<const QMessageBox*>(widget());
        QWidgetList found;
        for (QObject* object : box->children()) {
            auto* part = qobject_cast<QWidget*>(object);
            if (!part || part->isWindow()) continue;
            if (part->objectName() == QLatin1String("qt_msgbox_label")) continue;  // QMessageBox names its text so
            found << part;
        }
        return found;
    }
};

}  // namespace

QString ControlAccessible::text(QAccessible::Text t) const
{
    if (const AccessibleControl* control = controlOf(widget()))
        if (auto spoken = control->spokenText(t)) return *spoken;
    return QAccessibleWidget::text(t);
}

ContainerAccessible::ContainerAccessible(QWidget* widget)
    : ControlAccessible(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Pane)
{
}

QString ContainerAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && !widget()->isWindow())
        if (const auto name = linkedName(widget())) return *name;
    if (t == QAccessible::Description)
        if (const auto description = linkedDescription(widget())) return *description;
    return ControlAccessible::text(t);
}

int ContainerAccessible::childCount() const { return int(exposedChildren(widget()).size()); }

QAccessibleInterface* ContainerAccessible::child(int index) const
{
    const QWidgetList children = exposedChildren(widget());
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
}

int ContainerAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child ? int(exposedChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
}

PressableAccessible::PressableAccessible(QWidget* widget, QAccessible::Role role, Press press)
    : ControlAccessible(widget, role), m_press(press)
{
}

QAccessible::State PressableAccessible::state() const
{
    QAccessible::State s = ControlAccessible::state();
    if (inputGate::heldByBox(widget())) s.disabled = true;
    return s;
}

QStringList PressableAccessible::actionNames() const { return {pressAction(), setFocusAction()}; }

void PressableAccessible::doAction(const QString& name)
{
    if (name == pressAction())
        inputGate::actSoon(widget(), m_press);
    else if (name == setFocusAction())
        inputGate::actSoon(widget(), [](QWidget* control) {
            if (control->focusPolicy() != Qt::NoFocus) control->setFocus(Qt::OtherFocusReason);
        });
}

ButtonAccessible::ButtonAccessible(QAbstractButton* button, QAccessible::Role role)
    : PressableAccessible(button, role, [](QWidget* w) { static_cast<QAbstractButton*>(w)->click(); })
{
}

QString ButtonAccessible::text(QAccessible::Text t) const
{
    if (const AccessibleControl* control = controlOf(widget()))
        if (auto spoken = control->spokenText(t)) return *spoken;
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const QAbstractButton*>(widget())->text().remove(u'&');
    if (t == QAccessible::Description)
        if (const auto description = linkedDescription(widget())) return *description;
    return PressableAccessible::text(t);
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State s = PressableAccessible::state();
    if (const auto* push = qobject_cast<const QPushButton*>(widget()); push && push->isDefault())
        s.defaultButton = true;
    return s;
}

QAccessibleInterface* makeAccessibleInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* control = dynamic_cast<AccessibleControl*>(widget))
        if (QAccessibleInterface* iface = control->makeAccessible()) return iface;
    // Also while a control built on a radio button is being made, when Qt
    // first asks and the control is not yet what it will be.
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) return new RadioAccessible(radio);
    // Every other button, the message box's "OK" too: none is pressed past the gate.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return new ButtonAccessible(button);
    if (auto* box = qobject_cast<QMessageBox*>(widget)) return new MessageBoxAccessible(box);
    // A plain window, such as the game's: asked for under QWidget's own name.
    if (widget->isWindow() && className == QLatin1String("QWidget")) return new ContainerAccessible(widget);
    return nullptr;
}
