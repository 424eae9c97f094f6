#pragma once

#include <QFont>
#include <QString>

// Loads the embedded fonts; call once after the application object exists.
void loadEmbeddedFonts();

// The embedded face that stands in for `family` ("MS Sans Serif", "Lucida Console",
// "Times New Roman"), at a character height of `pixels`.
QFont gameFont(const QString& family, int pixels, bool bold = false);
