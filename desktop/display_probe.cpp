#include "desktop/display_probe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

constexpr auto kDeadline = std::chrono::seconds(2);
// weston, GNOME and Plasma start their X server (Xwayland) only when the first
// X client connects; on a busy machine that takes longer than kDeadline, and
// the connection waits meanwhile. While that server is visibly on its way, the
// probe waits up to this long.
constexpr auto kStartingDeadline = std::chrono::seconds(60);

struct Answer {
    bool finished = false;  // false: still busy at the deadline
    std::string text;
};

// Runs `probe` on a thread of its own and returns what it said, if it finished
// in time: within kDeadline, or within kStartingDeadline while `starting` says
// the server is still on its way. A probe that is given up stays blocked on its
// server until the program ends; it holds nothing the program needs.
Answer askOnThread(std::string (*probe)(const std::string&), const std::string& argument,
                   bool (*starting)(const std::string&) = nullptr)
{
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        Answer answer;
    };
    const auto shared = std::make_shared<Shared>();
    try {
        std::thread([shared, probe, argument] {
            std::string text = probe(argument);
            {
                const std::lock_guard lock(shared->mutex);
                shared->answer = {true, std::move(text)};
                shared->done.notify_one();
            }
        }).detach();
    } catch (const std::system_error&) {
        return {true, {}};  // no thread to be had: as a server that refused
    }
    const auto finished = [&] { return shared->answer.finished; };
    std::unique_lock lock(shared->mutex);
    if (shared->done.wait_for(lock, kDeadline, finished) || !starting) return shared->answer;
    const auto end = std::chrono::steady_clock::now() + kStartingDeadline - kDeadline;
    while (!finished() && std::chrono::steady_clock::now() < end) {
        lock.unlock();
        const bool onItsWay = starting(argument);
        lock.lock();
        if (!onItsWay) break;
        shared->done.wait_for(lock, std::chrono::milliseconds(250), finished);
    }
    return shared->answer;
}

// A process's name and state from /proc/PID/stat ("PID (NAME) STATE PPID ..."),
// and its parent's id; false when there is no such process.
struct ProcessInfo {
    std::string name;
    char state = '?';
    long parent = 0;
};

bool readProcess(const std::string& pid, ProcessInfo& info)
{
    std::FILE* file = std::fopen(("/proc/" + pid + "/stat").c_str(), "re");
    if (!file) return false;
    char line[512] = {};
    const size_t length = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    const std::string_view text(line, length);
    const size_t open = text.find('('), close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close + 4 > text.size()) return false;
    info.name = std::string(text.substr(open + 1, close - open - 1));
    info.state = text[close + 2];
    info.parent = std::strtol(line + close + 4, nullptr, 10);
    return true;
}

bool runs(const ProcessInfo& process) { return process.state != 'T' && process.state != 't' && process.state != 'Z'; }

// Whether the X server of a local display (":N") is an Xwayland that is
// starting: the display's lock file names a process that runs and that is
// Xwayland or has a running Xwayland child, the way a compositor starts it on
// demand. A stopped or vanished owner, or a server of any other kind that does
// not answer, is not waited for.
bool xwaylandStarting(const std::string& display)
{
    if (display.size() < 2 || display[0] != ':') return false;
    const std::string number = display.substr(1, display.find('.') - 1);
    std::FILE* lock = std::fopen(("/tmp/.X" + number + "-lock").c_str(), "re");
    if (!lock) return false;
    long owner = 0;
    const bool read = std::fscanf(lock, "%ld", &owner) == 1;
    std::fclose(lock);
    ProcessInfo ownerInfo;
    if (!read || owner <= 0 || !readProcess(std::to_string(owner), ownerInfo) || !runs(ownerInfo)) return false;
    if (ownerInfo.name == "Xwayland") return true;
    bool found = false;
    if (DIR* processes = opendir("/proc")) {
        while (const dirent* entry = readdir(processes)) {
            ProcessInfo child;
            if (entry->d_name[0] < '1' || entry->d_name[0] > '9' || !readProcess(entry->d_name, child)) continue;
            if (child.parent == owner && child.name == "Xwayland" && runs(child)) {
                found = true;
                break;
            }
        }
        closedir(processes);
    }
    return found;
}

// libwayland's last message on this thread (it calls the handler on the
// thread that made the call), without its "error: " and the line's end.
thread_local std::string waylandWords;

void keepWaylandWords(const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string words = text;
    while (!words.empty() && (words.back() == '\n' || words.back() == '.')) words.pop_back();
    if (words.starts_with("error: ")) words.erase(0, 7);
    if (!words.empty()) waylandWords = words;
}

// What libwayland does with its messages unless told otherwise, for Qt's connection after the probe.
void printWaylandWords(const char* format, va_list args) { std::vfprintf(stderr, format, args); }

// libwayland-client, opened only when a compositor is asked: a game on X11
// never maps it, nor libffi, which it needs. The calls the header makes
// inline (the registry's) are made here through libwayland's own entry points.
struct WaylandClient {
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_display_get_error) error = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_log_set_handler_client) setLogHandler = nullptr;
    decltype(&wl_proxy_marshal_flags) marshal = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface* registryInterface = nullptr;
    std::string problem;  // why it could not be opened; empty once it is

    static const WaylandClient& get()
    {
        static const WaylandClient client = open();
        return client;
    }

private:
    static WaylandClient open()
    {
        WaylandClient client;
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);  // kept open: Qt's plugin uses it too
        if (!library) {
            const char* why = dlerror();
            client.problem = why ? why : "libwayland-client.so.0 cannot be opened";
            return client;
        }
        const auto find = [&](auto& entry, const char* name) {
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, name));
            if (!entry && client.problem.empty()) {
                client.problem = "libwayland-client lacks ";  // appended, not added: gcc 12 took a + for an overflow
                client.problem += name;
            }
        };
        find(client.connect, "wl_display_connect");
        find(client.roundtrip, "wl_display_roundtrip");
        find(client.error, "wl_display_get_error");
        find(client.disconnect, "wl_display_disconnect");
        find(client.setLogHandler, "wl_log_set_handler_client");
        find(client.marshal, "wl_proxy_marshal_flags");
        find(client.version, "wl_proxy_get_version");
        find(client.addListener, "wl_proxy_add_listener");
        find(client.destroy, "wl_proxy_destroy");
        find(client.registryInterface, "wl_registry_interface");
        return client;
    }
};

// 's' or 'c' for a compositor that answered, with or without frames of its
// own; 'n' and libwayland's words for one that could not be reached.
std::string askCompositor(const std::string&)
{
    const WaylandClient& wl = WaylandClient::get();
    wl_display* display = wl.connect(nullptr);
    if (!display) {
        // No socket, or nobody listening on it: no compositor, which the caller says in its own words.
        if (waylandWords.empty() && errno != ENOENT && errno != ECONNREFUSED) waylandWords = std::strerror(errno);
        return "n" + waylandWords;
    }
    bool serverDecorations = false;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
    wl_proxy* registry =
        wl.marshal(displayProxy, WL_DISPLAY_GET_REGISTRY, wl.registryInterface, wl.version(displayProxy), 0, nullptr);
    wl.addListener(registry, reinterpret_cast<void (**)()>(const_cast<wl_registry_listener*>(&listener)),
                   &serverDecorations);
    const std::string answer =
        wl.roundtrip(display) >= 0
            ? (serverDecorations ? "s" : "c")
            : "n" + (waylandWords.empty() ? std::string(std::strerror(wl.error(display))) : waylandWords);
    wl.destroy(registry);
    wl.disconnect(display);
    return answer;
}

// 'y' for an X server that let the game in, else 'n'.
std::string askX11Server(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered ? "y" : "n";
}

}  // namespace

WaylandProbe probeWayland()
{
    // A socket handed down by the session is the program's one connection;
    // a probe would spend it.
    if (std::getenv("WAYLAND_SOCKET")) return {Reach::Answered, true, {}};
    const WaylandClient& wl = WaylandClient::get();
    if (!wl.problem.empty()) return {Reach::Refused, false, wl.problem};
    wl.setLogHandler(keepWaylandWords);
    const Answer answer = askOnThread(askCompositor, {});
    wl.setLogHandler(printWaylandWords);
    if (!answer.finished) return {Reach::Silent, false, {}};
    if (answer.text == "s" || answer.text == "c") return {Reach::Answered, answer.text == "s", {}};
    return {Reach::Refused, false, answer.text.empty() ? std::string() : answer.text.substr(1)};
}

X11Probe probeX11(const std::string& display)
{
    if (display.empty()) return {Reach::Refused, {}};
    // libxcb writes the server's reason for refusing to stderr: kept aside
    // while the probe runs, the program's stderr put back after it.
    const int words = memfd_create("x11-words", MFD_CLOEXEC);
    const int kept = words >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
    if (kept >= 0) dup2(words, STDERR_FILENO);
    const Answer answer = askOnThread(askX11Server, display, xwaylandStarting);
    if (kept >= 0) {
        dup2(kept, STDERR_FILENO);
        close(kept);
    }
    char reason[256] = {};
    const ssize_t length = kept >= 0 ? pread(words, reason, sizeof reason - 1, 0) : 0;
    if (words >= 0) close(words);
    if (!answer.finished) return {Reach::Silent, {}};
    if (answer.text == "y") return {Reach::Answered, {}};
    std::string detail(reason, size_t(std::max<ssize_t>(length, 0)));
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
    return {Reach::Refused, detail};
}
