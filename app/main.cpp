#include "form1.h"
#include "game_application.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fputs("dered-vidud: no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
                   stderr);
        return 1;
    }
    GameApplication app(argc, argv);
    TForm1 form;
    form.show();
    app.exec();
    return 0;
}
