#pragma once

struct xcb_connection_t;

// The game's connection to its X server; null on any other platform.
xcb_connection_t* x11Connection();
