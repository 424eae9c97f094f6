#pragma once

#include "rules/board_state.h"

#include <QString>

// What stands on a square, in the game's words, for screen readers:
// "tom", or "Spiller 1´s brik, Mosse Tut", with ", i hånden" for the piece
// that has been lifted and not yet set down. The characters are the names of
// the two players' characters.
QString squareWords(const rules::BoardState& state, int square, const QString& character1,
                    const QString& character2);

// The line `player` has won with: "Tre på stribe: felt 2, 5 og 8."; empty if none.
QString winningLineWords(const rules::BoardState& state, int player);

// Why a click on `square` changed nothing, briefly: "optaget" while the
// pieces are set down, for instance.
QString refusalWords(const rules::BoardState& state, int square);
