#pragma once

#include <QString>

// The game's own words: its title, and what the window and screen readers say.
namespace texts {

inline const QString kAppTitle = QStringLiteral("Dered & Vidud");

// The caption naming the player to move: "Dered & Vidud: Spiller 1´s tur".
inline QString turnCaption(int player) { return QStringLiteral("Dered & Vidud: Spiller %1\u00b4s tur").arg(player); }

// Notes a screen reader hears about the control with the focus.
inline const QString kAllPiecesSet = QStringLiteral("Alle brikker er sat. Flyt en af dine brikker.");
inline const QString kGameOver = QStringLiteral("Spillet er slut. Enter lukker det.");
inline const QString kUnavailable = QStringLiteral("ikke til r\u00e5dighed");
inline const QString kAlreadyChosen = QStringLiteral("allerede valgt");
inline const QString kSpaceChooses = QStringLiteral("mellemrum v\u00e6lger");

}  // namespace texts
