#pragma once

#include <array>

// Where the board's pieces stand, in client pixels.
namespace board {

struct Point {
    int x;
    int y;
};

// Top-left corner of a piece picture standing on square 1..9 (index 0 unused).
// The steps are deliberately uneven: the pieces sit where the board art wants them.
// clang-format off
constexpr std::array<Point, 10> square_pos{{
    {0, 0},
    {44, 56}, {216, 56}, {381, 56},
    {44, 219}, {216, 219}, {381, 219},
    {44, 390}, {216, 390}, {381, 390},
}};
// clang-format on

// A piece picture that is not on the board stands at this x (and, before its
// first set-down, at this y too): well outside the 499 x 505 client area.
constexpr int kOffBoard = 2000;

}  // namespace board
