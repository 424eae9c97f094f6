#pragma once

#include <QString>

// The title of every box: the application's name.
void setMessageBoxTitle(const QString& title);

// A modal message: titled with the application's name, no icon,
// one "OK" that Enter and Esc also press, centred on the screen (on Wayland:
// drawn inside the game window, centred over it).
void showMessageBox(const QString& text);

// Where boxes stand. The window system decides unless a test chose.
enum class BoxPlacement { OwnWindow, InsideWindow };
void setBoxPlacement(BoxPlacement placement);

// Reports an error that escaped an event handler; the game carries on.
void showErrorBox(const QString& text);

// Closes any box that is open, as when the game ends under it.
void closeMessageBoxes();
