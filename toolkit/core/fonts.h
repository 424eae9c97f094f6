#pragma once

#include <QFont>
#include <QString>

// Starts reading the system's font configuration on a thread of its own, so
// that it is done while the application object connects to the display. Call
// it before the application object exists and after the environment is set:
// the configuration reads environment variables as it goes.
void readFontConfigurationSoon();

// Loads the embedded fonts (once the font configuration is read); call once
// after the application object exists.
void loadEmbeddedFonts();

// The embedded face that stands in for `family` ("MS Sans Serif", "Lucida Console",
// "Times New Roman"), at a character height of `pixels`.
QFont gameFont(const QString& family, int pixels, bool bold = false);
