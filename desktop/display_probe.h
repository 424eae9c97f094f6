#pragma once

#include <string>

// Asks the display servers, before Qt starts, whether they can take the game's
// window. Each probe runs on a thread of its own that is given up after about
// two seconds: a server that accepts the connection and never answers (a
// stopped compositor, a frozen process holding the socket) must not hang the
// start without a word. An X server that a compositor is still starting for
// the game (Xwayland, started on demand) is given up to a minute. Nothing of libwayland's or libxcb's reaches stderr;
// their words come back in `detail`.

enum class Reach { Answered, Refused, Silent };

struct WaylandProbe {
    Reach reach = Reach::Refused;
    bool serverDecorations = false;  // the compositor offers to draw window frames itself
    std::string detail;              // why it could not connect, in libwayland's words; may be empty
};

WaylandProbe probeWayland();

struct X11Probe {
    Reach reach = Reach::Refused;
    std::string detail;  // the server's reason for refusing the game, if it gave one
};

X11Probe probeX11(const std::string& display);
