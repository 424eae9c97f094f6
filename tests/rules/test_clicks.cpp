/*
 * Plays fixed click sequences through PlayedGame and compares the outcomes, in words, and the
 * resulting state with written expectations. One table drives a parameterised test that also runs
 * checkInvariants on the final state. The separate tests look at what the table leaves out: the
 * masks, the click and lift fields, long repetition and a damaged board. The last one skips the
 * clicks and hands masks straight to rules::check. Each test builds its own state, so their order
 * does not matter.
 */
#include "invariants.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each row: the clicks of a game, what the last click led to, and the board
// after it (piece numbers by rows, "." for empty).
struct ClickCase {
    const char* name;
    std::vector<int> clicks;
    // Only the last click's outcomes, in the order they were told; earlier clicks are covered
    // through the board they lead to.
    std::vector<std::string> lastClickTold;
    const char* board;
    // The player to move after the last click; a winning move passes the turn too, so this can be
    // the loser.
    int turn;
    int inHand;  // piece lifted by the player to move, 0 for none
    int winner;
};

// Must stand above kCases, which copies it: objects in one source file are initialised in the
// order they are defined.
const std::string kNotYours = "refused " + std::string(rules::kNotYours);

// Player 1 on 1, 3, 5; player 2 on 2, 4, 6.
std::vector<int> placed(std::initializer_list<int> more)
{
    // Piece 1 goes to square 1, 4 to 2, 2 to 3, 5 to 4, 3 to 5 and 6 to 6, which gives "142 536
    // ...". With {5, 8} added, player 1 then lifts piece 3 and sets it on 8.
    std::vector<int> clicks{1, 2, 3, 4, 5, 6};
    clicks.insert(clicks.end(), more);
    return clicks;
}

// clang-format off
const ClickCase kCases[] = {
    {"setting down alternates players and pieces; the sixth ends the placing", placed({}),
     {"stands 6 on 6", "placing done", "turn 1"}, "142 536 ...", 1, 0, 0},
    {"a taken square is ignored while setting down, whoever owns it", {1, 1, 2, 2, 1},
     {"unchanged: taken"}, "14. ... ...", 1, 0, 0},
    {"a line player 2 set down is found after player 1's first move", {1, 2, 3, 5, 4, 8, 1, 6},
     {"stands 1 on 6", "won 2 line 146", "turn 2"}, ".42 351 .6.", 2, 0, 2},
    {"a line player 1 set down is never reported", {1, 2, 4, 3, 7, 5, 7, 9},
     {"stands 3 on 9", "turn 2"}, "145 26. ..3", 2, 0, 0},
    {"player 1 moves into a line, and the turn still passes", {1, 4, 3, 5, 8, 9, 8, 2},
     {"stands 3 on 2", "won 1 line 7", "turn 2"}, "132 45. ..6", 2, 0, 1},
    {"both lines at once: player 2 wins alone", {1, 2, 3, 5, 4, 8, 3, 7},
     {"stands 2 on 7", "won 2 line 146", "turn 2"}, "14. 35. 26.", 2, 0, 2},
    {"an opponent's piece is refused with nothing in hand", placed({2}), {kNotYours}, "142 536 ...", 1, 0, 0},
    {"an opponent's piece is refused with a piece in hand, which stays in hand", placed({5, 2}), {kNotYours},
     "142 536 ...", 1, 3, 0},
    {"a lift keeps the piece on its square until it is set down", placed({5}), {"lifted 3 from 5"},
     "142 536 ...", 1, 3, 0},
    {"a lifted piece is set down elsewhere", placed({5, 8}), {"stands 3 on 8", "turn 2"}, "142 5.6 .3.", 2, 0, 0},
    {"an empty square with nothing in hand does nothing", placed({7, 9}), {"unchanged: nothing in hand"},
     "142 536 ...", 1, 0, 0},
    {"the piece in hand cannot go back where it came from", placed({5, 5}), {"unchanged: already in hand"},
     "142 536 ...", 1, 3, 0},
    {"lifting a second piece puts the first back on its square", placed({5, 1}),
     {"stands 3 on 5", "lifted 1 from 1"}, "142 536 ...", 1, 1, 0},
    {"the second lifted piece is the one that moves", placed({5, 1, 8}), {"stands 1 on 8", "turn 2"},
     ".42 536 .1.", 2, 0, 0},
    {"no click counts once the game is won", {1, 2, 3, 5, 4, 8, 1, 6, 4, 9, 7, 1, 5, 3},
     {"unchanged: game over"}, ".42 351 .6.", 2, 0, 2},
};
// clang-format on

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class Clicks : public testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, TellWhatHappenedAndLeaveTheExpectedBoard)
{
    const ClickCase& c = GetParam();
    PlayedGame game;
    std::vector<std::string> last;
    // Each click overwrites last. In 1, 2, 3, 5, 4, 8, 1, 6 player 2 already owns squares 2, 5 and
    // 8 (2 + 16 + 128 = 146) after the sixth click, but the win is told only by the eighth.
    for (int square : c.clicks) last = game.click(square);

    EXPECT_EQ(last, c.lastClickTold);
    EXPECT_EQ(game.board(), c.board);
    EXPECT_EQ(game.state.turn, c.turn);
    EXPECT_EQ(rules::pieceInHand(game.state), c.inHand);
    EXPECT_EQ(game.state.winner, c.winner);
    EXPECT_EQ(checkInvariants(game), "");
}

// Test names may hold only letters, digits and underscores, so the row's index is used; PrintTo
// shows its sentence on a failure.
INSTANTIATE_TEST_SUITE_P(Table, Clicks, testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(NewGame, EmptiesTheBoardForPlayer1)
{
    rules::BoardState state;
    // Spoil a few fields first, so that a newGame that left them alone would fail the comparison.
    state.turn = 2;
    state.board[4] = 5;
    state.winner = 1;
    rules::newGame(state);
    EXPECT_EQ(state, rules::BoardState{});
    EXPECT_EQ(state.turn, 1);
    EXPECT_EQ(state.next_piece1, 1);
    EXPECT_EQ(state.next_piece2, 1);
    EXPECT_EQ(state.occupied, 0);
}

TEST(Clicks, SettingDownFillsTheStateAsTheTableSays)
{
    PlayedGame game;
    game.click({1, 2, 3, 4, 5, 6});
    const rules::BoardState& s = game.state;
    EXPECT_EQ(s.occupied, 63);
    // Square n has the bit 1 << (n - 1), so squares 1, 3 and 5 give 1 + 4 + 16.
    EXPECT_EQ(s.owned1, 1 + 4 + 16);
    EXPECT_EQ(s.owned2, 2 + 8 + 32);
    EXPECT_EQ(s.moving, 1);
    EXPECT_EQ(s.next_piece1, rules::kNoPieceInHand);
    EXPECT_EQ(s.next_piece2, rules::kNoPieceInHand);
    EXPECT_EQ(s.lifted_square, 0);
    // The click fields keep the last click, here square 6 with bit 32.
    EXPECT_EQ(s.click_square, 6);
    EXPECT_EQ(s.click_bit, 32);
}

TEST(Clicks, LiftChangesNeitherMasksNorBoard)
{
    PlayedGame game;
    game.click({1, 2, 3, 4, 5, 6});
    const rules::BoardState before = game.state;
    game.click(5);
    EXPECT_EQ(game.state.occupied, before.occupied);
    EXPECT_EQ(game.state.owned1, before.owned1);
    EXPECT_EQ(game.state.board, before.board);
    EXPECT_EQ(game.state.turn, 1);
    // The lift shows only in these fields: where the piece came from, and which piece it is.
    EXPECT_EQ(game.state.lifted_square, 5);
    EXPECT_EQ(game.state.lifted_bit, 16);
    EXPECT_EQ(game.state.next_piece1, 3);
}

TEST(Clicks, EightMovesBringBackTheSameStateForEver)
{
    PlayedGame game;
    game.click({1, 2, 3, 4, 5, 6});
    const rules::BoardState placed = game.state;
    // Each pair of clicks is one move: player 1 goes 5 to 8, player 2 goes 4 to 7, then both go
    // back. Neither player has a line on the way, so the game never ends.
    const std::initializer_list<int> cycle{5, 8, 4, 7, 8, 5, 7, 4};
    game.click(cycle);
    const rules::BoardState once = game.state;
    EXPECT_EQ(once.board, placed.board);
    EXPECT_EQ(once.owned1, placed.owned1);
    EXPECT_EQ(once.owned2, placed.owned2);
    EXPECT_EQ(once.turn, placed.turn);
    EXPECT_EQ(once.next_piece1, placed.next_piece1);
    EXPECT_EQ(once.next_piece2, placed.next_piece2);
    for (int round = 0; round < 50; ++round) game.click(cycle);
    // Compared with once rather than placed, because placed was left by a click on square 6 and
    // once by a click on square 4.
    EXPECT_EQ(std::memcmp(&game.state, &once, sizeof once), 0);
    EXPECT_TRUE(game.wins.empty());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    for (const std::string& told : game.told) EXPECT_EQ(told.rfind("refused", 0), std::string::npos) << told;
}

TEST(Clicks, LiftIsRefusedWithErrorWhenTheBoardDisagreesWithTheMask)
{
    PlayedGame game;
    game.click({1, 2, 3, 4, 5, 6});
    game.state.board[3] = 0;  // the mask still says player 1 owns square 3
    rules::BoardState before = game.state;
    EXPECT_EQ(game.click(3), (std::vector<std::string>{"refused Error"}));
    // Even a refused click is recorded in these two fields; copying them lets the comparison
    // demand that all else stayed the same.
    before.click_bit = game.state.click_bit;
    before.click_square = game.state.click_square;
    EXPECT_EQ(std::memcmp(&game.state, &before, sizeof before), 0);
}

TEST(Check, TestsForWholeLinesOnlyAndPlayer2Last)
{
    struct Case {
        int owned1, owned2, winner, line;
    };
    // A mask must equal a line, not just contain one: 15 holds squares 1, 2 and 3 but also 4, so
    // nobody wins. With 7 against 56 both players have a line, and player 2 gets the win.
    for (const Case& c : {Case{7, 56, 2, 56}, Case{7, 3, 1, 7}, Case{11, 3, 0, 0}, Case{15, 0, 0, 0},
                          Case{1 + 16 + 256, 6, 1, 273}, Case{5, 84, 2, 84}}) {
        rules::BoardState state;
        state.owned1 = c.owned1;
        state.owned2 = c.owned2;
        const std::optional<rules::GameWon> won = rules::check(state);
        EXPECT_EQ(state.winner, c.winner) << c.owned1 << " " << c.owned2;
        EXPECT_EQ(won.has_value(), c.winner != 0);
        // An empty optional must not be dereferenced, and the rows with winner 0 return one.
        if (won) {
            EXPECT_EQ(*won, (rules::GameWon{c.winner, c.line}));
        }
    }
}

}  // namespace
