#include "fixed_size.h"
#include "form1.h"
#include "game_application.h"
#include "x11_window_gone.h"
#include "x11_window_names.h"

#include <cstdio>

int main(int, char** argv)
{
    if (const std::string problem = displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "dered-vidud: %s\n", problem.c_str());
        return 1;
    }
    // The game takes no arguments: Qt gets only the program's name, so none of
    // its own options (-qwindowtitle, -stylesheet, -platformpluginpath, ...)
    // can change the window or make it read a file.
    int appArgc = 1;
    char* appArgv[] = {argv[0], nullptr};
    GameApplication app(appArgc, appArgv);
    TForm1 form;
    new X11WindowNames(&form);
    X11WindowGone windowGone(&form);
    form.show();
    new FixedSizeOnEveryScreen(&form);
    app.exec();
    return 0;
}
