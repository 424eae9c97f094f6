#include "recording_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

using rules::BoardState;
using rules::kCaptionTurn1;
using rules::kCaptionTurn2;
using rules::kNotYours;
using rules::square_pos;

namespace {

struct PictureAt {
    int piece;
    int x;
    int y;
};

struct ClickCase {
    const char* name;
    std::vector<int> clicks;
    std::array<int, 9> board;  // squares 1..9
    int turn;
    int moving;
    int winner;
    std::vector<std::string> messages;
    std::vector<int> endScreens;
    std::optional<std::string> lastCaption;
    std::vector<PictureAt> pictures;  // extra checks on where pictures stand
};

constexpr int kOff = rules::kOffBoard;
const std::vector<int> kPlaced{1, 2, 3, 4, 5, 6};  // player 1 on 1, 3, 5; player 2 on 2, 4, 6

std::vector<int> after(std::vector<int> first, std::initializer_list<int> more)
{
    first.insert(first.end(), more);
    return first;
}

int maskOf(const std::array<int, 10>& board, int low, int high)
{
    int mask = 0;
    for (int square = 1; square <= 9; ++square)
        if (board[square] >= low && board[square] <= high) mask |= rules::squareBit(square);
    return mask;
}

const ClickCase kCases[] = {
    {"placing alternates players and pieces", kPlaced, {1, 4, 2, 5, 3, 6, 0, 0, 0}, 1, 1, 0, {}, {},
     kCaptionTurn1, {{1, 44, 56}, {4, 216, 56}, {2, 381, 56}, {5, 44, 219}, {3, 216, 219}, {6, 381, 219}}},
    {"occupied squares are ignored while placing", {1, 1, 2, 2, 1}, {1, 4, 0, 0, 0, 0, 0, 0, 0}, 1, 0, 0, {}, {},
     kCaptionTurn1, {{2, kOff, kOff}, {5, kOff, kOff}}},
    {"a line set down by player 2 is found after player 1's first move", {1, 2, 3, 5, 4, 8, 1, 6},
     {0, 4, 2, 3, 5, 1, 0, 6, 0}, 2, 1, 2, {}, {2}, kCaptionTurn2, {}},
    {"a line set down by player 1 is never reported", {1, 2, 4, 3, 7, 5, 7, 9},
     {1, 4, 5, 2, 6, 0, 0, 0, 3}, 2, 1, 0, {}, {}, kCaptionTurn2, {{3, 381, 390}}},
    {"player 1 moves into a line", {1, 4, 3, 5, 8, 9, 8, 2}, {1, 3, 2, 4, 5, 0, 0, 0, 6}, 2, 1, 1, {}, {1},
     kCaptionTurn2, {}},
    {"both lines at once: player 2 wins alone", {1, 2, 3, 5, 4, 8, 3, 7}, {1, 4, 0, 3, 5, 0, 2, 6, 0}, 2, 1, 2, {},
     {2}, kCaptionTurn2, {}},
    {"opponent's piece is refused with nothing in hand", after(kPlaced, {2}), {1, 4, 2, 5, 3, 6, 0, 0, 0}, 1, 1,
     0, {kNotYours}, {}, kCaptionTurn1, {}},
    {"opponent's piece is refused with a piece in hand, which stays in hand", after(kPlaced, {5, 2}),
     {1, 4, 2, 5, 3, 6, 0, 0, 0}, 1, 1, 0, {kNotYours}, {}, kCaptionTurn1, {{3, kOff, 219}}},
    {"a lifted piece is set down elsewhere", after(kPlaced, {5, 8}), {1, 4, 2, 5, 0, 6, 0, 3, 0}, 2, 1, 0, {}, {},
     kCaptionTurn2, {{3, 216, 390}}},
    {"an empty square with nothing in hand does nothing", after(kPlaced, {7, 9}), {1, 4, 2, 5, 3, 6, 0, 0, 0}, 1,
     1, 0, {}, {}, kCaptionTurn1, {}},
    {"the piece in hand cannot go back where it came from", after(kPlaced, {5, 5}), {1, 4, 2, 5, 3, 6, 0, 0, 0}, 1,
     1, 0, {}, {}, kCaptionTurn1, {{3, kOff, 219}}},
    {"lifting a second piece puts the first back on its square", after(kPlaced, {5, 1}),
     {1, 4, 2, 5, 3, 6, 0, 0, 0}, 1, 1, 0, {}, {}, kCaptionTurn1, {{3, 216, 219}, {1, kOff, 56}}},
    {"the second lifted piece is the one that moves", after(kPlaced, {5, 1, 8}), {0, 4, 2, 5, 3, 6, 0, 1, 0}, 2, 1,
     0, {}, {}, kCaptionTurn2, {{3, 216, 219}, {1, 216, 390}}},
    {"no clicks count once the game is won", {1, 2, 3, 5, 4, 8, 1, 6, 4, 9, 7, 1, 5, 3},
     {0, 4, 2, 3, 5, 1, 0, 6, 0}, 2, 1, 2, {}, {2}, kCaptionTurn2, {}},
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class Clicks : public testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, EndInTheExpectedState)
{
    const ClickCase& c = GetParam();
    BoardState state;
    RecordingScreen screen;
    rules::newGame(state, screen);
    for (int square : c.clicks) rules::clickSquare(state, screen, square);

    for (int square = 1; square <= 9; ++square) EXPECT_EQ(state.board[square], c.board[square - 1]) << square;
    EXPECT_EQ(state.owned1, maskOf(state.board, 1, 3));
    EXPECT_EQ(state.owned2, maskOf(state.board, 4, 6));
    EXPECT_EQ(state.occupied, state.owned1 + state.owned2);
    EXPECT_EQ(state.turn, c.turn);
    EXPECT_EQ(state.moving, c.moving);
    EXPECT_EQ(state.winner, c.winner);
    EXPECT_EQ(screen.messages, c.messages);
    EXPECT_EQ(screen.endScreens, c.endScreens);
    if (c.lastCaption) {
        ASSERT_FALSE(screen.captions.empty());
        EXPECT_EQ(screen.captions.back(), *c.lastCaption);
    }
    for (const PictureAt& p : c.pictures) {
        EXPECT_EQ(screen.pictures[p.piece].x, p.x) << "piece " << p.piece;
        EXPECT_EQ(screen.pictures[p.piece].y, p.y) << "piece " << p.piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Clicks, testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(NewGame, PutsEveryPictureOffTheBoardXBeforeY)
{
    BoardState state;
    state.turn = 2;
    state.board[4] = 5;
    RecordingScreen screen;
    rules::newGame(state, screen);
    EXPECT_EQ(state.occupied, 0);
    EXPECT_EQ(state.board, (std::array<std::int32_t, 10>{}));
    EXPECT_EQ(state.turn, 1);
    EXPECT_EQ(state.next_piece1, 1);
    EXPECT_EQ(state.next_piece2, 1);
    std::vector<std::string> expected;
    for (int piece = 1; piece <= 6; ++piece) {
        expected.push_back("left " + std::to_string(piece) + " 2000");
        expected.push_back("top " + std::to_string(piece) + " 2000");
    }
    EXPECT_EQ(screen.calls, expected);
}

TEST(Clicks, PlacingCaptionsAlternateAndMoveXThenY)
{
    BoardState state;
    RecordingScreen screen;
    rules::newGame(state, screen);
    screen.clear();
    rules::clickSquare(state, screen, 9);
    rules::clickSquare(state, screen, 1);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"left 1 381", "top 1 390", std::string("caption ") + kCaptionTurn2,
                                                      "left 4 44", "top 4 56",
                                                      std::string("caption ") + kCaptionTurn1}));
    EXPECT_EQ(std::string(kCaptionTurn1), "Dered & Vidud: Spiller 1\xC2\xB4s tur");
}

TEST(Clicks, WinningMoveChecksBeforeTheTurnPasses)
{
    BoardState state;
    RecordingScreen screen;
    rules::newGame(state, screen);
    for (int square : {1, 4, 3, 5, 8, 9, 8}) rules::clickSquare(state, screen, square);
    screen.clear();
    rules::clickSquare(state, screen, 2);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"left 3 216", "top 3 56", "end 1",
                                                      std::string("caption ") + kCaptionTurn2}));
    EXPECT_EQ(state.next_piece1, rules::kNoPieceInHand);
}

TEST(Clicks, EightMovesBringBackTheSameStateForEver)
{
    BoardState state;
    RecordingScreen screen;
    rules::newGame(state, screen);
    for (int square : kPlaced) rules::clickSquare(state, screen, square);
    const BoardState placed = state;
    const std::vector<int> cycle{5, 8, 4, 7, 8, 5, 7, 4};
    for (int square : cycle) rules::clickSquare(state, screen, square);
    const BoardState once = state;
    EXPECT_EQ(once.board, placed.board);
    EXPECT_EQ(once.owned1, placed.owned1);
    EXPECT_EQ(once.owned2, placed.owned2);
    EXPECT_EQ(once.turn, placed.turn);
    EXPECT_EQ(once.next_piece1, placed.next_piece1);
    EXPECT_EQ(once.next_piece2, placed.next_piece2);
    for (int round = 0; round < 50; ++round)
        for (int square : cycle) rules::clickSquare(state, screen, square);
    EXPECT_EQ(std::memcmp(&state, &once, sizeof state), 0);
    EXPECT_TRUE(screen.messages.empty());
    EXPECT_TRUE(screen.endScreens.empty());
}

TEST(Clicks, LiftIsRefusedWithErrorWhenTheBoardDisagreesWithTheMask)
{
    BoardState state;
    RecordingScreen screen;
    rules::newGame(state, screen);
    for (int square : kPlaced) rules::clickSquare(state, screen, square);
    state.board[3] = 0;  // the mask still says player 1 owns square 3
    const BoardState before = state;
    screen.clear();
    rules::clickSquare(state, screen, 3);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"message Error"}));
    state.click_bit = before.click_bit;
    state.click_square = before.click_square;
    EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0);
}

TEST(Check, TestsForWholeLinesOnly)
{
    struct Case {
        int owned1, owned2, winner;
    };
    for (const Case& c : {Case{7, 56, 2}, Case{7, 3, 1}, Case{11, 3, 0}, Case{15, 0, 0}, Case{1 + 16 + 256, 6, 1},
                          Case{5, 84, 2}}) {
        BoardState state;
        RecordingScreen screen;
        state.owned1 = c.owned1;
        state.owned2 = c.owned2;
        rules::check(state, screen);
        EXPECT_EQ(state.winner, c.winner) << c.owned1 << " " << c.owned2;
        EXPECT_EQ(screen.endScreens.size(), c.winner ? 1u : 0u);
    }
}

}  // namespace
