#include "toolkit/core/fonts.h"

#include "toolkit/core/asset_log.h"

#include <QFontDatabase>
#include <QResource>
#include <fontconfig/fontconfig.h>
#include <future>

namespace {

std::future<void>& fontConfiguration()
{
    static std::future<void> reading;
    return reading;
}

bool systemFontsLeftOut = false;
bool embeddedFontsLoaded = false;

void registerEmbeddedFonts()
{
    for (const char* file : {"DVSans", "DVSans-Bold", "DVSerif-Bold", "DVSansMono-Bold"}) {
        // The fonts are stored uncompressed, so Qt can use the bytes where they
        // lie in the program. Registered by file name, Qt would read a copy of
        // each font into memory, and another one for every face it draws with.
        const QString path = QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(file));
        const QResource resource(path);
        const int id = resource.compressionAlgorithm() == QResource::NoCompression
                           ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                 reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())))
                           : QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
        // Qt then draws the text in a font of the system's.
        if (id < 0) qCWarning(lcAssets).noquote() << "cannot load the font" << path;
    }
}

}  // namespace

// fontconfig parses dozens of XML files before it answers its first question:
// the biggest single piece of work before the first frame. Read on a thread,
// it is ready (or nearly) by the time Qt asks; fontconfig keeps the one
// configuration it made for every later caller.
void readFontConfigurationSoon()
{
    if (!fontConfiguration().valid()) fontConfiguration() = std::async(std::launch::async, [] { FcInit(); });
}

void leaveSystemFontsOut()
{
    // An empty configuration: fontconfig reads no file and lists no font for it.
    FcConfig* empty = FcConfigCreate();
    if (!empty) return;
    systemFontsLeftOut = FcConfigSetCurrent(empty);
    FcConfigDestroy(empty);  // fontconfig holds its own reference to the current one
}

void loadSystemFonts()
{
    if (!systemFontsLeftOut) return;
    systemFontsLeftOut = false;
    FcConfig* system = FcInitLoadConfigAndFonts();
    if (!system) return;
    FcConfigSetCurrent(system);
    FcConfigDestroy(system);
    if (!embeddedFontsLoaded) return;
    // Qt lists the fonts anew, from this configuration, when it is next asked;
    // the embedded ones are registered in it again.
    QFontDatabase::removeAllApplicationFonts();
    registerEmbeddedFonts();
}

void loadEmbeddedFonts()
{
    if (embeddedFontsLoaded) return;
    embeddedFontsLoaded = true;
    if (fontConfiguration().valid()) fontConfiguration().get();
    registerEmbeddedFonts();
}
QFont gameFont(const QString& family, int pixels, bool bold)
{
    QString face = QStringLiteral("DV Sans");  // Liberation Sans, cut down
    if (family == QLatin1String("Lucida Console"))
        face = QStringLiteral("DV Sans Mono");  // DejaVu Sans Mono
    else if (family == QLatin1String("Times New Roman"))
        face = QStringLiteral("DV Serif");  // Liberation Serif
    QFont font(face);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
