/*
 * Registers the embedded font files once and builds fonts that map the requested family to one of
 * three faces.
 */
#include "fonts.h"

#include <QFontDatabase>

void loadEmbeddedFonts()
{
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    for (const char* file : {"LiberationSans-Regular", "LiberationSans-Bold", "LiberationSerif-Bold",
                             "DejaVuSansMono-Bold"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(file)));
}

QFont gameFont(const QString& family, int pixels, bool bold)
{
    // Stays in force for every family other than the two tested below.
    QString face = QStringLiteral("Liberation Sans");
    if (family == QLatin1String("Lucida Console"))
        face = QStringLiteral("DejaVu Sans Mono");
    else if (family == QLatin1String("Times New Roman"))
        face = QStringLiteral("Liberation Serif");
    QFont font(face);
    // Pixels, not points, so the size does not vary with the screen's DPI.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
