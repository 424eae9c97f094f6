#pragma once

#include <string>

// The window system the game goes on, chosen before the application object
// exists (Qt aborts the program when the one it tries cannot be opened).
struct PlatformChoice {
    std::string platform;  // for QT_QPA_PLATFORM; empty: leave Qt's choice as it is
    std::string problem;   // why no window can be shown, in one line; empty when one can
};

PlatformChoice choosePlatform();
