#include "form1.h"
#include "game_application.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (const std::string problem = displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "dered-vidud: %s\n", problem.c_str());
        return 1;
    }
    GameApplication app(argc, argv);
    TForm1 form;
    form.show();
    app.exec();
    return 0;
}
