/*
 * Reaches the X server through Qt's own connection and looks up atoms by name, waiting for each
 * reply.
 */
#include "desktop/x11_connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t x11Atom(xcb_connection_t* connection, const char* name)
{
    // The 0 has the server create an atom it does not know yet.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // xcb leaves the reply to the caller to free; null is fine here.
    std::free(reply);
    return atom;
}
