#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QString>

class QAccessibleInterface;

// Where Qt's AT-SPI bridge serves the game's accessible objects: the connection
// it opens to the accessibility bus, and the object paths it gives them there.
namespace atspiBus {

// Qt's bridge opens its connection under this name; it is not connected
// until a screen reader has asked for the bridge.
QDBusConnection connection();

// The path below which the bridge serves every object.
QString objectsPath();

// An object's path, by its unique id; the application's for null.
QDBusObjectPath pathOf(QAccessibleInterface* iface);

// The path AT-SPI gives for no object at all.
QDBusObjectPath noObject();

}  // namespace atspiBus
