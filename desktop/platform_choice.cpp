#include "desktop/platform_choice.h"

#include "desktop/display_probe.h"
#include "desktop/platform_list.h"
#include "desktop/shown_value.h"

#include <QLibraryInfo>
#include <QLoggingCategory>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

// "dv.platform", off unless asked for (QT_LOGGING_RULES="dv.*=true"): the start
// environment, what each display server answered, and the platform chosen.
Q_LOGGING_CATEGORY(lcPlatform, "dv.platform", QtWarningMsg)

namespace {

const char* reachForLog(Reach reach)
{
    switch (reach) {
    case Reach::Answered: return "answered";
    case Reach::Silent: return "does not answer";
    case Reach::Refused: return "refused";
    }
    return "?";
}

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string inQuotes(std::string_view value) { return '"' + shownValue(value) + '"'; }

// Qt's Wayland platforms are plugins of qt6-wayland. Up to Qt 6.8 each has a
// file of its own ("wayland" libqwayland-generic.so, "wayland-egl"
// libqwayland-egl.so); Qt 6.11 serves "wayland", "wayland-egl" and
// "wayland-brcm" from one, libqwayland.so.
bool waylandPluginInstalled(const std::string& name)
{
    std::vector<std::string> files{name == "wayland" ? "libqwayland-generic.so" : "libq" + name + ".so"};
    if (name == "wayland" || name == "wayland-egl" || name == "wayland-brcm") files.push_back("libqwayland.so");
    std::string dirs = env("QT_QPA_PLATFORM_PLUGIN_PATH");
    dirs += ':' + QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms";
    std::error_code error;
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        for (const std::string& file : files)
            if (std::filesystem::exists(dir / file, error)) return true;
    }
    return false;
}

// What the display servers say, each asked at most once: on a Wayland desktop
// a connection to its X server could start XWayland for nothing.
class Displays {
public:
    Displays(const StartEnvironment& environment, const Probes& probes) : m_env(environment), m_probes(probes) {}

    // Empty where the game window can open on X11, else why it cannot.
    std::string x11Problem()
    {
        const std::string& display = m_env.display;
        if (display.empty()) return "no X display (DISPLAY is unset)";
        if (!m_x11) {
            m_x11 = m_probes.x11(display);
            qCInfo(lcPlatform, "the X server of %s %s", shownValue(display).c_str(), reachForLog(m_x11->reach));
        }
        switch (m_x11->reach) {
        case Reach::Answered: return {};
        case Reach::Silent: return "the X server of the display " + shownValue(display) + " does not answer";
        case Reach::Refused: break;
        }
        return "cannot open the X display " + shownValue(display) + " (" +
               (m_x11->detail.empty() ? "is the X server running, and may this user use it?"
                                      : shownValue(m_x11->detail, 200)) +
               ")";
    }

    bool waylandPluginInstalled(const std::string& name) const { return m_probes.waylandPlugin(name); }

    const WaylandProbe& wayland()
    {
        if (!m_wayland) {
            m_wayland = m_probes.wayland();
            qCInfo(lcPlatform, "the Wayland compositor %s%s", reachForLog(m_wayland->reach),
                   m_wayland->serverDecorations ? ", and draws window frames" : "");
        }
        return *m_wayland;
    }

    // Empty where the game window can open on the Wayland platform `name`, else why it cannot.
    std::string waylandProblem(const std::string& name)
    {
        if (!waylandPluginInstalled(name))
            return "Qt's Wayland platform plugin for " + inQuotes(name) + " (package qt6-wayland) is not installed";
        const std::string display = m_env.waylandDisplay.empty() ? "wayland-0" : m_env.waylandDisplay;
        switch (wayland().reach) {
        case Reach::Answered: return {};
        case Reach::Silent: return "the Wayland compositor " + shownValue(display) + " does not answer";
        case Reach::Refused: break;
        }
        const std::string& detail = wayland().detail;
        return "cannot connect to the Wayland display " + shownValue(display) + " (" +
               (detail.empty() ? "is the compositor running?" : shownValue(detail, 200)) + ")";
    }

    const StartEnvironment& environment() const { return m_env; }

private:
    const StartEnvironment& m_env;
    const Probes& m_probes;
    std::optional<X11Probe> m_x11;
    std::optional<WaylandProbe> m_wayland;
};

std::string joined(const std::vector<std::string>& reasons)
{
    constexpr size_t kShown = 4;
    std::string text;
    for (size_t i = 0; i < reasons.size() && i < kShown; ++i) text += (i ? "; " : "") + reasons[i];
    if (reasons.size() > kShown) text += "; and " + std::to_string(reasons.size() - kShown) + " more";
    return text;
}

// The entries of QT_QPA_PLATFORM in order, as Qt tries them; the first that
// can show the window is the one Qt gets.
PlatformChoice userChoice(const std::string& value, Displays& displays)
{
    const std::vector<PlatformEntry> entries = platformEntries(value);
    std::vector<std::string> reasons;
    bool unusable = false;
    for (const PlatformEntry& entry : entries) {
        switch (platformKind(entry.name)) {
        case PlatformKind::X11: reasons.push_back(displays.x11Problem()); break;
        case PlatformKind::Wayland: reasons.push_back(displays.waylandProblem(entry.name)); break;
        case PlatformKind::Headless: reasons.emplace_back(); break;
        case PlatformKind::NoDesktop:
            reasons.push_back(inQuotes(entry.text) +
                              " draws on a whole framebuffer or a remote screen, not in a desktop window");
            unusable = true;
            break;
        case PlatformKind::Unknown:
            reasons.push_back("Qt has no platform named " + inQuotes(entry.text));
            unusable = true;
            break;
        }
        if (reasons.back().empty()) return {entry.text, {}};
    }
    if (entries.empty()) reasons.push_back("names no platform");
    std::string problem = "QT_QPA_PLATFORM=" + inQuotes(value) + ": " + joined(reasons);
    if (unusable) problem += " (the game shows its window on xcb or wayland)";
    return {{}, problem};
}

// Where the user left the choice to Qt.
PlatformChoice gameChoice(Displays& displays)
{
    const StartEnvironment& env = displays.environment();
    const bool waylandDisplay = !env.waylandDisplay.empty();
    const bool waylandSession = waylandDisplay || env.sessionType == "wayland";
    if (waylandSession && displays.waylandPluginInstalled("wayland")) {
        const WaylandProbe& wayland = displays.wayland();
        if (wayland.reach == Reach::Answered && wayland.serverDecorations) return {"wayland", {}};
        if (wayland.reach == Reach::Answered)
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
            return {displays.x11Problem().empty() ? "xcb" : "wayland", {}};
    }
    if (displays.x11Problem().empty()) return {"xcb", {}};
    if (!waylandSession && env.display.empty())
        return {{}, "no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset)"};
    std::vector<std::string> reasons;
    if (waylandSession) reasons.push_back(displays.waylandProblem("wayland"));
    if (!env.display.empty() || !waylandSession) reasons.push_back(displays.x11Problem());
    if (waylandSession && env.display.empty()) reasons.push_back("there is no X display");
    return {{}, joined(reasons)};
}

}  // namespace

StartEnvironment StartEnvironment::ofThisProcess()
{
    return {env("QT_QPA_PLATFORM"), env("DISPLAY"), env("WAYLAND_DISPLAY"), env("XDG_SESSION_TYPE")};
}

Probes Probes::ofThisMachine() { return {probeX11, probeWayland, waylandPluginInstalled}; }

PlatformChoice choosePlatform(const StartEnvironment& environment, const Probes& probes)
{
    qCInfo(lcPlatform, "QT_QPA_PLATFORM=%s DISPLAY=%s WAYLAND_DISPLAY=%s XDG_SESSION_TYPE=%s",
           inQuotes(environment.qtQpaPlatform).c_str(), inQuotes(environment.display).c_str(),
           inQuotes(environment.waylandDisplay).c_str(), inQuotes(environment.sessionType).c_str());
    Displays displays(environment, probes);
    const std::string& value = environment.qtQpaPlatform;
    PlatformChoice choice = value.empty() ? gameChoice(displays) : userChoice(value, displays);
    if (choice.problem.empty())
        qCInfo(lcPlatform, "chosen: %s", choice.platform.empty() ? "Qt's own choice" : choice.platform.c_str());
    else
        qCInfo(lcPlatform, "no platform: %s", choice.problem.c_str());
    return choice;
}

PlatformChoice choosePlatform() { return choosePlatform(StartEnvironment::ofThisProcess(), Probes::ofThisMachine()); }
