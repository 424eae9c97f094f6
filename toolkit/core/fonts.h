#pragma once

#include <QFont>
#include <QString>

// Starts reading the system's font configuration on a thread of its own, so
// that it is done while the application object connects to the display. Call
// it before the application object exists and after the environment is set:
// the configuration reads environment variables as it goes.
void readFontConfigurationSoon();

// Where the game draws all its text itself, in its embedded fonts (on X11, where
// the desktop draws the title bar), the system's fonts are left out until a
// message box needs them: reading the system's configuration and listing every
// font of the system costs more than anything else before the first frame.
// Instead of readFontConfigurationSoon(), before the application object exists.
void leaveSystemFontsOut();
// Makes the system's fonts available again as the desktop configures them, for
// what is drawn in the desktop's font (a message box); the first call after
// leaveSystemFontsOut() reads the configuration, any other does nothing.
void loadSystemFonts();

// Loads the embedded fonts (once the font configuration is read); call once
// after the application object exists.
void loadEmbeddedFonts();

// The embedded face that stands in for `family` ("MS Sans Serif", "Lucida Console",
// "Times New Roman"), at a character height of `pixels`.
QFont gameFont(const QString& family, int pixels, bool bold = false);
