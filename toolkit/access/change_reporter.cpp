#include "toolkit/access/change_reporter.h"

#include "toolkit/access/atspi_component.h"
#include "toolkit/access/atspi_events.h"
#include "toolkit/access/focus_placement.h"
#include "toolkit/access/screen_reader_switch.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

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

    void sayAbout(QWidget* control, const QString& note)
    {
        if (!screenReader::listens()) return;
        m_notes.push_back({control, note});
        schedule();
    }

    void reportNow() { report(); }

    void inputArrived() { m_titleChangedIn = m_focusMovedIn = nullptr; }

    void schedule()
    {
        if (m_scheduled || !screenReader::listens()) return;
        m_scheduled = true;
        // Named first: clang-format 14 and 19 lay out a lambda among the arguments differently.
        const auto reportNow = [this] { report(); };
        QMetaObject::invokeMethod(this, reportNow, Qt::QueuedConnection);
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
        const auto notes = std::exchange(m_notes, {});
        if (!atspiEvents::busConnected()) return;  // no screen reader has asked for the bridge
        atspiComponent::standInFront();            // should the bridge have joined the bus late
        if (newFocus) m_focusMovedIn = newFocus->window();
        m_focusLineStale = false;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) walk(QAccessible::queryAccessibleInterface(window), newFocus);
        sayTitleLostToFocus();
        // Before the notes, which a braille display shows for a moment over the line.
        if (m_focusLineStale) refreshFocusLine();
        // The news after the changes it explains, the new turn included.
        for (const auto& [control, note] : notes) {
            QAccessibleInterface* iface = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
            if (!iface || !control->isVisible()) continue;
            const QString description = iface->text(QAccessible::Description);
            atspiEvents::sendTextChange(iface, QStringLiteral("accessible-description"), note);
            // A client keeps the description it was sent: give it back the real
            // one, which is said by no one while it is empty.
            if (description.isEmpty()) {
                atspiEvents::sendTextChange(iface, QStringLiteral("accessible-description"), description);
                // Orca 48 drops a description set and reset at once: it hears the note so.
                atspiEvents::sendAnnouncement(iface, note);
            }
        }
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
            if (now.visible != before->visible) atspiEvents::sendVisibleChange(iface, now.visible);
            if (now.name != before->name) {
                if (iface->role() == QAccessible::Window && atspiEvents::bridgeSendsTitleText())
                    m_titleChangedIn = iface->object();  // Qt has sent it
                else
                    atspiEvents::sendTextChange(iface, QStringLiteral("accessible-name"), now.name);
                if (iface->object() == QApplication::focusWidget())
                    m_focusMovedIn = QApplication::focusWidget()->window();  // read afresh, as after a move
                // The focused control's braille line shows its name and its window's title.
                if (const QWidget* focus = QApplication::focusWidget();
                    focus && (iface->object() == focus || iface->object() == focus->window()))
                    m_focusLineStale = true;
            }
            if (now.description != before->description)
                atspiEvents::sendTextChange(iface, QStringLiteral("accessible-description"), now.description);
        }
        m_known.insert(id, now);
    }

    // Orca 48 reads a window's title afresh as the focus moves within it or
    // the focused control's name changes, and then takes a title change that
    // Qt sent along with it (before or after, for the same key or click) for
    // no change: said by no one. Such a title is announced as well.
    void sayTitleLostToFocus()
    {
        if (!m_titleChangedIn || m_titleChangedIn != m_focusMovedIn) return;
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(m_titleChangedIn))
            atspiEvents::sendAnnouncement(iface, iface->text(QAccessible::Name));
        m_titleChangedIn = m_focusMovedIn = nullptr;
    }
    void refreshFocusLine()
    {
        QWidget* focus = QApplication::focusWidget();
        QAccessibleInterface* iface = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
        // Only a push button's press is silent: other controls say their state.
        if (iface && iface->role() == QAccessible::Button) atspiEvents::sendLineRefresh(iface);
    }
    bool m_focusLineStale = false;  // the focused control's name or title changed in this report

    QPointer<QObject> m_titleChangedIn;  // the window whose title Qt announced since the last key or click
    QPointer<QObject> m_focusMovedIn;    // the window whose focus moved or was renamed since then

    bool m_scheduled = false;
    QPointer<QWidget> m_newFocus;  // has taken the focus since the last report
    QHash<QAccessible::Id, Known> m_known;
    std::vector<std::pair<QPointer<QWidget>, QString>> m_notes;  // to say after the next changes
};

// Watches every widget for what changes a screen reader's view of it.
class ChangeWatcher : public QObject {
public:
    // A screen reader started while the game runs knows nothing of it yet:
    // each window gets a focus, and the next key tells where it is.
    void screenReaderStarted()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) placeFocus(window);
        m_tellFocus = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (ChangeReporter* reporter = ChangeReporter::instance()) reporter->inputArrived();
            break;
        case QEvent::KeyPress:
            if (ChangeReporter* reporter = ChangeReporter::instance()) reporter->inputArrived();
            if (m_tellFocus && screenReader::listens()) {
                m_tellFocus = false;
                // Once the key has been handled, and only if it left the focus
                // where it was: a key that moves it sends the new focus itself.
                // Told first, the old focus reached a screen reader still
                // starting after the new one, which it then took for the focus.
                QMetaObject::invokeMethod(
                    this,
                    [focus = QPointer<QWidget>(QApplication::focusWidget())] {
                        if (focus && focus == QApplication::focusWidget()) {
                            QAccessibleEvent focusEvent(focus, QAccessible::Focus);
                            QAccessible::updateAccessibility(&focusEvent);
                        }
                    },
                    Qt::QueuedConnection);
            }
            break;
        case QEvent::Show: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && !widget->isWindow() && (widget->focusPolicy() & Qt::TabFocus) && screenReader::listens())
                QMetaObject::invokeMethod(
                    widget->window(),
                    [window = QPointer<QWidget>(widget->window())] {
                        if (window) placeFocus(window);
                    },
                    Qt::QueuedConnection);
            changeReporter::schedule();
            break;
        }
        case QEvent::WindowActivate: {
            // A window's description (what it shows while it has nothing to
            // focus) is said as it opens, also by screen readers that say only
            // its title then.
            auto* window = qobject_cast<QWidget*>(watched);
            if (window && window->isWindow() && screenReader::listens())
                QMetaObject::invokeMethod(
                    window, [window] { changeReporter::announceDescription(window); }, Qt::QueuedConnection);
            break;
        }
        case QEvent::Hide:
        case QEvent::WindowTitleChange:
        case QEvent::EnabledChange: changeReporter::schedule(); break;
        default: break;
        }
        return false;
    }

private:
    bool m_tellFocus = false;
};

}  // namespace

namespace changeReporter {

void install()
{
    static QPointer<ChangeWatcher> watcher;
    if (watcher || !qApp) return;
    watcher = new ChangeWatcher;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
    screenReader::follow([] {
        if (watcher) watcher->screenReaderStarted();
    });
}

void schedule()
{
    if (ChangeReporter* reporter = ChangeReporter::instance()) reporter->schedule();
}

void reportNow()
{
    if (ChangeReporter* reporter = ChangeReporter::instance(); reporter && screenReader::listens())
        reporter->reportNow();
}

void announceDescription(QWidget* window)
{
    if (!atspiEvents::busConnected() || !window->isActiveWindow()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    const QString description = iface ? iface->text(QAccessible::Description) : QString();
    if (!description.isEmpty()) atspiEvents::sendAnnouncement(iface, description);
}

void sayAbout(QWidget* control, const QString& note)
{
    if (ChangeReporter* reporter = ChangeReporter::instance()) reporter->sayAbout(control, note);
}

}  // namespace changeReporter
