// The platform choice for a table of start environments, with the display
// servers' answers made up: the cases of start_environments.sh (which starts the
// real game against real and fake servers) and those it cannot set up, such as a
// missing Wayland plugin or a compositor that answers.
#include "desktop/platform_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>

namespace {

// Runs choosePlatform over two tables of made-up starts, with no display needed. For each row the
// test body wraps the row's canned server answers and plugin set in three callbacks, hands them
// over with the row's environment, and compares the chosen platform, the exact problem text and
// the order in which the servers were asked. Both tables share the answers and long strings
// defined ahead of them. That order matters: objects at namespace scope in one source file are
// initialised from top to bottom, so a constant moved below a table would be copied before it has
// its value.
const X11Probe kXAnswers{Reach::Answered, {}};
// Silent and Refused lead to different words. On :701 this one gives "the X server of the display
// :701 does not answer", while a refusal gives "cannot open the X display" and a reason in
// brackets.
const X11Probe kXSilent{Reach::Silent, {}};
// With the reason empty, the expected problem falls back on the hint "is the X server running, and
// may this user use it?". This is also what a row gets when it sets no .x11.
const X11Probe kNoXServer{Reach::Refused, {}};  // nobody on the socket: libxcb says nothing

// The answer for rows that set no .wayland. Where such a row has the compositor asked, as with
// "wayland;xcb" on :1, the choice moves on to X.
const WaylandProbe kNoCompositor{Reach::Refused, false, {}};
const WaylandProbe kCompositorSilent{Reach::Silent, false, {}};
const WaylandProbe kFramingCompositor{Reach::Answered, true, {}};  // offers to draw window frames (sway, kwin)
// The flag decides whether X is asked as well when QT_QPA_PLATFORM is unset. With true, Wayland is
// taken at once (asks "w"). With false, X is tried too (asks "wx") and wins if it answers; if X is
// silent, or there is no DISPLAY, the game still runs on Wayland.
const WaylandProbe kBareCompositor{Reach::Answered, false, {}};    // leaves them to the program (mutter, weston)

// libwayland's words for a compositor that sends garbage, and for XDG_RUNTIME_DIR unset.
const WaylandProbe kGarbageCompositor{Reach::Refused, false, "Value too large for defined data type"};
// The reason ends up in brackets after the display's name. The row using this leaves
// WAYLAND_DISPLAY unset, so its message names wayland-0.
const WaylandProbe kNoRuntimeDir{Reach::Refused, false, "XDG_RUNTIME_DIR is invalid or not set in the environment"};

// Far beyond the 600 bytes allowed for the whole line. The expected text quotes 60 characters and
// "..." in both places where the name appears.
const std::string kLongName(5000, 'x');
// Long enough for two limits: as a display name it is cut to 60 characters, and as a path it makes
// 15 + 120 characters plus the null, 136 bytes against the 108 allowed.
const std::string kLongSocket(120, 'w');
// 188 characters in all, below the 200 to which the row with a 300-character X reason is cut, so
// this reason is expected whole although the display name before it is shortened.
const std::string kTooLongPath =
    "socket path \"/run/user/1000/" + kLongSocket + "\" plus null terminator exceeds 108 bytes";
// Ends a problem when the list held a name that opens no desktop window, unknown or framebuffer.
// It comes once, after everything else, even after "and 2 more". Lists of only xcb and wayland
// names do not get it, nor does one of separators only.
const std::string kElsewhere = " (the game shows its window on xcb or wayland)";

// One start and what must come of it. The rows use designated initialisers, which C++ accepts only
// in the order of declaration, so moving a field here breaks rows that name it. A field left out
// takes its default below.
struct Case {
    // Labels the row in failure output and, through testName, in the test's own name, so it must
    // stay distinct from the others in its table once punctuation is gone.
    std::string name{};
    StartEnvironment environment{};
    X11Probe x11 = kNoXServer;
    WaylandProbe wayland = kNoCompositor;
    // Looked up by exact name: with only "wayland" installed, a request for "wayland-egl" fails.
    // An empty set means no Wayland plugin, and then the compositor is not asked at all.
    std::set<std::string> plugins = {"wayland", "wayland-egl"};
    // Spelled as the list has it, case and option included: "Wayland;Xcb:nograb" gives
    // "Xcb:nograb", and ";;xcb:;" gives "xcb:".
    std::string platform{};  // expected; empty where the game cannot start
    // The full text, compared exactly. Empty where a platform is expected, so each row fills in
    // one of the two.
    std::string problem{};
    // Empty means neither server may be asked. A server listed twice is asked once:
    // "xcb;wayland;xcb;wayland" gives "xw", though the problem repeats both reasons.
    std::string asks{};  // the display servers asked, in order: 'x' the X server, 'w' the compositor
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the row as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The fake servers of start_environments.sh: an X server that answers (:1), one
// silent (:701), one that sends garbage (:702), a display nobody serves (:703);
// compositors wayland-silent and wayland-garbage. Where WAYLAND_DISPLAY is unset
// nothing listens on wayland-0.
// clang-format off
const Case kScriptCases[] = {
    {.name = "Wayland listed first on an X11 desktop",
     .environment = {.qtQpaPlatform = "wayland;xcb", .display = ":1"},
     .x11 = kXAnswers, .platform = "xcb", .asks = "wx"},
    {.name = "X11 listed first",
     .environment = {.qtQpaPlatform = "xcb;wayland", .display = ":1"},
     .x11 = kXAnswers, .platform = "xcb", .asks = "x"},
    {.name = "upper case",
     .environment = {.qtQpaPlatform = "XCB", .display = ":1"},
     .x11 = kXAnswers, .platform = "XCB", .asks = "x"},
    {.name = "mixed case, an option after a colon",
     .environment = {.qtQpaPlatform = "Wayland;Xcb:nograb", .display = ":1"},
     .x11 = kXAnswers, .platform = "Xcb:nograb", .asks = "wx"},
    {.name = "empty parts and a bare colon",
     .environment = {.qtQpaPlatform = ";;xcb:;", .display = ":1"},
     .x11 = kXAnswers, .platform = "xcb:", .asks = "x"},
    {.name = "unknown and framebuffer names first",
     .environment = {.qtQpaPlatform = "plan9;eglfs;xcb", .display = ":1"},
     .x11 = kXAnswers, .platform = "xcb", .asks = "x"},
    {.name = "offscreen, as tests run the game",
     .environment = {.qtQpaPlatform = "offscreen"},
     .platform = "offscreen", .asks = ""},
    {.name = "silent compositor, X answers",
     .environment = {.display = ":1", .waylandDisplay = "wayland-silent"},
     .x11 = kXAnswers, .wayland = kCompositorSilent, .platform = "xcb", .asks = "wx"},
    {.name = "compositor sends garbage, X answers",
     .environment = {.display = ":1", .waylandDisplay = "wayland-garbage"},
     .x11 = kXAnswers, .wayland = kGarbageCompositor, .platform = "xcb", .asks = "wx"},
    {.name = "silent compositor listed first",
     .environment = {.qtQpaPlatform = "wayland;xcb", .display = ":1", .waylandDisplay = "wayland-silent"},
     .x11 = kXAnswers, .wayland = kCompositorSilent, .platform = "xcb", .asks = "wx"},
    {.name = "a blank before the name",
     .environment = {.qtQpaPlatform = " xcb", .display = ":1"},
     .x11 = kXAnswers,
     .problem = "QT_QPA_PLATFORM=\" xcb\": Qt has no platform named \" xcb\"" + kElsewhere, .asks = ""},
    {.name = "unknown name",
     .environment = {.qtQpaPlatform = "plan9", .display = ":1"},
     .x11 = kXAnswers,
     .problem = "QT_QPA_PLATFORM=\"plan9\": Qt has no platform named \"plan9\"" + kElsewhere, .asks = ""},
    {.name = "framebuffer platforms",
     .environment = {.qtQpaPlatform = "eglfs;linuxfb", .display = ":1"},
     .x11 = kXAnswers,
     .problem = "QT_QPA_PLATFORM=\"eglfs;linuxfb\": \"eglfs\" draws on a whole framebuffer or a remote screen, not "
                "in a desktop window; \"linuxfb\" draws on a whole framebuffer or a remote screen, not in a desktop "
                "window" + kElsewhere,
     .asks = ""},
    {.name = "separators only",
     .environment = {.qtQpaPlatform = ";:;", .display = ":1"},
     .x11 = kXAnswers, .problem = "QT_QPA_PLATFORM=\";:;\": names no platform", .asks = ""},
    {.name = "a name of 5000 characters",
     .environment = {.qtQpaPlatform = kLongName, .display = ":1"},
     .x11 = kXAnswers,
     .problem = "QT_QPA_PLATFORM=\"" + std::string(60, 'x') + "...\": Qt has no platform named \"" +
                std::string(60, 'x') + "...\"" + kElsewhere,
     .asks = ""},
    {.name = "silent compositor, no X",
     .environment = {.waylandDisplay = "wayland-silent"},
     .wayland = kCompositorSilent,
     .problem = "the Wayland compositor wayland-silent does not answer; there is no X display", .asks = "w"},
    {.name = "silent compositor asked for",
     .environment = {.qtQpaPlatform = "wayland", .display = ":1", .waylandDisplay = "wayland-silent"},
     .x11 = kXAnswers, .wayland = kCompositorSilent,
     .problem = "QT_QPA_PLATFORM=\"wayland\": the Wayland compositor wayland-silent does not answer", .asks = "w"},
    {.name = "compositor sends garbage, no X",
     .environment = {.qtQpaPlatform = "wayland", .waylandDisplay = "wayland-garbage"},
     .wayland = kGarbageCompositor,
     .problem = "QT_QPA_PLATFORM=\"wayland\": cannot connect to the Wayland display wayland-garbage (Value too large "
                "for defined data type)",
     .asks = "w"},
    {.name = "silent X server",
     .environment = {.display = ":701"},
     .x11 = kXSilent, .problem = "the X server of the display :701 does not answer", .asks = "x"},
    // The garbage's first bytes make a refusal whose reason is one control character.
    {.name = "X server sends garbage",
     .environment = {.display = ":702"},
     .x11 = {Reach::Refused, "\x08"}, .problem = "cannot open the X display :702 (\\x08)", .asks = "x"},
    {.name = "silent compositor and silent X server",
     .environment = {.display = ":701", .waylandDisplay = "wayland-silent"},
     .x11 = kXSilent, .wayland = kCompositorSilent,
     .problem = "the Wayland compositor wayland-silent does not answer; the X server of the display :701 does not "
                "answer",
     .asks = "wx"},
    {.name = "both listed, both silent",
     .environment = {.qtQpaPlatform = "wayland;xcb", .display = ":701", .waylandDisplay = "wayland-silent"},
     .x11 = kXSilent, .wayland = kCompositorSilent,
     .problem = "QT_QPA_PLATFORM=\"wayland;xcb\": the Wayland compositor wayland-silent does not answer; the X "
                "server of the display :701 does not answer",
     .asks = "wx"},
    {.name = "no display at all",
     .problem = "no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset)", .asks = ""},
    {.name = "a newline in DISPLAY",
     .environment = {.display = ":703\nx"},
     .problem = "cannot open the X display :703\\nx (is the X server running, and may this user use it?)",
     .asks = "x"},
    {.name = "no runtime directory",
     .environment = {.qtQpaPlatform = "wayland"},
     .wayland = kNoRuntimeDir,
     .problem = "QT_QPA_PLATFORM=\"wayland\": cannot connect to the Wayland display wayland-0 (XDG_RUNTIME_DIR is "
                "invalid or not set in the environment)",
     .asks = "w"},
    {.name = "a socket path too long",
     .environment = {.qtQpaPlatform = "wayland", .waylandDisplay = kLongSocket},
     .wayland = {Reach::Refused, false, kTooLongPath},
     .problem = "QT_QPA_PLATFORM=\"wayland\": cannot connect to the Wayland display " + std::string(60, 'w') +
                "... (" + kTooLongPath + ")",
     .asks = "w"},
};
// clang-format on

// What the script's fake servers cannot show: compositors that answer, a
// missing plugin, long lists and long reasons.
// clang-format off
const Case kOtherCases[] = {
    {.name = "a compositor that draws frames",
     .environment = {.display = ":1", .waylandDisplay = "wayland-0"},
     .x11 = kXAnswers, .wayland = kFramingCompositor, .platform = "wayland", .asks = "w"},
    {.name = "a compositor that leaves frames to the program, X answers",
     .environment = {.display = ":1", .waylandDisplay = "wayland-0"},
     .x11 = kXAnswers, .wayland = kBareCompositor, .platform = "xcb", .asks = "wx"},
    {.name = "a compositor that leaves frames to the program, no X",
     .environment = {.waylandDisplay = "wayland-0"},
     .wayland = kBareCompositor, .platform = "wayland", .asks = "w"},
    {.name = "a compositor that leaves frames to the program, X silent",
     .environment = {.display = ":701", .waylandDisplay = "wayland-0"},
     .x11 = kXSilent, .wayland = kBareCompositor, .platform = "wayland", .asks = "wx"},
    {.name = "a Wayland session without WAYLAND_DISPLAY",
     .environment = {.display = ":1", .sessionType = "wayland"},
     .x11 = kXAnswers, .wayland = kFramingCompositor, .platform = "wayland", .asks = "w"},
    {.name = "an X11 session never asks a compositor",
     .environment = {.display = ":1", .sessionType = "x11"},
     .x11 = kXAnswers, .wayland = kFramingCompositor, .platform = "xcb", .asks = "x"},
    {.name = "a Wayland session without the plugin goes to X",
     .environment = {.display = ":1", .waylandDisplay = "wayland-0"},
     .x11 = kXAnswers, .wayland = kFramingCompositor, .plugins = {}, .platform = "xcb", .asks = "x"},
    {.name = "Wayland asked for without the plugin",
     .environment = {.qtQpaPlatform = "wayland", .waylandDisplay = "wayland-0"},
     .wayland = kFramingCompositor, .plugins = {},
     .problem = "QT_QPA_PLATFORM=\"wayland\": Qt's Wayland platform plugin for \"wayland\" (package qt6-wayland) is "
                "not installed",
     .asks = ""},
    {.name = "wayland-egl asked for, only the generic plugin installed",
     .environment = {.qtQpaPlatform = "wayland-egl", .waylandDisplay = "wayland-0"},
     .wayland = kFramingCompositor, .plugins = {"wayland"},
     .problem = "QT_QPA_PLATFORM=\"wayland-egl\": Qt's Wayland platform plugin for \"wayland-egl\" (package "
                "qt6-wayland) is not installed",
     .asks = ""},
    {.name = "a Wayland session without the plugin and without X",
     .environment = {.waylandDisplay = "wayland-0"},
     .wayland = kFramingCompositor, .plugins = {},
     .problem = "Qt's Wayland platform plugin for \"wayland\" (package qt6-wayland) is not installed; there is no X "
                "display",
     .asks = ""},
    {.name = "an X server that refuses with a reason",
     .environment = {.display = ":0"},
     .x11 = {Reach::Refused, "Authorization required, but no authorization protocol specified"},
     .problem = "cannot open the X display :0 (Authorization required, but no authorization protocol specified)",
     .asks = "x"},
    {.name = "an X server's reason of 300 characters",
     .environment = {.display = ":0"},
     .x11 = {Reach::Refused, std::string(300, 'r')},
     .problem = "cannot open the X display :0 (" + std::string(200, 'r') + "...)", .asks = "x"},
    {.name = "X11 asked for and refused",
     .environment = {.qtQpaPlatform = "xcb", .display = ":0"},
     .problem = "QT_QPA_PLATFORM=\"xcb\": cannot open the X display :0 (is the X server running, and may this user "
                "use it?)",
     .asks = "x"},
    {.name = "X11 asked for without DISPLAY",
     .environment = {.qtQpaPlatform = "xcb"},
     .problem = "QT_QPA_PLATFORM=\"xcb\": no X display (DISPLAY is unset)", .asks = ""},
    {.name = "an unknown name before a silent X server",
     .environment = {.qtQpaPlatform = "plan9;xcb", .display = ":0"},
     .x11 = kXSilent,
     .problem = "QT_QPA_PLATFORM=\"plan9;xcb\": Qt has no platform named \"plan9\"; the X server of the display :0 "
                "does not answer" + kElsewhere,
     .asks = "x"},
    {.name = "each server asked once however often it is listed",
     .environment = {.qtQpaPlatform = "xcb;wayland;xcb;wayland", .display = ":0"},
     .x11 = kXSilent, .wayland = kCompositorSilent,
     .problem = "QT_QPA_PLATFORM=\"xcb;wayland;xcb;wayland\": the X server of the display :0 does not answer; the "
                "Wayland compositor wayland-0 does not answer; the X server of the display :0 does not answer; the "
                "Wayland compositor wayland-0 does not answer",
     .asks = "xw"},
    {.name = "six unknown names",
     .environment = {.qtQpaPlatform = "a;b;c;d;e;f"},
     .problem = "QT_QPA_PLATFORM=\"a;b;c;d;e;f\": Qt has no platform named \"a\"; Qt has no platform named \"b\"; Qt "
                "has no platform named \"c\"; Qt has no platform named \"d\"; and 2 more" + kElsewhere,
     .asks = ""},
    {.name = "minimal, headless too",
     .environment = {.qtQpaPlatform = "minimal;xcb"},
     .platform = "minimal", .asks = ""},
};
// clang-format on

class PlatformChoiceTest : public testing::TestWithParam<Case> {};

// The checks are EXPECT, not ASSERT, so a wrong row shows its platform, problem and asking order
// together.
TEST_P(PlatformChoiceTest, RunsOnTheExpectedPlatformOrSaysWhyNot)
{
    const Case& c = GetParam();
    // Filled by the callbacks during choosePlatform and read after it. They hold it by reference,
    // so it has to be declared before them.
    std::string asked;
    const Probes probes{
        .x11 =
            [&](const std::string& display) {
                // Must be an EXPECT: ASSERT returns without a value, which does not compile in a
                // lambda that returns a probe. It wants DISPLAY passed on unaltered, so ":703\nx"
                // arrives here with its real newline and is escaped only in the problem text.
                EXPECT_EQ(display, c.environment.display);
                asked += 'x';
                return c.x11;
            },
        .wayland =
            [&] {
                // The compositor's callback gets no name, so the display named in a message has to
                // come from the environment.
                asked += 'w';
                return c.wayland;
            },
        .waylandPlugin = [&](const std::string& name) { return c.plugins.contains(name); },
    };
    const PlatformChoice choice = choosePlatform(c.environment, probes);
    EXPECT_EQ(choice.platform, c.platform);
    EXPECT_EQ(choice.problem, c.problem);
    // Catches a needless question even when the platform is right: for "xcb;wayland" with X
    // answering, asking the compositor as well would give "xw" instead of "x".
    EXPECT_EQ(asked, c.asks);
    // main() prints it as the one line of a failed start, which the script wants within 600 bytes.
    const std::string line = "dered-vidud: " + choice.problem + "\n";
    // The first newline must be the final character, so a problem may hold none of its own. On
    // success the problem is empty and the prefix alone passes.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    // The prefix and the newline take 14 bytes, which leaves 586 for the problem.
    EXPECT_LE(line.size(), 600u);
}

// GoogleTest wants parameter names that are unique, not empty, and made of letters, digits and
// underscores.
std::string testName(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    // A run of other characters becomes one underscore, and none is put at the start: "mixed case,
    // an option after a colon" turns into "mixed_case_an_option_after_a_colon". The loop after
    // this one drops a trailing underscore.
    for (const char c : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// The first argument prefixes the test names, so the two tables can be filtered apart and a row
// name in one cannot clash with the other's.
INSTANTIATE_TEST_SUITE_P(StartEnvironments, PlatformChoiceTest, testing::ValuesIn(kScriptCases), testName);
INSTANTIATE_TEST_SUITE_P(Other, PlatformChoiceTest, testing::ValuesIn(kOtherCases), testName);

}  // namespace
