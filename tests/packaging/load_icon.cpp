// Loads an installed icon the way a desktop built on Qt does: its type from its
// content alone (as a launcher or file manager sniffs it), then the picture at
// SIZE x SIZE through Qt's image plugins, with the format also told by content.
// Prints what it found; exits 1 if the type is not the one the file's name
// claims, the picture does not load, or it comes out without both dark lines
// and a light ground.
//
//   load_icon FILE SIZE
#include <QByteArray>
#include <QColor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: load_icon FILE SIZE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int size = QByteArray(argv[2]).toInt();
    int failures = 0;

    const QMimeDatabase mimes;
    const QString byName = mimes.mimeTypeForFile(file, QMimeDatabase::MatchExtension).name();
    const QString byContent = mimes.mimeTypeForFile(file, QMimeDatabase::MatchContent).name();
    std::printf("type by name %s, by content %s\n", qPrintable(byName), qPrintable(byContent));
    if (byContent != byName) {
        std::printf("FAIL: the content does not say %s\n", qPrintable(byName));
        ++failures;
    }

    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (image.isNull()) {
        std::printf("FAIL: Qt cannot read it: %s\n", qPrintable(reader.errorString()));
        return 1;
    }
    std::printf("read as %s, %dx%d\n", reader.format().constData(), image.width(), image.height());
    if (image.size() != QSize(size, size)) {
        std::printf("FAIL: read at %dx%d, asked for %dx%d\n", image.width(), image.height(), size, size);
        ++failures;
    }
    int dark = 0, light = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) continue;
            const int sum = c.red() + c.green() + c.blue();
            dark += sum < 150;
            light += sum > 600;
        }
    }
    if (dark == 0 || light == 0) {
        std::printf("FAIL: the picture has %d dark and %d light pixels; it draws nothing\n", dark, light);
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
