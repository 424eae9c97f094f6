#pragma once

#include "rules/board_state.h"
#include "rules/outcome.h"

#include <QString>

// What stands on a square, in the game's words, for screen readers:
// "tom", or "Spiller 1´s brik, Mosse Tut", with ", i hånden" for the piece
// that has been lifted and not yet set down. The characters are the names of
// the two players' characters.
QString squareWords(const rules::BoardState& state, int square, const QString& character1, const QString& character2);

// A winning line in words: "Tre på stribe: felt 2, 5 og 8."; empty for no line.
QString lineWords(std::int32_t line);

// Why a click changed nothing, briefly: "optaget" while the pieces are set
// down, for instance; empty where there is nothing to say.
QString unchangedWords(rules::Unchanged why);
