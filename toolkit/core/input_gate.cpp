#include "toolkit/core/input_gate.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace inputGate {
namespace {

QPointer<QWidget> box;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

// Tab and Shift+Tab only move the focus, and move it on also from a control
// that was hidden while it had the focus (as "OK" is when the board appears).
bool movesFocusOnly(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// Sits in front of every widget's events. Closing a window is not input: the
// game window can be closed at any moment, also with the box open.
class Filter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        if (isInput(event->type())) return !mayAct(widget) && (heldByBox(widget) || !movesFocusOnly(event));
        // A click on another window makes it the active one and takes the
        // keyboard from the box; the box takes it back.
        if (event->type() == QEvent::WindowActivate && heldByBox(widget) && box->isWindow())
            QTimer::singleShot(0, box, [] {
                if (box) box->activateWindow();
            });
        // A box inside the game window keeps the keyboard from the rest of it.
        if (event->type() == QEvent::FocusIn && heldByBox(widget) && widget->window() == box->window())
            QTimer::singleShot(0, box, [] {
                if (box) box->setFocus(Qt::OtherFocusReason);
            });
        return false;
    }
};

// Tells assistive clients that the controls of the other windows are no
// longer (or again) available, as the box opens (or closes).
void announceBoxChange(const QWidget* opened)
{
    if (!QAccessible::isActive()) return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == opened || !window->isVisible()) continue;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || !control->isEnabled()) continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
            if (!iface || !iface->actionInterface() || iface->actionInterface()->actionNames().isEmpty()) continue;
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(control, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

}  // namespace

bool heldByBox(const QWidget* control) { return box && control && control != box && !box->isAncestorOf(control); }

bool mayAct(const QWidget* control)
{
    return control && control->isVisible() && control->isEnabled() && !heldByBox(control);
}

void actSoon(QWidget* control, std::function<void(QWidget*)> action)
{
    QMetaObject::invokeMethod(
        control,
        [control = QPointer<QWidget>(control), action = std::move(action)] {
            // The moment the client asked in may have passed: the gate is asked now.
            if (mayAct(control)) action(control.data());
        },
        Qt::QueuedConnection);
}

void install()
{
    static QPointer<Filter> filter;
    if (filter || !qApp) return;
    filter = new Filter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

bool openBox(QWidget* opening)
{
    if (box) return false;
    box = opening;
    announceBoxChange(opening);
    return true;
}

void closeBox(QWidget* closing)
{
    if (box != closing) return;
    box = nullptr;
    announceBoxChange(closing);
}

QWidget* openedBox() { return box; }

}  // namespace inputGate
