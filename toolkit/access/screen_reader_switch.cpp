/*
 * Decides whether a screen reader listens, from an environment variable and two flags kept up to
 * date over the session bus. joinBusAtStart must run first, as it records the user's own setting
 * before writing the variable for Qt. follow then creates one Switch under the application object,
 * which asks for the current flags and hears of later changes; listens combines both sources at
 * each call.
 */
#include "toolkit/access/screen_reader_switch.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>
#include <QVariantMap>
#include <cstdlib>
#include <optional>

namespace {

const char* const kAlwaysOn = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
// Empty until joinBusAtStart has run, then the user's choice; while it is empty, listens() judges
// the environment itself.
std::optional<bool> alwaysOnByUser;  // read before the game set it for Qt

class Switch : public QObject {
    Q_OBJECT

public:
    explicit Switch(std::function<void()> turnedOn) : m_turnedOn(std::move(turnedOn))
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        const QString service = QStringLiteral("org.a11y.Bus");
        const QString path = QStringLiteral("/org/a11y/bus");
        const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
        // Subscribed before the question is sent, so a change between the two is not missed.
        bus.connect(service, path, properties, QStringLiteral("PropertiesChanged"), this,
                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        // Asked without waiting: the answer comes while the window is being shown.
        QDBusMessage getAll = QDBusMessage::createMethodCall(service, path, properties, QStringLiteral("GetAll"));
        getAll << QStringLiteral("org.a11y.Status");
        getAll.setAutoStartService(false);  // asking must not start the accessibility bus
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(getAll), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<QVariantMap> reply = *call;
            if (!reply.isError()) update(reply.value());
            call->deleteLater();
        });
    }

    bool isOn() const { return m_enabled || m_screenReader; }

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        if (interface == QLatin1String("org.a11y.Status")) update(changed);
    }

private:
    void update(const QVariantMap& values)
    {
        const bool wasOn = isOn();
        // A change signal may carry just one of the two, so a missing key keeps its old value.
        if (values.contains(QStringLiteral("IsEnabled")))
            m_enabled = values.value(QStringLiteral("IsEnabled")).toBool();
        if (values.contains(QStringLiteral("ScreenReaderEnabled")))
            m_screenReader = values.value(QStringLiteral("ScreenReaderEnabled")).toBool();
        // Runs on the step from both off to either on: IsEnabled turning true calls it,
        // ScreenReaderEnabled following later does not.
        if (isOn() && !wasOn && m_turnedOn) m_turnedOn();
    }

    std::function<void()> m_turnedOn;
    bool m_enabled = false;
    bool m_screenReader = false;
};

QPointer<Switch> theSwitch;

}  // namespace

namespace screenReader {

bool meansOff(const char* value)
{
    if (!value) return false;
    const QByteArray word = QByteArray(value).trimmed().toLower();
    return word == "0" || word == "false" || word == "off" || word == "no";
}

void joinBusAtStart()
{
    const char* value = std::getenv(kAlwaysOn);
    // Must precede the setenv below: the "1" written there would otherwise pass for the user's
    // wish.
    alwaysOnByUser = value && !meansOff(value);
    if (meansOff(value)) {
        // Qt takes any value for on: an off is taken away before Qt reads
        // it, and only the desktop's switch can turn accessibility on.
        unsetenv(kAlwaysOn);
        return;
    }
    setenv(kAlwaysOn, "1", 0);
}

bool listens()
{
    if (!QAccessible::isActive()) return false;  // not on the accessibility bus
    const char* value = std::getenv(kAlwaysOn);
    // With the variable unset at the start, alwaysOnByUser is false, so the "1" set for Qt does
    // not count and the switch decides.
    return alwaysOnByUser.value_or(value && !meansOff(value)) || (theSwitch && theSwitch->isOn());
}

void follow(std::function<void()> turnedOn)
{
    if (theSwitch || !qApp) return;
    theSwitch = new Switch(std::move(turnedOn));
    theSwitch->setParent(qApp);
}

}  // namespace screenReader

#include "screen_reader_switch.moc"
