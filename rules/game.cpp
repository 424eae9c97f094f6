#include "rules/game.h"

namespace rules {
namespace {

bool isOwnPiece(int player, std::int32_t piece)
{
    const std::int32_t first = player == 1 ? 1 : 4;
    return piece >= first && piece <= first + 2;
}

// Picture number (1..6) of a player's k-th piece (k = 1..3).
int pictureOf(int player, std::int32_t k) { return player == 1 ? k : k + 3; }

void movePicture(Screen& screen, int picture, int square)
{
    screen.setPieceLeft(picture, square_pos[square].x);
    screen.setPieceTop(picture, square_pos[square].y);
}

void setDown(BoardState& s, Screen& screen, int player)
{
    std::int32_t& next = player == 1 ? s.next_piece1 : s.next_piece2;
    std::int32_t& owned = player == 1 ? s.owned1 : s.owned2;
    const std::int32_t k = next;
    if (k < 1 || k > 3) return;  // moving phase with nothing in hand

    movePicture(screen, pictureOf(player, k), s.click_square);
    s.occupied = s.occupied + s.click_bit - s.lifted_bit;
    owned = owned + s.click_bit - s.lifted_bit;
    s.board[s.lifted_square] = 0;
    s.board[s.click_square] = pictureOf(player, k);
    if (s.moving == 0) {
        next = k + 1;
        if (player == 2 && k == 3) s.moving = 1;
    } else {
        next = kNoPieceInHand;
        check(s, screen);
    }
    s.turn = player == 1 ? 2 : 1;
    screen.setCaption(player == 1 ? kCaptionTurn2 : kCaptionTurn1);
}

void lift(BoardState& s, Screen& screen, int player)
{
    const std::int32_t owned = player == 1 ? s.owned1 : s.owned2;
    std::int32_t& next = player == 1 ? s.next_piece1 : s.next_piece2;
    if ((owned & s.click_bit) == 0) {
        screen.showMessage(kNotYours);
        return;
    }
    const std::int32_t p = s.board[s.click_square];
    if (!isOwnPiece(player, p)) {
        screen.showMessage(kError);
        return;
    }
    const int picture = player == 1 ? p : p - 3;
    // Lifting a second piece puts the first one's picture back on the square
    // it still stands on; otherwise it would stay hidden yet count for lines.
    if (next >= 1 && next <= 3 && next != picture)
        movePicture(screen, pictureOf(player, next), s.lifted_square);
    screen.setPieceLeft(p, kOffBoard);
    s.lifted_square = s.click_square;
    s.lifted_bit = s.click_bit;
    next = picture;
}

}  // namespace

void newGame(BoardState& state, Screen& screen)
{
    state = BoardState{};
    for (int picture = 1; picture <= 6; ++picture) {
        screen.setPieceLeft(picture, kOffBoard);
        screen.setPieceTop(picture, kOffBoard);
    }
}

void clickSquare(BoardState& state, Screen& screen, int square)
{
    if (square < 1 || square > 9 || state.winner != 0) return;
    state.click_bit = squareBit(square);
    state.click_square = square;
    kliktjeck(state, screen);
}

void kliktjeck(BoardState& state, Screen& screen)
{
    if ((state.occupied & state.click_bit) == 0)
        setDown(state, screen, state.turn);
    else if (state.moving == 1)
        lift(state, screen, state.turn);
}

void check(BoardState& state, Screen& screen)
{
    if (lineOf(state.owned1)) state.winner = 1;
    if (lineOf(state.owned2)) state.winner = 2;
    if (state.winner == 1) screen.showEndScreen(1);
    if (state.winner == 2) screen.showEndScreen(2);
}

}  // namespace rules
