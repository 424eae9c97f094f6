// Feeds the rules arbitrary click sequences and checks after every click that
// the state and what the screen was told agree. Byte b clicks square b % 10;
// 0 starts a new game.
#include "invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rules::BoardState state;
    RecordingScreen screen;
    rules::newGame(state, screen);
    for (std::size_t i = 0; i < size; ++i) {
        const int square = data[i] % 10;
        if (square == 0) {
            screen.clear();
            rules::newGame(state, screen);
            continue;
        }
        const int winnerBefore = state.winner;
        const std::size_t callsBefore = screen.calls.size();
        rules::clickSquare(state, screen, square);
        std::string fault = checkInvariants(state, screen);
        if (fault.empty() && winnerBefore != 0 && screen.calls.size() != callsBefore)
            fault = "a click after the end reached the screen";
        if (!fault.empty()) {
            std::fprintf(stderr, "click %zu on square %d: %s\n", i, square, fault.c_str());
            std::abort();
        }
    }
    return 0;
}
