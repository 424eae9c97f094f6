#include "toolkit/core/fonts.h"

#include <QFontDatabase>
#include <QResource>

void loadEmbeddedFonts()
{
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    for (const char* file : {"LiberationSans-Regular", "LiberationSans-Bold", "LiberationSerif-Bold",
                             "DejaVuSansMono-Bold"}) {
        // The fonts are stored uncompressed, so Qt can use the bytes where they
        // lie in the program. Registered by file name, Qt would read a copy of
        // each font into memory, and another one for every face it draws with.
        const QResource resource(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(file)));
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
        else
            QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
    }
}

QFont gameFont(const QString& family, int pixels, bool bold)
{
    QString face = QStringLiteral("Liberation Sans");
    if (family == QLatin1String("Lucida Console"))
        face = QStringLiteral("DejaVu Sans Mono");
    else if (family == QLatin1String("Times New Roman"))
        face = QStringLiteral("Liberation Serif");
    QFont font(face);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
