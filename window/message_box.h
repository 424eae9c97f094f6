#pragma once

#include <QString>

inline const QString kAppTitle = QStringLiteral("Dered & Vidud");

// The game's modal message: titled with the application's name, no icon,
// one "OK" that Enter and Esc also press, centred on the screen.
void showMessageBox(const QString& text);

// Reports an error that escaped an event handler; the game carries on.
void showErrorBox(const QString& text);

// Closes any box that is open, as when the game ends under it.
void closeMessageBoxes();
