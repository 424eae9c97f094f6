#pragma once

#include <cstdint>

struct xcb_connection_t;

// The game's connection to its X server; null on any other platform.
xcb_connection_t* x11Connection();

// The X atom of `name` on that connection (XCB_ATOM_NONE, 0, if it cannot be had).
std::uint32_t x11Atom(xcb_connection_t* connection, const char* name);
