/*
 * Rewrites a window's two old name properties at the moments they may have changed. The
 * constructor puts an event filter on the window; the filter calls write() on a new window id, a
 * show or a title change, and write() sends both texts over Qt's X connection.
 */
#include "desktop/x11_window_names.h"

#include "desktop/x11_connection.h"

#include <QEvent>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

void writeLatin1(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, const QString& text)
{
    // Only texts that Latin-1 can hold; otherwise Qt's property stays as it is.
    for (QChar c : text)
        if (c.unicode() > 0xff) return;
    const QByteArray bytes = text.toLatin1();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_STRING, 8, uint32_t(bytes.size()),
                        bytes.constData());
}

}  // namespace

X11WindowNames::X11WindowNames(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    // A native window that already exists gets its names now, without waiting for an event.
    if (window->testAttribute(Qt::WA_WState_Created)) write();
}

bool X11WindowNames::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::Show:
        case QEvent::WindowTitleChange: write(); break;
        default: break;
        }
    }
    // False lets the window handle the event itself.
    return false;
}

void X11WindowNames::write() const
{
    xcb_connection_t* connection = x11Connection();
    // winId() would create a native window where there is none, hence the test before it.
    if (!connection || !m_window->testAttribute(Qt::WA_WState_Created)) return;
    const auto window = xcb_window_t(m_window->winId());
    writeLatin1(connection, window, XCB_ATOM_WM_NAME, m_window->windowTitle());
    writeLatin1(connection, window, XCB_ATOM_WM_ICON_NAME, m_window->windowIconText());
    // xcb only queues requests; unflushed, they could wait in its buffer.
    xcb_flush(connection);
}
