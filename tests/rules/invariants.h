/*
 * Holds three accounts of one game against each other: the bit masks, the board array and the
 * squares the outcomes named for each piece. The masks are tested first, because the walk over the
 * squares derives each owner from them. The recorded wins come last, and the first broken rule
 * ends the check.
 */
#pragma once

#include "played_game.h"

#include <bitset>
#include <string>

// Checks what must hold after every click; returns an empty string when all
// is well, else what went wrong.
inline std::string checkInvariants(const PlayedGame& game)
{
    const rules::BoardState& s = game.state;
    if (s.owned1 & s.owned2) return "the masks share a square";
    // With no shared bit the sum equals the union, as in 21 + 42 = 63 when squares 1 to 6 are
    // filled.
    if (s.occupied != s.owned1 + s.owned2) return "occupied is not owned1 + owned2";
    if (s.board[0] != 0) return "board[0] was written";
    const auto pieces1 = std::bitset<32>(s.owned1).count();
    const auto pieces2 = std::bitset<32>(s.owned2).count();
    if (pieces1 > 3 || pieces2 > 3) return "more than three pieces";
    if (s.moving == 1 && (pieces1 != 3 || pieces2 != 3)) return "not three pieces each while moving";
    const int inHand = rules::pieceInHand(s);
    bool onBoard[7] = {};
    for (int square = 1; square <= 9; ++square) {
        const int piece = s.board[square];
        const int bit = rules::squareBit(square);
        const int expected = (s.owned1 & bit) ? 1 : (s.owned2 & bit) ? 2 : 0;
        const int actual = piece == 0 ? 0 : piece <= 3 ? 1 : 2;
        // This must return before piece serves as an index into onBoard and shownOn below.
        if (piece < 0 || piece > 6 || expected != actual)
            return "board disagrees with the masks at " + std::to_string(square);
        if (piece == 0) continue;
        if (onBoard[piece]) return "a piece stands on two squares";
        onBoard[piece] = true;
        const int shown = game.shownOn[piece];
        // A lifted piece keeps its entry in board until it is set down, while shownOn already
        // holds 0.
        if (piece == inHand) {
            if (shown != 0) return "the piece in hand is still shown";
        } else if (shown != square) {
            return "piece " + std::to_string(piece) + " is not shown on its square " + std::to_string(square);
        }
    }
    for (int piece = 1; piece <= 6; ++piece)
        if (!onBoard[piece] && game.shownOn[piece] != 0)
            return "piece " + std::to_string(piece) + " is shown but not on the board";
    if (game.wins.size() > 1) return "the game was won twice";
    if (!game.wins.empty() && game.wins.front().winner != s.winner) return "won by the wrong player";
    if (!game.wins.empty() && rules::lineOf(s.winner == 1 ? s.owned1 : s.owned2) != game.wins.front().line)
        return "the winning line is not the winner's squares";
    return {};
}
