#include "invariants.h"

#include <gtest/gtest.h>

#include <random>

// Many games of random clicks: after every click the state and what the
// rules told must agree.
TEST(RandomPlay, InvariantsHoldAfterEveryClick)
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> square(1, 9);
    PlayedGame game;
    long games = 0;
    long wins = 0;
    int clicksInGame = 0;
    for (long click = 0; click < 200000; ++click) {
        const int s = square(random);
        const rules::BoardState before = game.state;
        const std::vector<std::string> told = game.click(s);
        ++clicksInGame;
        ASSERT_FALSE(told.empty()) << "a click on square " << s << " told nothing";
        const std::string fault = checkInvariants(game);
        ASSERT_EQ(fault, "") << "click " << click << " on square " << s;
        if (before.winner != 0) {
            ASSERT_EQ(told, std::vector<std::string>{"unchanged: game over"});
            ASSERT_EQ(game.state, before);
        }
        // Leave a finished game a few clicks to prove it stays still, and cut
        // endless games short so many games get played.
        if ((game.state.winner != 0 && random() % 4 == 0) || clicksInGame > 400) {
            wins += game.state.winner != 0;
            ++games;
            clicksInGame = 0;
            game = PlayedGame{};
        }
    }
    EXPECT_GT(games, 500);
    EXPECT_GT(wins, 400);
}
