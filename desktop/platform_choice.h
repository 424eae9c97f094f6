#pragma once

#include "desktop/display_probe.h"

#include <functional>
#include <string>

// The window system the game goes on, chosen before the application object
// exists: Qt aborts the program with a message of many lines when no
// platform it tries can be opened. QT_QPA_PLATFORM is honoured as Qt reads
// it; where it is unset the game chooses.
struct PlatformChoice {
    std::string platform;  // for QT_QPA_PLATFORM
    std::string problem;   // why no window can be shown, in one line; empty when one can
};

// The variables the choice reads, as read; unset and empty are alike.
struct StartEnvironment {
    std::string qtQpaPlatform{};   // QT_QPA_PLATFORM
    std::string display{};         // DISPLAY
    std::string waylandDisplay{};  // WAYLAND_DISPLAY
    std::string sessionType{};     // XDG_SESSION_TYPE

    static StartEnvironment ofThisProcess();
};

// What the choice asks of the machine. Each display server is asked at most
// once per choice, and only where the answer matters.
struct Probes {
    std::function<X11Probe(const std::string& display)> x11;
    std::function<WaylandProbe()> wayland;
    // Whether Qt's plugin for the Wayland platform `name` ("wayland", "wayland-egl") is installed.
    std::function<bool(const std::string& name)> waylandPlugin;

    static Probes ofThisMachine();
};

PlatformChoice choosePlatform(const StartEnvironment& environment, const Probes& probes);

// The choice for this process's environment, asking the real display servers.
PlatformChoice choosePlatform();
