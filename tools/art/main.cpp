// dv-make-art <output-dir>
// Regenerates every picture kept in game/assets into <output-dir>.

#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

#ifndef DV_TITLE_FONT
// Must expand to a string literal, because main wraps it in QStringLiteral, which works at compile
// time; a build that defines it replaces this path.
#define DV_TITLE_FONT "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
#endif

int main(int argc, char** argv)
{
    // Always render off screen, so the output never depends on the desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable above has to
    // be set first.
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: dv-make-art <output-dir>\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    QFile svg(QStringLiteral(":/art/icon.svg"));
    if (!svg.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "icon source missing from the tool\n");
        return 1;
    }

    try {
        // The whole list is built before the loop body first runs, so an exception while drawing
        // or encoding is reported before any file is written.
        for (const art::StoredFile& f : art::allStoredFiles(QStringLiteral(DV_TITLE_FONT), svg.readAll())) {
            QFile file(out.filePath(f.name));
            // A short write counts as a failure too; files written earlier stay in place.
            if (!file.open(QIODevice::WriteOnly) || file.write(f.bytes) != f.bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
            std::printf("%s\n", qPrintable(file.fileName()));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dv-make-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
