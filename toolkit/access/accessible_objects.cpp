#include "toolkit/access/access.h"

#include "game/square_area.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/picture.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/core/input_gate.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// An object on the accessibility bus, as AT-SPI's events name it: the bus name
// of its application and its object path.
struct AtspiObject {
    QString service;
    QDBusObjectPath path;
};

}  // namespace

Q_DECLARE_METATYPE(AtspiObject)

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const AtspiObject& object)
{
    argument.beginStructure();
    argument << object.service << object.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AtspiObject& object)
{
    argument.beginStructure();
    argument >> object.service >> object.path;
    argument.endStructure();
    return argument;
}

// Qt 6.4's AT-SPI bridge (AtSpiAdaptor::notify) sends the changes of an
// accessible name or description with the object itself where the new text
// belongs, so Orca cannot speak them ("bad content sent to speak()"); and
// when a widget is shown or hidden it sends the change of the "showing" state
// only, never of "visible", so a client that keeps the states it has read
// goes on taking a widget that was hidden when first read for invisible. These
// events go out here instead, as AT-SPI has them, on the connection to the
// accessibility bus that Qt's bridge opens under the name "a11y".
QDBusConnection atspiBus() { return QDBusConnection(QStringLiteral("a11y")); }

// The object paths of Qt's bridge: the application, and every other object by its unique id.
AtspiObject atspiObject(const QDBusConnection& bus, QAccessibleInterface* iface)
{
    const QString prefix = QStringLiteral("/org/a11y/atspi/accessible/");
    return {bus.baseService(),
            QDBusObjectPath(prefix + (iface ? QString::number(QAccessible::uniqueId(iface)) : QStringLiteral("root")))};
}

void sendAtspiEvent(QAccessibleInterface* iface, const QString& member, const QString& kind, int detail,
                    const QVariant& data)
{
    const QDBusConnection bus = atspiBus();
    QDBusMessage signal = QDBusMessage::createSignal(atspiObject(bus, iface).path.path(),
                                                     QStringLiteral("org.a11y.atspi.Event.Object"), member);
    signal << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data))
           << QVariant::fromValue(atspiObject(bus, nullptr));
    bus.send(signal);
}

void sendTextChange(QAccessibleInterface* iface, const QString& property, const QString& text)
{
    sendAtspiEvent(iface, QStringLiteral("PropertyChange"), property, 0, text);
}

void sendVisibleChange(QAccessibleInterface* iface, bool visible)
{
    sendAtspiEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("visible"), visible ? 1 : 0,
                   QVariant::fromValue(atspiObject(atspiBus(), iface)));
}

// The labels a widget takes its accessible name or description from.
class LabelLinks : public QObject {
public:
    explicit LabelLinks(QWidget* widget) : QObject(widget) {}

    static LabelLinks* of(const QWidget* widget)
    {
        for (QObject* child : widget->children())
            if (auto* links = dynamic_cast<LabelLinks*>(child)) return links;
        return nullptr;
    }

    static LabelLinks* make(QWidget* widget)
    {
        LabelLinks* links = of(widget);
        return links ? links : new LabelLinks(widget);
    }

    QList<QPointer<QWidget>> name;
    QList<QPointer<QWidget>> description;
};

QString textOf(QWidget* label)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The name a widget takes from its labels; none if it takes it from none.
std::optional<QString> linkedName(const QWidget* widget)
{
    const LabelLinks* links = LabelLinks::of(widget);
    if (!links || links->name.isEmpty()) return std::nullopt;
    QStringList texts;
    for (QWidget* label : links->name)
        if (label) texts << textOf(label);
    return texts.join(QStringLiteral(", "));
}

// The text of the first shown label a widget takes its description from
// (empty while none is shown); none if it takes it from none.
std::optional<QString> linkedDescription(const QWidget* widget)
{
    const LabelLinks* links = LabelLinks::of(widget);
    if (!links || links->description.isEmpty()) return std::nullopt;
    for (QWidget* label : links->description)
        if (label && label->isVisible()) return textOf(label);
    return QString();
}

// A screen reader keeps what it has read of an object, its name, description
// and whether it is visible, until an event brings it the news (see
// sendAtspiEvent). After each burst of changes, such as one click, the
// accessible tree of every window is compared with what was last reported and
// the differences are sent, each container's after its children's, so the
// window's last: a square's new content is heard before the new turn in the title.
class ChangeReporter : public QObject {
public:
    static ChangeReporter* instance()
    {
        static QPointer<ChangeReporter> reporter;
        if (!reporter && qApp) {
            reporter = new ChangeReporter;
            reporter->setParent(qApp);
        }
        return reporter;
    }

    ChangeReporter()
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            m_newFocus = now;
            schedule();
        });
    }

    void schedule()
    {
        if (m_scheduled || !QAccessible::isActive()) return;
        m_scheduled = true;
        QMetaObject::invokeMethod(this, [this] { report(); }, Qt::QueuedConnection);
    }

private:
    struct Known {
        QString name;
        QString description;
        bool visible = false;
    };

    void report()
    {
        m_scheduled = false;
        const QPointer<QWidget> newFocus = std::exchange(m_newFocus, nullptr);
        if (!atspiBus().isConnected()) return;  // no screen reader has asked for the bridge
        static const bool registered = (qDBusRegisterMetaType<AtspiObject>(), true);
        Q_UNUSED(registered);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) walk(QAccessible::queryAccessibleInterface(window), newFocus);
    }

    void walk(QAccessibleInterface* iface, const QWidget* newFocus)
    {
        if (!iface || !iface->isValid()) return;
        for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), newFocus);
        const Known now{iface->text(QAccessible::Name), iface->text(QAccessible::Description),
                        !iface->state().invisible};
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        const auto before = m_known.constFind(id);
        const bool seen = before != m_known.cend();
        // A client reads an object afresh as it gets the focus: that event told it all.
        if (seen && iface->object() != newFocus) {
            if (now.visible != before->visible) sendVisibleChange(iface, now.visible);
            if (now.name != before->name) sendTextChange(iface, QStringLiteral("accessible-name"), now.name);
            if (now.description != before->description)
                sendTextChange(iface, QStringLiteral("accessible-description"), now.description);
        }
        m_known.insert(id, now);
    }

    bool m_scheduled = false;
    QPointer<QWidget> m_newFocus;  // has taken the focus since the last report
    QHash<QAccessible::Id, Known> m_known;
};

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

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !widget()->isWindow())
            if (const auto name = linkedName(widget())) return *name;
        if (t == QAccessible::Description)
            if (const auto description = linkedDescription(widget())) return *description;
        return QAccessibleWidget::text(t);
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

// While a screen reader listens: when a window shows a control that Tab
// reaches while its keyboard focus is nowhere to be seen (at first, or on a
// control that has been hidden), the first such control takes the focus. The
// screen reader then says where the player is, and no Tab is needed to begin.
// The focus comes without a keyboard reason, so a mouse player sees no focus
// frame. (Without a screen reader, nothing changes for anyone.)
void placeFocus(QWidget* window)
{
    if (!window->isVisible() || inputGate::openedBox()) return;
    if (const QWidget* focus = window->focusWidget(); focus && focus->isVisible()) return;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Watches every widget for what changes a screen reader's view of it.
class ChangeWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && !widget->isWindow() && (widget->focusPolicy() & Qt::TabFocus) && QAccessible::isActive())
                QMetaObject::invokeMethod(
                    widget->window(), [window = QPointer<QWidget>(widget->window())] { if (window) placeFocus(window); },
                    Qt::QueuedConnection);
            reportAccessibleChanges();
            break;
        }
        case QEvent::Hide:
        case QEvent::WindowTitleChange:
        case QEvent::EnabledChange:
            reportAccessibleChanges();
            break;
        default:
            break;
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
        if (t == QAccessible::Description)
            if (const auto description = linkedDescription(widget())) return *description;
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

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            if (const auto* radio = dynamic_cast<const RadioButton*>(widget()); radio && !radio->passedOver().isEmpty())
                return radio->passedOver();
        return ButtonAccessible::text(t);
    }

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

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return static_cast<const SquareArea*>(widget())->spokenName();
        return PressableAccessible::text(t);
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
        // Its text is its label's, which screen readers read with the alert;
        // as its description too, Orca would say it twice.
        if (t == QAccessible::Value) return box->text();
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
    if (widget->isWindow() && className == QLatin1String("QWidget")) return new ContainerAccessible(widget);
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    QAccessible::installFactory(makeInterface);
    static QPointer<ChangeWatcher> watcher;
    if (watcher || !qApp) return;
    watcher = new ChangeWatcher;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}

void reportAccessibleChanges()
{
    if (ChangeReporter* reporter = ChangeReporter::instance()) reporter->schedule();
}

void nameAfter(QWidget* widget, const QList<QWidget*>& labels)
{
    auto* links = LabelLinks::make(widget);
    links->name = {labels.begin(), labels.end()};
}

void describeAfter(QWidget* widget, const QList<QWidget*>& labels)
{
    auto* links = LabelLinks::make(widget);
    links->description = {labels.begin(), labels.end()};
}
