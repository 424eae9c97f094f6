#pragma once

#include <string>
#include <string_view>

// A value from the environment as the game's one-line messages show it:
// control characters escaped (a newline as \n), so the message stays one
// line, and a long value cut short with "...".
std::string shownValue(std::string_view value, size_t longest = 60);
