#include "desktop/x11_window_gone.h"

#include "desktop/x11_connection.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// The shown window of the game with this X id. Qt destroys or unmaps a window
// itself only after it has hidden it.
QWidget* shownWindow(xcb_window_t id)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->testAttribute(Qt::WA_WState_Created) && xcb_window_t(window->winId()) == id)
            return window;
    return nullptr;
}

// A window manager minimises a window by unmapping it, after it has set its
// ICCCM state to IconicState (3).
bool minimised(xcb_window_t window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) return false;
    const xcb_atom_t wmState = x11Atom(connection, "WM_STATE");
    if (wmState == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* state =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr);
    const bool iconic = state && xcb_get_property_value_length(state) >= 4 &&
                        *static_cast<const uint32_t*>(xcb_get_property_value(state)) == 3;
    free(state);
    return iconic;
}

}  // namespace

X11WindowGone::X11WindowGone() { QCoreApplication::instance()->installNativeEventFilter(this); }

X11WindowGone::~X11WindowGone() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool X11WindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    QWidget* gone = nullptr;
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY: gone = shownWindow(static_cast<const xcb_destroy_notify_event_t*>(message)->window); break;
    case XCB_UNMAP_NOTIFY: {
        const xcb_window_t id = static_cast<const xcb_unmap_notify_event_t*>(message)->window;
        gone = shownWindow(id);
        if (gone && (!gone->parentWidget() || minimised(id))) gone = nullptr;
        break;
    }
    default: return false;
    }
    // After Qt has handled the event; the close runs the window's own close handling.
    if (gone) QTimer::singleShot(0, gone, &QWidget::close);
    return false;
}
