#include "desktop/fixed_size.h"

#include "desktop/x11_connection.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

// The EWMH request "remove maximised vertically and horizontally", sent to the
// root window as a window manager expects it. A manager that had maximised the
// window gives it back its size before; one that had not ignores it.
void askWindowManagerToUnmaximise(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection) return;  // not on X11
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = x11Atom(connection, "_NET_WM_STATE");
    message.data.data32[0] = 0;  // _NET_WM_STATE_REMOVE
    message.data.data32[1] = x11Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = x11Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = 1;  // asked by an application
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace

FixedSizeOnEveryScreen::FixedSizeOnEveryScreen(QWidget* window) : QObject(window), m_window(window)
{
    if (QWindow* handle = window->windowHandle())
        // Queued: Qt hands the window its new size in pixels only after it has told of the new screen.
        connect(handle, &QWindow::screenChanged, this, [this] { QTimer::singleShot(0, this, [this] { restore(); }); });
    window->installEventFilter(this);
}

bool FixedSizeOnEveryScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window) return false;
    if (event->type() == QEvent::WindowStateChange &&
        (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] {
            m_window->setWindowState(m_window->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        });
    if (event->type() == QEvent::Resize && m_window->minimumSize() == m_window->maximumSize()) {
        const bool unwanted = static_cast<QResizeEvent*>(event)->size() != m_window->minimumSize();
        // Once per unwanted size: a manager that insists is not asked in a loop.
        if (unwanted && !m_askedToRestore) {
            m_askedToRestore = true;
            QTimer::singleShot(0, this, [this] {
                askWindowManagerToUnmaximise(m_window);
                // Without a window manager another client's resize is the server's last word.
                restore();
            });
        }
        if (!unwanted) m_askedToRestore = false;
    }
    return false;
}

void FixedSizeOnEveryScreen::restore()
{
    const QSize fixed = m_window->minimumSize();
    if (fixed == m_window->maximumSize() && m_window->size() != fixed) m_window->resize(fixed);
}
