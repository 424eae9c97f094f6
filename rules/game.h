#pragma once

#include "rules/board_state.h"
#include "rules/screen.h"

namespace rules {

inline constexpr const char* kCaptionTurn1 = "Dered & Vidud: Spiller 1\u00b4s tur";
inline constexpr const char* kCaptionTurn2 = "Dered & Vidud: Spiller 2\u00b4s tur";
inline constexpr const char* kNotYours = "Dette er ikke din!";
inline constexpr const char* kError = "Error";

// Resets the state to a new game and puts all six piece pictures off the board.
void newGame(BoardState& state, Screen& screen);

// A click on square 1..9. Once a winner is recorded the board takes no more clicks.
void clickSquare(BoardState& state, Screen& screen, int square);

// Handles the click stored in click_square / click_bit.
void kliktjeck(BoardState& state, Screen& screen);

// Records a winner when a player's three squares form a line, and ends the game.
void check(BoardState& state, Screen& screen);

}  // namespace rules
