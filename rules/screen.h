#pragma once

#include <string>

namespace rules {

// What the rules may ask of whatever shows the game. Pieces are numbered 1..6:
// 1..3 are player 1's pictures, 4..6 player 2's.
class Screen {
public:
    virtual ~Screen() = default;
    virtual void setPieceLeft(int piece, int x) = 0;
    virtual void setPieceTop(int piece, int y) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // Modal: returns once the player has closed the box.
    virtual void showMessage(const std::string& text) = 0;
    virtual void showEndScreen(int winner) = 0;
};

}  // namespace rules
