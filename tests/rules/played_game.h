#pragma once

#include "rules/game.h"

#include <array>
#include <string>
#include <vector>

// An outcome in a few words, so a test reads as a table: "stands 3 on 8",
// "lifted 3 from 5", "placing done", "turn 2", "refused Dette er ikke din!",
// "unchanged: taken", "won 2 line 146".
inline std::string describe(const rules::Outcome& outcome)
{
    using namespace rules;
    struct Words {
        std::string operator()(const PieceStands& o) const
        {
            return "stands " + std::to_string(o.piece) + " on " + std::to_string(o.square);
        }
        std::string operator()(const PieceLifted& o) const
        {
            return "lifted " + std::to_string(o.piece) + " from " + std::to_string(o.square);
        }
        std::string operator()(const PlacingDone&) const { return "placing done"; }
        std::string operator()(const TurnPassed& o) const { return "turn " + std::to_string(o.player); }
        std::string operator()(const ClickRefused& o) const { return "refused " + std::string(o.message); }
        std::string operator()(const NothingHappened& o) const
        {
            switch (o.why) {
            case Unchanged::SquareTaken: return "unchanged: taken";
            case Unchanged::NothingInHand: return "unchanged: nothing in hand";
            case Unchanged::AlreadyInHand: return "unchanged: already in hand";
            case Unchanged::GameOver: return "unchanged: game over";
            }
            return "unchanged: ?";
        }
        std::string operator()(const GameWon& o) const
        {
            return "won " + std::to_string(o.winner) + " line " + std::to_string(o.line);
        }
    };
    return std::visit(Words{}, outcome);
}

// A game played by clicks, remembering what the rules told: where each piece
// is shown (the square it was last said to stand on, 0 while lifted or never
// set down), every outcome in order, and the wins.
struct PlayedGame {
    rules::BoardState state;
    std::array<int, 7> shownOn{};   // index: piece 1..6
    std::vector<std::string> told;  // every outcome, in words
    std::vector<rules::GameWon> wins;

    PlayedGame() { rules::newGame(state); }

    // What this click led to, in words.
    std::vector<std::string> click(int square)
    {
        std::vector<std::string> words;
        for (const rules::Outcome& outcome : rules::clickSquare(state, square)) {
            if (const auto* stands = std::get_if<rules::PieceStands>(&outcome))
                shownOn.at(stands->piece) = stands->square;
            if (const auto* lifted = std::get_if<rules::PieceLifted>(&outcome)) shownOn.at(lifted->piece) = 0;
            if (const auto* won = std::get_if<rules::GameWon>(&outcome)) wins.push_back(*won);
            words.push_back(describe(outcome));
        }
        told.insert(told.end(), words.begin(), words.end());
        return words;
    }

    std::vector<std::string> click(std::initializer_list<int> squares)
    {
        std::vector<std::string> last;
        for (int square : squares) last = click(square);
        return last;
    }

    // The board as a reader writes it: rows of piece numbers, "." for empty.
    std::string board() const
    {
        std::string text;
        for (int square = 1; square <= 9; ++square) {
            const int piece = state.board[square];
            text += piece == 0 ? '.' : char('0' + piece);
            if (square % 3 == 0 && square < 9) text += ' ';
        }
        return text;
    }
};
