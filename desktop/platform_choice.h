#pragma once

#include <string>

// The window system the game goes on, chosen before the application object
// exists: Qt aborts the program with a message of many lines when no
// platform it tries can be opened. QT_QPA_PLATFORM is honoured as Qt reads
// it; where it is unset the game chooses.
struct PlatformChoice {
    std::string platform;  // for QT_QPA_PLATFORM
    std::string problem;   // why no window can be shown, in one line; empty when one can
};

PlatformChoice choosePlatform();
