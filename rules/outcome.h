#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace rules {

// What a click on a square led to, told in squares and pieces (1..3 are
// player 1's, 4..6 player 2's), in the order it happened.

// The piece stands on the square now: set down there, or put back on the
// square it never left when another piece is lifted in its place.
struct PieceStands {
    int piece;
    int square;
    bool operator==(const PieceStands&) const = default;
};

// The piece is in the mover's hand; it still counts on the square it came from.
struct PieceLifted {
    int piece;
    int square;
    bool operator==(const PieceLifted&) const = default;
};

// The sixth piece stands: from now on pieces are moved.
struct PlacingDone {
    bool operator==(const PlacingDone&) const = default;
};

struct TurnPassed {
    int player;  // now to move
    bool operator==(const TurnPassed&) const = default;
};

inline constexpr std::string_view kNotYours = "Dette er ikke din!";
// The board disagrees with the mover's squares; cannot happen while the rules hold.
inline constexpr std::string_view kError = "Error";

// The click is refused, and the player is told so with `message`; nothing changed.
struct ClickRefused {
    std::string_view message;
    bool operator==(const ClickRefused&) const = default;
};

// Why a click changed nothing, where no message tells the player.
enum class Unchanged {
    SquareTaken,    // a piece already stands there while pieces are set down
    NothingInHand,  // an empty square, and no piece lifted to go there
    AlreadyInHand,  // the lifted piece's own square: it cannot go back there
    GameOver,       // a winner is recorded: the board takes no more clicks
};

struct NothingHappened {
    Unchanged why;
    bool operator==(const NothingHappened&) const = default;
};

// A player's three pieces form `line` (a mask of line_masks).
struct GameWon {
    int winner;
    std::int32_t line;
    bool operator==(const GameWon&) const = default;
};

using Outcome = std::variant<PieceStands, PieceLifted, PlacingDone, TurnPassed, ClickRefused, NothingHappened, GameWon>;
using Outcomes = std::vector<Outcome>;

}  // namespace rules
