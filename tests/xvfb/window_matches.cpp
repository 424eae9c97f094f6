// Compares what a window shows on the X server with a picture, pixel by pixel.
// Prints how many pixels differ and by how much; exits 0 when none does, 1 when
// some do, 2 when it cannot compare. Usage: window_matches WINDOW_ID PICTURE [SAVE_AS]
// (SAVE_AS: where to write what the window showed, to look at after a failure).
#include <QImage>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: window_matches WINDOW_ID PICTURE [SAVE_AS]\n");
        return 2;
    }
    const QImage expected = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 2;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return 2;
    const int width = geometry->width;
    const int height = geometry->height;
    std::free(geometry);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(width), uint16_t(height), ~0u),
        nullptr);
    // 24- and 32-bit visuals keep a pixel in 4 bytes, blue first: Qt's RGB32.
    if (!image || xcb_get_image_data_length(image) < width * height * 4) {
        std::fprintf(stderr, "cannot read the window's pixels\n");
        return 2;
    }
    QImage shown(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(shown.scanLine(y), xcb_get_image_data(image) + y * width * 4, size_t(width) * 4);
    std::free(image);
    xcb_disconnect(connection);
    if (argc == 4) shown.save(QString::fromLocal8Bit(argv[3]));

    if (shown.size() != expected.size()) {
        std::printf("the window is %d x %d, the picture %d x %d\n", width, height, expected.width(), expected.height());
        return 1;
    }
    int differing = 0;
    int most = 0;
    QRect where;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int by =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            if (by == 0) continue;
            ++differing;
            most = std::max(most, by);
            where |= QRect(x, y, 1, 1);
        }
    if (differing == 0) return 0;
    std::printf("%d pixels differ, by at most %d of 255 a channel, within %d,%d %d x %d\n", differing, most, where.x(),
                where.y(), where.width(), where.height());
    return 1;
}
