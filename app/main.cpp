#include "desktop/fixed_size.h"
#include "desktop/platform_choice.h"
#include "desktop/platform_list.h"
#include "desktop/x11_window_gone.h"
#include "desktop/x11_window_names.h"
#include "game/form1.h"
#include "game/game_application.h"
#include "toolkit/access/screen_reader_switch.h"
#include "toolkit/core/fonts.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

bool onX11(const std::string& platform)
{
    const std::vector<PlatformEntry> entries = platformEntries(platform);
    return entries.size() == 1 && platformKind(entries.front().name) == PlatformKind::X11;
}

}  // namespace

int main(int, char** argv)
{
    // One heap for the few threads: a thread's own heap keeps what it freed
    // (reading the font configuration on a thread left a third of a megabyte).
    mallopt(M_ARENA_MAX, 1);
    const PlatformChoice choice = choosePlatform();
    if (!choice.problem.empty()) {
        std::fprintf(stderr, "dered-vidud: %s\n", choice.problem.c_str());
        return 1;
    }
    if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    screenReader::joinBusAtStart();
    // After the last change to the environment: fontconfig reads it as it goes.
    if (onX11(choice.platform))
        leaveSystemFontsOut();  // the game draws its text in its own fonts, the desktop the title bar
    else
        readFontConfigurationSoon();  // Qt may draw a title bar itself, in the desktop's font
    // The game takes no arguments: Qt gets only the program's name, so none of
    // its own options (-qwindowtitle, -stylesheet, -platformpluginpath, ...)
    // can change the window or make it read a file.
    int appArgc = 1;
    char* appArgv[] = {argv[0], nullptr};
    GameApplication app(appArgc, appArgv);
    TForm1 form;
    new X11WindowNames(&form);
    X11WindowGone windowGone;
    form.show();
    new FixedSizeOnEveryScreen(&form);
    // Not 0 where the loop ended otherwise than by the window's close (Qt 6.11
    // returns 1 when the X server's connection breaks).
    return app.exec();
}
