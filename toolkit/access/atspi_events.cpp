/*
 * Builds AT-SPI object events by hand and sends them as D-Bus signals on the accessibility bus
 * connection. The send functions choose the event, its kind, detail and data, then hand over to
 * sendAtspiEvent, which sends from the object's path and adds the application's reference. An
 * object travels as a pair of bus name and object path, so the two stream operators must agree on
 * order and types.
 */
#include "toolkit/access/atspi_events.h"

#include "toolkit/access/atspi_bus.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLibraryInfo>
#include <QVersionNumber>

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

// An object of Qt's bridge on the bus; the application for null.
AtspiObject atspiObject(const QDBusConnection& bus, QAccessibleInterface* iface)
{
    return {bus.baseService(), atspiBus::pathOf(iface)};
}

void sendAtspiEvent(QAccessibleInterface* iface, const QString& member, const QString& kind, int detail,
                    const QVariant& data)
{
    // Runs once, at the first event: QtDBus can marshal the struct only after its type is
    // registered.
    static const bool registered = (qDBusRegisterMetaType<AtspiObject>(), true);
    Q_UNUSED(registered);
    const QDBusConnection bus = atspiBus::connection();
    QDBusMessage signal = QDBusMessage::createSignal(atspiObject(bus, iface).path.path(),
                                                     QStringLiteral("org.a11y.atspi.Event.Object"), member);
    // The body in order: kind, detail, a second detail fixed at 0, the data in a variant, and the
    // application. Showing a widget gives "visible", 1, 0, the widget's pair, the application's
    // pair.
    signal << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data))
           << QVariant::fromValue(atspiObject(bus, nullptr));
    bus.send(signal);
}

}  // namespace

namespace atspiEvents {

bool busConnected() { return atspiBus::connection().isConnected(); }

void sendTextChange(QAccessibleInterface* iface, const QString& property, const QString& text)
{
    sendAtspiEvent(iface, QStringLiteral("PropertyChange"), property, 0, text);
}

void sendVisibleChange(QAccessibleInterface* iface, bool visible)
{
    sendAtspiEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("visible"), visible ? 1 : 0,
                   QVariant::fromValue(atspiObject(atspiBus::connection(), iface)));
}

void sendLineRefresh(QAccessibleInterface* iface)
{
    // The release goes last, so a client that keeps states ends with the button up.
    for (const int pressed : {1, 0})
        sendAtspiEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("pressed"), pressed,
                       QVariant::fromValue(atspiObject(atspiBus::connection(), iface)));
}

void sendAnnouncement(QAccessibleInterface* iface, const QString& text)
{
    constexpr int kPolite = 1;  // said after what is being said, not cutting in
    sendAtspiEvent(iface, QStringLiteral("Announcement"), QString(), kPolite, text);
}

bool bridgeSendsTitleText()
{
    // Compared with the Qt loaded at run time: 6.4.2 gives false, 6.8.2 true.
    static const bool sends = QLibraryInfo::version() >= QVersionNumber(6, 8);
    return sends;
}

}  // namespace atspiEvents
