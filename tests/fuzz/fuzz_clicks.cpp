// Feeds the rules arbitrary click sequences and checks after every click that
// the state and what the rules told agree. Byte b clicks square b % 10;
// 0 starts a new game.
#include "invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlayedGame game;
    for (std::size_t i = 0; i < size; ++i) {
        const int square = data[i] % 10;
        if (square == 0) {
            game = PlayedGame{};
            continue;
        }
        const rules::BoardState before = game.state;
        const std::vector<std::string> told = game.click(square);
        std::string fault = checkInvariants(game);
        if (fault.empty() && told.empty()) fault = "a click told nothing";
        if (fault.empty() && before.winner != 0 && !(game.state == before))
            fault = "a click after the end changed the game";
        if (!fault.empty()) {
            std::fprintf(stderr, "click %zu on square %d: %s\n", i, square, fault.c_str());
            std::abort();
        }
    }
    return 0;
}
