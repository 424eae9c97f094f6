#pragma once

#include "rules/board_state.h"
#include "rules/outcome.h"

#include <optional>

namespace rules {

// The state of a new game: every square empty, player 1 to set down piece 1.
void newGame(BoardState& state);

// A click on square 1..9: stores it in click_square / click_bit and handles it.
// Once a winner is recorded the board takes no more clicks.
Outcomes clickSquare(BoardState& state, int square);

// Handles the click stored in click_square / click_bit.
Outcomes kliktjeck(BoardState& state);

// Records a winner when a player's three squares form a line (player 2 when
// both do); the win, if one is recorded.
std::optional<GameWon> check(BoardState& state);

}  // namespace rules
