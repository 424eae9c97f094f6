/*
 * Answers AT-SPI geometry calls about widgets in device pixels, ahead of Qt's own bridge. Once
 * accessibility becomes active, standInFront() takes the bridge's object off its path and
 * registers a ComponentAnswers there instead. A message below that path then reaches this object
 * first: it finds the widget from the id that ends the path, computes the reply with the device
 * geometry helpers and sends it. Whatever it does not answer goes on to the bridge, which stays
 * alive behind it as its parent.
 */
#include "toolkit/access/atspi_component.h"

#include "toolkit/access/atspi_bus.h"
#include "toolkit/access/device_geometry.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QWidget>

namespace {

const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
// An unknown value is handled as Screen, since the code below tests only for Window and Parent.
enum CoordType : uint { Screen = 0, Window = 1, Parent = 2 };

QWidget* widgetOf(QAccessibleInterface* iface)
{
    return iface && iface->isValid() ? qobject_cast<QWidget*>(iface->object()) : nullptr;
}

// The widget's rectangle in device pixels, from the screen, its window or its
// accessible parent's corner.
QRect extents(QWidget* widget, QAccessibleInterface* iface, uint coordType)
{
    if (coordType == Window) return deviceGeometry::inWindow(widget);
    QRect rect = deviceGeometry::onScreen(widget);
    // A widget at 130,80 on the screen whose parent starts at 100,50 gets 30,30. Without a parent
    // widget the rectangle stays relative to the screen.
    if (coordType == Parent)
        if (QWidget* parent = widgetOf(iface->parent())) rect.translate(-deviceGeometry::onScreen(parent).topLeft());
    return rect;
}

// A point a client asks about, on the screen in device pixels.
QPoint screenPoint(QWidget* widget, QAccessibleInterface* iface, QPoint point, uint coordType)
{
    // The reverse of extents(): 30,30 in a parent that starts at 100,50 becomes 130,80, which can
    // be compared with onScreen().
    if (coordType == Window) return point + deviceGeometry::windowOrigin(widget);
    if (coordType == Parent)
        if (QWidget* parent = widgetOf(iface->parent())) return point + deviceGeometry::onScreen(parent).topLeft();
    return point;
}

// What a click at `point` (device pixels on the screen) reaches below
// `widget`: the topmost shown control there, or the nearest of its parents that
// screen readers see; null where that is `widget` itself or the point lies
// outside it.
QAccessibleInterface* accessibleAt(QWidget* widget, QPoint point)
{
    if (!deviceGeometry::onScreen(widget).contains(point)) return nullptr;
    QWidget* window = widget->window();
    // The search starts from the window, not from `widget`, so that a control lying over `widget`
    // is what gets hit; the ancestor test below then answers null for it.
    QWidget* hit = window->childAt(deviceGeometry::toWindow(window, point));
    for (; hit && hit != widget; hit = hit->parentWidget()) {
        if (!widget->isAncestorOf(hit)) return nullptr;
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(hit);
        QAccessibleInterface* parent = found ? found->parent() : nullptr;
        // Seen by screen readers: it is among its accessible parent's children.
        if (parent && parent->indexOfChild(found) >= 0) return found;
    }
    return nullptr;
}

// A D-Bus structure of bus name and object path, (so), the form AT-SPI uses for references. Null
// becomes the no-object path here, since pathOf() would give the application's.
QVariant objectReference(const QDBusConnection& bus, QAccessibleInterface* iface)
{
    QDBusArgument reference;
    reference.beginStructure();
    reference << bus.baseService() << (iface ? atspiBus::pathOf(iface) : atspiBus::noObject());
    reference.endStructure();
    return QVariant::fromValue(reference);
}

QVariant rectangle(const QRect& rect)
{
    QDBusArgument value;
    value.beginStructure();
    value << rect.x() << rect.y() << rect.width() << rect.height();
    value.endStructure();
    return QVariant::fromValue(value);
}

class ComponentAnswers : public QDBusVirtualObject {
public:
    explicit ComponentAnswers(QDBusVirtualObject* bridge) : m_bridge(bridge) {}

    QString introspect(const QString& path) const override { return m_bridge ? m_bridge->introspect(path) : QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // answer() returns true only once it has sent a reply, so the bridge never sends a second
        // one for the same call.
        if (message.interface() == kComponent && answer(message, connection)) return true;
        return m_bridge && m_bridge->handleMessage(message, connection);
    }

    bool standsBefore(QObject* bridge) const { return m_bridge == bridge; }

private:
    bool answer(const QDBusMessage& message, const QDBusConnection& connection)
    {
        // ".../accessible/2147483650" gives that id; ".../accessible/root" ends in no number, so
        // calls about the application are left to the bridge.
        const QString id = message.path().section(u'/', -1);
        bool isNumber = false;
        const auto number = QAccessible::Id(id.toUInt(&isNumber));
        QAccessibleInterface* iface = isNumber ? QAccessible::accessibleInterface(number) : nullptr;
        QWidget* widget = widgetOf(iface);
        if (!widget) return false;  // Qt's bridge answers for what is not a widget
        const QVariantList args = message.arguments();
        const QString member = message.member();
        QDBusMessage reply = message.createReply();
        if (member == QLatin1String("GetExtents") && args.size() == 1) {
            reply << rectangle(extents(widget, iface, args[0].toUInt()));
        } else if (member == QLatin1String("GetPosition") && args.size() == 1) {
            const QRect rect = extents(widget, iface, args[0].toUInt());
            reply << rect.x() << rect.y();
        } else if (member == QLatin1String("GetSize") && args.isEmpty()) {
            const QRect rect = deviceGeometry::onScreen(widget);
            reply << rect.width() << rect.height();
        } else if (member == QLatin1String("Contains") && args.size() == 3) {
            const QPoint point(args[0].toInt(), args[1].toInt());
            reply << deviceGeometry::onScreen(widget).contains(screenPoint(widget, iface, point, args[2].toUInt()));
        } else if (member == QLatin1String("GetAccessibleAtPoint") && args.size() == 3) {
            const QPoint point = screenPoint(widget, iface, {args[0].toInt(), args[1].toInt()}, args[2].toUInt());
            reply << objectReference(connection, accessibleAt(widget, point));
        } else {
            // Other members, and known ones with an unexpected number of arguments, are left to
            // the bridge.
            return false;
        }
        connection.send(reply);
        return true;
    }

    // Becomes null when the bridge is destroyed; messages not answered here are then reported as
    // unhandled.
    QPointer<QDBusVirtualObject> m_bridge;
};

QPointer<ComponentAnswers> answers;

}  // namespace

namespace atspiComponent {

void standInFront()
{
    QDBusConnection bus = atspiBus::connection();
    const QString path = atspiBus::objectsPath();
    if (!bus.isConnected()) return;
    QObject* registered = bus.objectRegisteredAt(path);
    // When `answers` is already in front, going on would take it for the bridge and delete it.
    if (!registered || registered == answers) return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (!bridge) return;
    // The path has to be free first: QtDBus refuses to register an object where another one is
    // registered.
    bus.unregisterObject(path);
    if (!answers || !answers->standsBefore(bridge)) {
        delete answers;
        answers = new ComponentAnswers(bridge);
        answers->setParent(bridge);
    }
    if (!bus.registerVirtualObject(path, answers, QDBusConnection::SubPath))
        bus.registerVirtualObject(path, bridge, QDBusConnection::SubPath);  // as it was
}

void standInFrontOnceJoined()
{
    // Qt's bridge turns accessibility on as it joins the bus, and registers its
    // object right after: a queued call finds it there.
    struct JoinWatch : QAccessible::ActivationObserver {
        void accessibilityActiveChanged(bool active) override
        {
            if (active && qApp) QMetaObject::invokeMethod(qApp, &standInFront, Qt::QueuedConnection);
        }
    };
    static JoinWatch* watch = nullptr;
    if (watch) return;
    watch = new JoinWatch;  // kept for the whole run
    QAccessible::installActivationObserver(watch);
    // If accessibility is already active, no change will announce it, so the observer is called by
    // hand; standInFront() still runs queued.
    if (QAccessible::isActive()) watch->accessibilityActiveChanged(true);
}

}  // namespace atspiComponent
