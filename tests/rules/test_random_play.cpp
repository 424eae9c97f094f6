#include "invariants.h"

#include <gtest/gtest.h>

#include <random>

// Many games of random clicks: after every click the state and what the
// screen was told must agree.
TEST(RandomPlay, InvariantsHoldAfterEveryClick)
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> square(1, 9);
    rules::BoardState state;
    RecordingScreen screen;
    rules::newGame(state, screen);
    long games = 0;
    long wins = 0;
    int clicksInGame = 0;
    for (long click = 0; click < 200000; ++click) {
        const int s = square(random);
        const rules::BoardState before = state;
        const std::size_t callsBefore = screen.calls.size();
        rules::clickSquare(state, screen, s);
        ++clicksInGame;
        const std::string fault = checkInvariants(state, screen);
        ASSERT_EQ(fault, "") << "click " << click << " on square " << s;
        if (before.winner != 0) {
            ASSERT_EQ(screen.calls.size(), callsBefore) << "a click after the end reached the screen";
            ASSERT_EQ(state.board, before.board);
        }
        // Leave a finished game a few clicks to prove it stays still, and cut
        // endless games short so many games get played.
        if ((state.winner != 0 && random() % 4 == 0) || clicksInGame > 400) {
            wins += state.winner != 0;
            ++games;
            clicksInGame = 0;
            screen.clear();
            rules::newGame(state, screen);
        }
    }
    EXPECT_GT(games, 500);
    EXPECT_GT(wins, 400);
}
