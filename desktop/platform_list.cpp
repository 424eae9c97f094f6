/*
 * Splits a platform list into entries and sorts each name into a kind. platformEntries cuts the
 * text with nonEmptyParts, first at ';' and then at ':', and puts the name in lower case.
 * platformKind compares exactly, so it needs that lower-case name.
 */
#include "desktop/platform_list.h"

#include <array>

namespace {

// The parts are views into `text`, which must outlive them.
std::vector<std::string_view> nonEmptyParts(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator find gives npos, which min turns into the end of the text;
        // start then passes size() and the loop ends.
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::vector<PlatformEntry> platformEntries(std::string_view value)
{
    std::vector<PlatformEntry> entries;
    for (const std::string_view entry : nonEmptyParts(value, ';')) {
        const auto parts = nonEmptyParts(entry, ':');
        // An entry of colons alone has no name.
        if (parts.empty()) continue;
        std::string name(parts.front());
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        // "XCB:foo=1" gives the name "xcb" and keeps its text as written.
        entries.push_back({name, std::string(entry)});
    }
    return entries;
}

PlatformKind platformKind(const std::string& name)
{
    if (name == "xcb") return PlatformKind::X11;
    if (name == "wayland" || name.starts_with("wayland-")) return PlatformKind::Wayland;
    if (name == "offscreen" || name == "minimal") return PlatformKind::Headless;
    // They fill a whole framebuffer or serve a remote viewer, and abort the
    // program where there is none: no place for a small desktop window.
    static constexpr std::array noDesktop{"eglfs", "linuxfb", "minimalegl", "vkkhrdisplay", "vnc", "directfb", "bsdfb"};
    for (const char* other : noDesktop)
        if (name == other) return PlatformKind::NoDesktop;
    return PlatformKind::Unknown;
}
