/*
 * Logs each rules::Screen call as text in calls and also stores its value by kind, so only calls
 * keeps the order between different kinds. The free function below derives the lifted piece from
 * the board state alone.
 */
#pragma once

#include "rules/board_state.h"
#include "rules/game.h"

#include <array>
#include <string>
#include <vector>

// Stands in for the window: remembers every call in order, and where each
// piece picture is.
class RecordingScreen : public rules::Screen {
public:
    std::vector<std::string> calls;
    std::vector<std::string> captions;
    std::vector<std::string> messages;
    std::vector<int> endScreens;
    std::array<rules::Point, 7> pictures{};  // index 1..6

    void setPieceLeft(int piece, int x) override
    {
        calls.push_back("left " + std::to_string(piece) + " " + std::to_string(x));
        pictures.at(piece).x = x;
    }
    void setPieceTop(int piece, int y) override
    {
        calls.push_back("top " + std::to_string(piece) + " " + std::to_string(y));
        pictures.at(piece).y = y;
    }
    void setCaption(const std::string& caption) override
    {
        calls.push_back("caption " + caption);
        captions.push_back(caption);
    }
    void showMessage(const std::string& text) override
    {
        calls.push_back("message " + text);
        messages.push_back(text);
    }
    void showEndScreen(int winner) override
    {
        calls.push_back("end " + std::to_string(winner));
        endScreens.push_back(winner);
    }
    void clear()
    {
        // Only the logs are emptied; pictures keeps the last positions.
        calls.clear();
        captions.clear();
        messages.clear();
        endScreens.clear();
    }
};

// The piece in the mover's hand (1..6), or 0.
inline int pieceInHand(const rules::BoardState& s)
{
    // Before moving is 1, next_piece1 and next_piece2 name the piece to set down next, not a
    // lifted one.
    if (s.moving != 1) return 0;
    const int next = s.turn == 1 ? s.next_piece1 : s.next_piece2;
    if (next < 1 || next > 3) return 0;
    // Both players count their pieces 1..3, so 2 in next_piece2 is piece 5.
    return s.turn == 1 ? next : next + 3;
}
