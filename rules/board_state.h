#pragma once

#include <array>
#include <cstdint>

namespace rules {

// Squares are numbered 1..9 in reading order; square n has the bit 1 << (n - 1).
constexpr std::int32_t squareBit(int square) { return std::int32_t{1} << (square - 1); }

// The eight lines, in the order the line check tests them.
constexpr std::array<std::int32_t, 8> line_masks{7, 56, 448, 73, 146, 292, 273, 84};

// Piece numbers: 1..3 are player 1's, 4..6 player 2's; 0 marks an empty square.
// next_piece1/2 hold 4 in the moving phase when nothing is in hand.
constexpr std::int32_t kNoPieceInHand = 4;

// The whole state of the one game a run plays.
struct BoardState {
    std::int32_t turn = 1;
    std::int32_t occupied = 0;
    std::int32_t owned1 = 0;
    std::int32_t owned2 = 0;
    std::int32_t next_piece1 = 1;
    std::int32_t next_piece2 = 1;
    std::int32_t moving = 0;
    std::int32_t lifted_square = 0;
    std::int32_t lifted_bit = 0;
    std::int32_t click_square = 0;
    std::int32_t click_bit = 0;
    std::int32_t winner = 0;
    // Indexed by square 1..9; index 0 absorbs the write for "no lifted square" and stays 0.
    std::array<std::int32_t, 10> board{};

    bool operator==(const BoardState&) const = default;
};

// The line the squares `owned` form, or 0 when they form none.
constexpr std::int32_t lineOf(std::int32_t owned)
{
    for (std::int32_t line : line_masks)
        if (owned == line) return line;
    return 0;
}

// The piece (1..6) the player to move holds, lifted and not yet set down; 0 when none.
constexpr int pieceInHand(const BoardState& s)
{
    if (s.moving != 1) return 0;
    const std::int32_t next = s.turn == 1 ? s.next_piece1 : s.next_piece2;
    if (next < 1 || next > 3) return 0;
    return s.turn == 1 ? next : next + 3;
}

}  // namespace rules
