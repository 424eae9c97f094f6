#pragma once

#include "recording_screen.h"

#include <bitset>
#include <string>

// Checks what must hold after every click; returns an empty string when all
// is well, else what went wrong.
inline std::string checkInvariants(const rules::BoardState& s, const RecordingScreen& screen)
{
    using rules::square_pos;
    if (s.owned1 & s.owned2) return "the masks share a square";
    if (s.occupied != s.owned1 + s.owned2) return "occupied is not owned1 + owned2";
    if (s.board[0] != 0) return "board[0] was written";
    const auto pieces1 = std::bitset<32>(s.owned1).count();
    const auto pieces2 = std::bitset<32>(s.owned2).count();
    if (pieces1 > 3 || pieces2 > 3) return "more than three pieces";
    if (s.moving == 1 && (pieces1 != 3 || pieces2 != 3)) return "not three pieces each while moving";
    const int inHand = pieceInHand(s);
    bool onBoard[7] = {};
    for (int square = 1; square <= 9; ++square) {
        const int piece = s.board[square];
        const int bit = rules::squareBit(square);
        const int expected = (s.owned1 & bit) ? 1 : (s.owned2 & bit) ? 2 : 0;
        const int actual = piece == 0 ? 0 : piece <= 3 ? 1 : 2;
        if (piece < 0 || piece > 6 || expected != actual) return "board disagrees with the masks at " + std::to_string(square);
        if (piece == 0) continue;
        if (onBoard[piece]) return "a piece stands on two squares";
        onBoard[piece] = true;
        const rules::Point at = screen.pictures[piece];
        if (piece == inHand) {
            if (at.x != rules::kOffBoard) return "the piece in hand is still shown";
        } else if (at.x != square_pos[square].x || at.y != square_pos[square].y) {
            return "piece " + std::to_string(piece) + " is not shown on its square " + std::to_string(square);
        }
    }
    for (int piece = 1; piece <= 6; ++piece)
        if (!onBoard[piece] && screen.pictures[piece].x != rules::kOffBoard)
            return "piece " + std::to_string(piece) + " is shown but not on the board";
    for (int winner : screen.endScreens)
        if (winner != screen.endScreens.front()) return "two different winners shown";
    if (screen.endScreens.size() > 1) return "the end screen was shown twice";
    if (!screen.endScreens.empty() && screen.endScreens.front() != s.winner) return "end screen for the wrong player";
    return {};
}
