#include "desktop/display_probe.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wayland-client.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr auto kDeadline = std::chrono::seconds(2);

std::vector<pid_t> unfinishedChildren;  // probes that answered or were given up, not yet collected

struct ChildAnswer {
    bool finished = false;  // false: still busy at the deadline
    std::string text;
};

// Runs `probe` in a child process and returns what it wrote, if it finished in time.
ChildAnswer askChild(std::string (*probe)(const std::string&), const std::string& argument)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {true, {}};
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {true, {}};
    }
    if (child == 0) {
        close(fds[0]);
        const std::string text = probe(argument);
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += size_t(n);
        }
        close(fds[1]);  // the answer's end, now: ending the process takes longer
        _exit(0);       // no exit handlers, no leak check: the parent goes on
    }
    close(fds[1]);
    ChildAnswer answer;
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd watch{fds[0], POLLIN, 0};
        const int ready = poll(&watch, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            answer.finished = true;
            break;
        }
        answer.text.append(buffer, size_t(n));
    }
    close(fds[0]);
    kill(child, SIGKILL);
    // Collected later: waiting now would wait for the system to take down
    // the child's copy of the program, a few milliseconds of the start.
    unfinishedChildren.push_back(child);
    collectProbeChildren();
    return answer;
}

// libwayland's last message, without its "error: " and the line's end.
std::string waylandWords;

void keepWaylandWords(const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string words = text;
    while (!words.empty() && (words.back() == '\n' || words.back() == '.')) words.pop_back();
    if (words.starts_with("error: ")) words.erase(0, 7);
    if (!words.empty()) waylandWords = words;
}

// In the child: 's' or 'c' for a compositor that answered, with or without
// frames of its own; 'n' and libwayland's words for one that could not be reached.
std::string askCompositor(const std::string&)
{
    wl_log_set_handler_client(keepWaylandWords);
    wl_display* display = wl_display_connect(nullptr);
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
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &serverDecorations);
    if (wl_display_roundtrip(display) < 0)
        return "n" + (waylandWords.empty() ? std::string(std::strerror(wl_display_get_error(display))) : waylandWords);
    return serverDecorations ? "s" : "c";
}

// In the child: 'y' for an X server that let the game in; 'n' and the
// server's reason, which libxcb writes to stderr, for one that did not.
std::string askX11Server(const std::string& display)
{
    const int words = memfd_create("x11-words", 0);
    if (words >= 0) dup2(words, STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) == 0) return "y";
    char reason[256] = {};
    const ssize_t length = words >= 0 ? pread(words, reason, sizeof reason - 1, 0) : 0;
    std::string answer = "n" + std::string(reason, size_t(std::max<ssize_t>(length, 0)));
    while (answer.size() > 1 && (answer.back() == '\n' || answer.back() == ' ')) answer.pop_back();
    return answer;
}

}  // namespace

void collectProbeChildren()
{
    std::erase_if(unfinishedChildren, [](pid_t child) {
        pid_t done = 0;
        while ((done = waitpid(child, nullptr, WNOHANG)) < 0 && errno == EINTR) {}
        return done != 0;  // collected, or not ours to collect any more
    });
}

WaylandProbe probeWayland()
{
    // A socket handed down by the session is the program's one connection;
    // a probe would spend it.
    if (std::getenv("WAYLAND_SOCKET")) return {Reach::Answered, true, {}};
    const ChildAnswer answer = askChild(askCompositor, {});
    if (!answer.finished) return {Reach::Silent, false, {}};
    if (answer.text == "s" || answer.text == "c") return {Reach::Answered, answer.text == "s", {}};
    return {Reach::Refused, false, answer.text.empty() ? std::string() : answer.text.substr(1)};
}

X11Probe probeX11(const std::string& display)
{
    if (display.empty()) return {Reach::Refused, {}};
    const ChildAnswer answer = askChild(askX11Server, display);
    if (!answer.finished) return {Reach::Silent, {}};
    if (answer.text == "y") return {Reach::Answered, {}};
    return {Reach::Refused, answer.text.empty() ? std::string() : answer.text.substr(1)};
}
