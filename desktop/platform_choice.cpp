#include "desktop/platform_choice.h"

#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool canOpenX11(const std::string& display)
{
    if (display.empty()) return false;
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

bool waylandPluginInstalled()
{
    std::string dirs = env("QT_QPA_PLATFORM_PLUGIN_PATH");
    dirs += ':' + QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms";
    std::error_code error;
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error))
            if (entry.path().filename().string().starts_with("libqwayland-")) return true;
    }
    return false;
}

enum class Wayland { Unreachable, ClientDecorations, ServerDecorations };

// Connects to the compositor and asks whether it offers to draw window frames itself.
Wayland probeWayland()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return Wayland::Unreachable;
    bool serverDecorations = false;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &serverDecorations);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) return Wayland::Unreachable;
    return serverDecorations ? Wayland::ServerDecorations : Wayland::ClientDecorations;
}

}  // namespace

PlatformChoice choosePlatform()
{
    const std::string chosen = env("QT_QPA_PLATFORM");
    const std::string x11 = env("DISPLAY");
    // Tried only when the choice depends on it: on a Wayland desktop a connection
    // to its X server could start XWayland for nothing.
    std::optional<bool> xOpened;
    const auto xOpens = [&] {
        if (!xOpened) xOpened = canOpenX11(x11);
        return *xOpened;
    };
    if (chosen == "xcb" && !xOpens())
        return {{}, x11.empty() ? "no X display to open the game window on (DISPLAY is unset)"
                                : "cannot open the display " + x11 + " (is the X server running, and may this user use it?)"};
    if (chosen.starts_with("wayland") && !waylandPluginInstalled())
        return {{}, "cannot show the window on Wayland: Qt's Wayland platform plugin (package qt6-wayland) is not installed"};
    if (chosen.starts_with("wayland") && probeWayland() == Wayland::Unreachable)
        return {{}, "cannot connect to the Wayland display (is the compositor running?)"};
    if (!chosen.empty()) return {};

    const bool waylandSession = !env("WAYLAND_DISPLAY").empty() || env("XDG_SESSION_TYPE") == "wayland";
    if (waylandSession && waylandPluginInstalled()) {
        switch (probeWayland()) {
        case Wayland::ServerDecorations:
            return {"wayland", {}};
        case Wayland::ClientDecorations:
            // Where the compositor leaves the frame to the program (GNOME's, weston),
            // Qt 6.4 draws a title bar of its own with a maximise button that a
            // fixed-size window cannot refuse. Through XWayland the compositor
            // frames the window itself, without maximise, as it does every fixed
            // X11 window; that is also what Qt 5 did on GNOME. On a screen scale
            // the desktop's Xft.dpi carries the scale (GNOME sets it on its X
            // server), and the game draws its pictures for it as on any X11
            // desktop. weston sets no Xft.dpi on its X server: at an output scale
            // of 2 the game draws at 1x there and weston enlarges the window, so it
            // looks blurry. Native Wayland would be crisp, but with Qt's own title
            // bar and its maximise button.
            return {xOpens() ? "xcb" : "wayland", {}};
        case Wayland::Unreachable:
            break;
        }
    }
    if (xOpens()) return {"xcb", {}};
    if (waylandSession && !waylandPluginInstalled() && x11.empty())
        return {{}, "cannot show the window on Wayland: Qt's Wayland platform plugin (package qt6-wayland) is not "
                    "installed, and there is no X display"};
    if (waylandSession && x11.empty()) return {{}, "cannot connect to the Wayland display (is the compositor running?)"};
    if (x11.empty()) return {{}, "no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset)"};
    return {{}, "cannot open the display " + x11 + " (is the X server running, and may this user use it?)"};
}
