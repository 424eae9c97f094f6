// Pictures for the real-compositor tests, as binary PPM files: takes them from
// the X display the compositor shows on, and finds, compares and cuts them.
//   screen grab OUT [X Y WIDTH HEIGHT [WINDOW_ID]]  a rectangle of a window (the whole root window by default)
//   screen find PICTURE REF...                      where a REF stands exactly in PICTURE: "X Y INDEX", or exit 1
//   screen crop PICTURE X Y WIDTH HEIGHT OUT        writes that rectangle of PICTURE to OUT
//   screen differ A B [X0 Y0 X1 Y1]                 the rectangle around the pixels that differ: "X0 Y0 X1 Y1 COUNT",
//                                                   or "none" (leaving out the rectangle X0,Y0-X1,Y1 if given)
//   screen count PICTURE REF X Y                    how many pixels of REF differ from PICTURE at X,Y
//   screen pixel PICTURE X Y                        "R G B" of one pixel
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* row(int y) const { return rgb.data() + size_t(y) * width * 3; }
};

[[noreturn]] void die(const std::string& message)
{
    std::fprintf(stderr, "screen: %s\n", message.c_str());
    std::exit(2);
}

Picture load(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maxval;
    in.get();
    if (!in || magic != "P6" || maxval != 255) die(std::string(path) + ": not a binary PPM");
    picture.rgb.resize(size_t(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    if (!in) die(std::string(path) + ": cut short");
    return picture;
}

void save(const char* path, const Picture& picture)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    if (!out) die(std::string("cannot write ") + path);
}

int grab(int argc, char** argv)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) die("cannot open the display");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    const int x = argc > 3 ? std::atoi(argv[3]) : 0;
    const int y = argc > 4 ? std::atoi(argv[4]) : 0;
    Picture picture;
    picture.width = argc > 5 ? std::atoi(argv[5]) : screen->width_in_pixels;
    picture.height = argc > 6 ? std::atoi(argv[6]) : screen->height_in_pixels;
    const auto window = argc > 7 ? xcb_window_t(std::strtoul(argv[7], nullptr, 0)) : screen->root;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y),
                                          uint16_t(picture.width), uint16_t(picture.height), ~0u),
                            nullptr);
    const size_t pixels = size_t(picture.width) * picture.height;
    // 24- and 32-bit visuals keep a pixel in 4 bytes, blue first.
    if (!image || size_t(xcb_get_image_data_length(image)) < pixels * 4) die("cannot read the window");
    const uint8_t* bgrx = xcb_get_image_data(image);
    picture.rgb.resize(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        picture.rgb[3 * i] = bgrx[4 * i + 2];
        picture.rgb[3 * i + 1] = bgrx[4 * i + 1];
        picture.rgb[3 * i + 2] = bgrx[4 * i];
    }
    std::free(image);
    xcb_disconnect(connection);
    save(argv[2], picture);
    return 0;
}

bool standsAt(const Picture& picture, const Picture& ref, int x, int y)
{
    for (int j = 0; j < ref.height; ++j)
        if (std::memcmp(picture.row(y + j) + x * 3, ref.row(j), size_t(ref.width) * 3) != 0) return false;
    return true;
}

int find(int argc, char** argv)
{
    const Picture picture = load(argv[2]);
    for (int index = 0; index + 3 < argc; ++index) {
        const Picture ref = load(argv[index + 3]);
        if (ref.width > picture.width || ref.height > picture.height) continue;
        // Searches for the row with the most colours, so that few places match it by chance.
        int anchor = 0;
        size_t most = 0;
        for (int y = 0; y < ref.height; ++y) {
            std::set<uint32_t> colours;
            for (int x = 0; x < ref.width; ++x) {
                const uint8_t* p = ref.row(y) + x * 3;
                colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
            if (colours.size() > most) most = colours.size(), anchor = y;
        }
        const size_t rowBytes = size_t(ref.width) * 3;
        for (int y = anchor; y + ref.height - anchor <= picture.height; ++y) {
            const uint8_t* row = picture.row(y);
            for (int x = 0; x + ref.width <= picture.width; ++x) {
                if (std::memcmp(row + x * 3, ref.row(anchor), rowBytes) == 0 && standsAt(picture, ref, x, y - anchor)) {
                    std::printf("%d %d %d\n", x, y - anchor, index);
                    return 0;
                }
            }
        }
    }
    return 1;
}

int crop(char** argv)
{
    const Picture picture = load(argv[2]);
    Picture out;
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    out.width = std::atoi(argv[5]);
    out.height = std::atoi(argv[6]);
    if (x < 0 || y < 0 || x + out.width > picture.width || y + out.height > picture.height) die("outside the picture");
    for (int j = 0; j < out.height; ++j)
        out.rgb.insert(out.rgb.end(), picture.row(y + j) + x * 3, picture.row(y + j) + (x + out.width) * 3);
    save(argv[7], out);
    return 0;
}

int differ(int argc, char** argv)
{
    const Picture a = load(argv[2]), b = load(argv[3]);
    if (a.width != b.width || a.height != b.height) die("the pictures differ in size");
    int skip[4] = {0, 0, -1, -1};
    if (argc == 8)
        for (int i = 0; i < 4; ++i) skip[i] = std::atoi(argv[4 + i]);
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    long count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(x >= skip[0] && x <= skip[2] && y >= skip[1] && y <= skip[3]) &&
                std::memcmp(a.row(y) + x * 3, b.row(y) + x * 3, 3) != 0) {
                ++count;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (count == 0)
        std::printf("none\n");
    else
        std::printf("%d %d %d %d %ld\n", x0, y0, x1, y1, count);
    return 0;
}

int count(char** argv)
{
    const Picture picture = load(argv[2]), ref = load(argv[3]);
    const int x = std::atoi(argv[4]), y = std::atoi(argv[5]);
    long n = 0;
    for (int j = 0; j < ref.height; ++j)
        for (int i = 0; i < ref.width; ++i)
            if (x + i < 0 || y + j < 0 || x + i >= picture.width || y + j >= picture.height ||
                std::memcmp(picture.row(y + j) + (x + i) * 3, ref.row(j) + i * 3, 3) != 0)
                ++n;
    std::printf("%ld\n", n);
    return 0;
}

int pixel(char** argv)
{
    const Picture picture = load(argv[2]);
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) die("outside the picture");
    const uint8_t* p = picture.row(y) + x * 3;
    std::printf("%d %d %d\n", p[0], p[1], p[2]);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "grab" && (argc == 3 || argc == 7 || argc == 8)) return grab(argc, argv);
    if (command == "find" && argc >= 4) return find(argc, argv);
    if (command == "crop" && argc == 8) return crop(argv);
    if (command == "differ" && (argc == 4 || argc == 8)) return differ(argc, argv);
    if (command == "count" && argc == 6) return count(argv);
    if (command == "pixel" && argc == 5) return pixel(argv);
    std::fprintf(stderr, "usage: see the head of screen.cpp\n");
    return 2;
}
