#pragma once

#include "toolkit/controls/timer.h"
#include "toolkit/core/density.h"

#include <functional>

class Label;
class Picture;
class QWidget;

// The start picture around its stored figure (start_figure.h).
Surroundings startPictureSurroundings();

// The start screen: the start picture, the title word, the game's name and
// "Loading" with a row of dots that grows once a second. The title stays for
// the character choice; the picture comes back for the end screen.
class StartScreen {
public:
    // `onTick` is the loading timer's handler.
    StartScreen(QWidget* window, std::function<void()> onTick);

    void startLoading();
    // Adds a dot; false once the four dots have stood their second.
    bool addDot();
    void stopLoading();
    void hidePicture();
    void showPicture();
    void hideTitle();

    Timer& tim_loading() { return m_tim_loading; }

private:
    Picture* img_startbg;
    Label* lab_vimmel;
    Label* lab_krydsbolle;
    Label* lab_loading;
    Label* lab_dots;
    Timer m_tim_loading;
};
