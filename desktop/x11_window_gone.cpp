#include "desktop/x11_window_gone.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

X11WindowGone::X11WindowGone(QWidget* window) : m_window(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowGone::~X11WindowGone() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool X11WindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // Qt destroys the window itself only after it has been hidden or closed.
    if (!m_window->isVisible() || !m_window->testAttribute(Qt::WA_WState_Created) ||
        destroyed->window != xcb_window_t(m_window->winId()))
        return false;
    // After Qt has handled the event; the close runs the game's own close handler.
    QTimer::singleShot(0, m_window, &QWidget::close);
    return false;
}
