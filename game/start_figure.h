#pragma once

// The start picture is 506 x 506 pixels of black but for the figure standing
// in its middle, which alone is stored (start_figure.png, and @2x and @3x for
// finer screens). The start screen puts the black around it; the art tool
// cuts the figure out at this place. In pixels of scale 1.
namespace startFigure {

inline constexpr const char* kFile = ":/assets/start_figure.png";
constexpr int kPictureSize = 506;
constexpr int kLeft = 171;
constexpr int kTop = 140;
constexpr int kWidth = 161;
constexpr int kHeight = 220;

}  // namespace startFigure
