#pragma once

#include <string>
#include <string_view>
#include <vector>

// QT_QPA_PLATFORM as Qt 6.4 reads it: entries separated by ';', each a name
// with options after ':' ("xcb:foo=1"), empty parts skipped; the name matched
// without regard to case, blanks kept (" xcb" names no platform).
struct PlatformEntry {
    std::string name;  // lower case
    std::string text;  // as written, options included: what Qt is given
};

std::vector<PlatformEntry> platformEntries(std::string_view value);

enum class PlatformKind {
    X11,        // xcb
    Wayland,    // wayland, wayland-egl, ...
    Headless,   // offscreen, minimal: no window on a screen, as tests run the game
    NoDesktop,  // Qt's platforms for a bare framebuffer or a remote screen
    Unknown,
};

PlatformKind platformKind(const std::string& name);
