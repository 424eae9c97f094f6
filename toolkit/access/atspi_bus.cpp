/*
 * Builds the names by which the AT-SPI code finds Qt's bridge and refers to its objects.
 */
#include "toolkit/access/atspi_bus.h"

#include <QAccessible>

namespace atspiBus {

QDBusConnection connection() { return QDBusConnection(QStringLiteral("a11y")); }

QString objectsPath() { return QStringLiteral("/org/a11y/atspi/accessible"); }

QDBusObjectPath pathOf(QAccessibleInterface* iface)
{
    // Id 2147483650 gives ".../accessible/2147483650", null gives ".../accessible/root".
    const QString id = iface ? QString::number(QAccessible::uniqueId(iface)) : QStringLiteral("root");
    return QDBusObjectPath(objectsPath() + u'/' + id);
}

QDBusObjectPath noObject() { return QDBusObjectPath(QStringLiteral("/org/a11y/atspi/null")); }

}  // namespace atspiBus
