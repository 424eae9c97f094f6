#include "rules/game.h"

namespace rules {
namespace {

bool isOwnPiece(int player, std::int32_t piece)
{
    const std::int32_t first = player == 1 ? 1 : 4;
    return piece >= first && piece <= first + 2;
}

// Piece number (1..6) of a player's k-th piece (k = 1..3).
int pieceOf(int player, std::int32_t k) { return player == 1 ? k : k + 3; }

void setDown(BoardState& s, int player, Outcomes& out)
{
    std::int32_t& next = player == 1 ? s.next_piece1 : s.next_piece2;
    std::int32_t& owned = player == 1 ? s.owned1 : s.owned2;
    const std::int32_t k = next;
    if (k < 1 || k > 3) {  // moving phase with nothing in hand
        out.push_back(NothingHappened{Unchanged::NothingInHand});
        return;
    }
    out.push_back(PieceStands{pieceOf(player, k), s.click_square});
    s.occupied = s.occupied + s.click_bit - s.lifted_bit;
    owned = owned + s.click_bit - s.lifted_bit;
    s.board[s.lifted_square] = 0;
    s.board[s.click_square] = pieceOf(player, k);
    if (s.moving == 0) {
        next = k + 1;
        if (player == 2 && k == 3) {
            s.moving = 1;
            out.push_back(PlacingDone{});
        }
    } else {
        next = kNoPieceInHand;
        if (const std::optional<GameWon> won = check(s)) out.push_back(*won);
    }
    s.turn = player == 1 ? 2 : 1;
    out.push_back(TurnPassed{s.turn});
}

void lift(BoardState& s, int player, Outcomes& out)
{
    const std::int32_t owned = player == 1 ? s.owned1 : s.owned2;
    std::int32_t& next = player == 1 ? s.next_piece1 : s.next_piece2;
    if ((owned & s.click_bit) == 0) {
        out.push_back(ClickRefused{kNotYours});
        return;
    }
    const std::int32_t p = s.board[s.click_square];
    if (!isOwnPiece(player, p)) {
        out.push_back(ClickRefused{kError});
        return;
    }
    const int k = player == 1 ? p : p - 3;
    if (next == k && s.lifted_square == s.click_square) {
        out.push_back(NothingHappened{Unchanged::AlreadyInHand});
        return;
    }
    // Lifting a second piece puts the first one back on the square it still
    // stands on; otherwise it would be shown nowhere yet count for lines.
    if (next >= 1 && next <= 3 && next != k) out.push_back(PieceStands{pieceOf(player, next), s.lifted_square});
    out.push_back(PieceLifted{p, s.click_square});
    s.lifted_square = s.click_square;
    s.lifted_bit = s.click_bit;
    next = k;
}

}  // namespace

void newGame(BoardState& state) { state = BoardState{}; }

Outcomes clickSquare(BoardState& state, int square)
{
    if (square < 1 || square > 9) return {};
    if (state.winner != 0) return {NothingHappened{Unchanged::GameOver}};
    state.click_bit = squareBit(square);
    state.click_square = square;
    return kliktjeck(state);
}

Outcomes kliktjeck(BoardState& state)
{
    Outcomes out;
    // A click leads to three outcomes at the most: room for them at once (which
    // also spares g++ 14 a false -Wstringop-overflow on the vector's growth).
    out.reserve(3);
    if ((state.occupied & state.click_bit) == 0)
        setDown(state, state.turn, out);
    else if (state.moving == 1)
        lift(state, state.turn, out);
    else
        out.push_back(NothingHappened{Unchanged::SquareTaken});
    return out;
}

std::optional<GameWon> check(BoardState& state)
{
    if (lineOf(state.owned1)) state.winner = 1;
    if (lineOf(state.owned2)) state.winner = 2;
    if (state.winner == 0) return std::nullopt;
    return GameWon{state.winner, lineOf(state.winner == 1 ? state.owned1 : state.owned2)};
}

}  // namespace rules
