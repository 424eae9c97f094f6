// Prints the colour of one pixel of a window as "R G B" (0..255 each), so the
// X tests can wait for a screen to appear. Usage: pixel WINDOW_ID X Y
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pixel WINDOW_ID X Y\n");
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const auto x = int16_t(std::atoi(argv[2]));
    const auto y = int16_t(std::atoi(argv[3]));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u), nullptr);
    int result = 1;
    // 24- and 32-bit visuals keep a pixel in 4 bytes, blue first.
    if (image && xcb_get_image_data_length(image) >= 4) {
        const uint8_t* bgr = xcb_get_image_data(image);
        std::printf("%d %d %d\n", bgr[2], bgr[1], bgr[0]);
        result = 0;
    }
    std::free(image);
    xcb_disconnect(connection);
    return result;
}
