// dv-bench-first-frame [--timeout-ms N] PROGRAM [ARGS...]
//
// Starts PROGRAM on the X display in $DISPLAY and prints one line when its
// window first shows a painted frame:
//
//     pid=<pid> window=0x<id> mapped_ms=<t> painted_ms=<t> polls=<n>
//
// then waits for PROGRAM to end and exits with its exit code (128 + signal if
// it was killed). Times are CLOCK_MONOTONIC milliseconds since just before
// fork(), so they hold the whole start-up: exec, the dynamic loader, the
// program's own start-up, mapping the window and painting it.
//
// How "its first frame is painted" is decided:
//  * Before PROGRAM starts, the root window gets a solid colour (magenta) that
//    neither the game nor the bare window draws, and the root window's children
//    are watched (SubstructureNotify). There is no window manager, so a
//    program's top-level window is a child of the root window, and its
//    MapNotify arrives here the moment the X server maps it.
//  * Qt creates its windows without a background (back pixmap None), so the X
//    server draws nothing into a newly mapped window: until the program has
//    painted, reading the window back gives the magenta of the root window
//    under it. ("polls" in the output says how many read-backs it took; more
//    than one means the unpainted window was actually seen.)
//  * From the MapNotify on, six one-pixel strips of the window (its first,
//    middle and last row and column) are read back with GetImage about every
//    millisecond. The frame counts as painted when no pixel of them is magenta
//    any more, i.e. the program has put its picture over the whole window,
//    edges and middle, not just a part of it.
// The result is therefore the time until the picture is really on the screen,
// to within about a millisecond, not the time the program asked for a window.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRootColour = 0xff00ff;

timespec g_start;
pid_t g_child = -1;

double msSinceStart()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec - g_start.tv_sec) * 1e3 + double(now.tv_nsec - g_start.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "dv-bench-first-frame: %s\n", message.c_str());
    if (g_child > 0) {
        kill(g_child, SIGKILL);
        waitpid(g_child, nullptr, 0);
    }
    std::exit(1);
}

void sleepMs(int ms)
{
    const timespec pause{ms / 1000, long(ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

void checkChildAlive()
{
    int status = 0;
    if (waitpid(g_child, &status, WNOHANG) == g_child) {
        g_child = -1;
        fail("the program ended before its window was painted (status " + std::to_string(status) + ")");
    }
}

struct Strip {
    int16_t x, y;
    uint16_t width, height;
};

// Reads the strips back (all requests first, then the replies: one round
// trip) and says whether none of their pixels has the root colour any more.
bool stripsPainted(xcb_connection_t* c, xcb_window_t window, const std::vector<Strip>& strips)
{
    std::vector<xcb_get_image_cookie_t> cookies;
    for (const Strip& s : strips)
        cookies.push_back(xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, s.x, s.y, s.width, s.height, ~0u));
    bool painted = true;
    std::string problem;
    for (const xcb_get_image_cookie_t& cookie : cookies) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, &error);
        if (!reply) {
            problem = "GetImage failed (error " + std::to_string(error ? error->error_code : -1) + ")";
            std::free(error);
            continue;
        }
        if (reply->depth != 24) problem = "window depth " + std::to_string(reply->depth) + ", expected 24";
        const uint8_t* data = xcb_get_image_data(reply);
        const int length = xcb_get_image_data_length(reply);
        for (int i = 0; painted && i + 3 < length; i += 4) {
            const uint32_t pixel = uint32_t(data[i]) | uint32_t(data[i + 1]) << 8 | uint32_t(data[i + 2]) << 16;
            if (pixel == kRootColour) painted = false;
        }
        std::free(reply);
    }
    if (!problem.empty()) fail(problem);
    return painted;
}

uint32_t windowPid(xcb_connection_t* c, xcb_window_t window)
{
    const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (!atom || atom->atom == XCB_NONE) {
        std::free(atom);
        return 0;
    }
    xcb_get_property_reply_t* property =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::free(atom);
    uint32_t pid = 0;
    if (property && xcb_get_property_value_length(property) == 4)
        std::memcpy(&pid, xcb_get_property_value(property), 4);
    std::free(property);
    return pid;
}

}  // namespace

int main(int argc, char** argv)
{
    int timeoutMs = 30000;
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--timeout-ms") == 0) {
        timeoutMs = std::atoi(argv[first + 1]);
        first += 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: dv-bench-first-frame [--timeout-ms N] PROGRAM [ARGS...]\n");
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) fail("cannot open the display in DISPLAY");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    if (screens.data->root_depth != 24) fail("the X screen must have depth 24");
    if (xcb_get_setup(c)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) fail("the X server must be LSB first");

    // Paint the root window magenta and watch its children.
    const uint32_t background = kRootColour;
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXEL, &background);
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    const uint32_t watch = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error =
            xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &watch))) {
        std::free(error);
        fail("cannot watch the root window");
    }
    if (stripsPainted(c, root, {{0, 0, 1, 1}})) fail("the root window did not take the marker colour");

    clock_gettime(CLOCK_MONOTONIC, &g_start);
    g_child = fork();
    if (g_child < 0) fail("fork failed");
    if (g_child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);  // our stdout carries only the result line
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    // Wait for the MapNotify of a new top-level window.
    xcb_window_t window = XCB_NONE;
    const int fd = xcb_get_file_descriptor(c);
    while (window == XCB_NONE) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c)) fail("lost the X connection");
            checkChildAlive();
            if (msSinceStart() > timeoutMs) fail("no window was mapped in time");
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 10);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == root && !map->override_redirect) window = map->window;
        }
        std::free(event);
    }
    const double mappedMs = msSinceStart();

    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry) fail("the mapped window vanished");
    const int16_t w = int16_t(geometry->width), h = int16_t(geometry->height);
    std::free(geometry);
    const std::vector<Strip> strips{
        {0, 0, uint16_t(w), 1}, {0, int16_t(h / 2), uint16_t(w), 1}, {0, int16_t(h - 1), uint16_t(w), 1},
        {0, 0, 1, uint16_t(h)}, {int16_t(w / 2), 0, 1, uint16_t(h)}, {int16_t(w - 1), 0, 1, uint16_t(h)},
    };

    int polls = 0;
    for (;;) {
        ++polls;
        if (stripsPainted(c, window, strips)) break;
        checkChildAlive();
        if (msSinceStart() > timeoutMs) fail("the window was never painted all over");
        sleepMs(1);
    }
    const double paintedMs = msSinceStart();

    const uint32_t ownerPid = windowPid(c, window);
    if (ownerPid != 0 && ownerPid != uint32_t(g_child))
        fail("the window that was painted belongs to process " + std::to_string(ownerPid));

    const uint32_t none = 0;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &none);
    xcb_disconnect(c);

    std::printf("pid=%d window=0x%x mapped_ms=%.1f painted_ms=%.1f polls=%d\n", int(g_child), unsigned(window),
                mappedMs, paintedMs, polls);
    std::fflush(stdout);

    int status = 0;
    while (waitpid(g_child, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}
