/*
 * Decodes plain RGB PNG data into 3-byte rows with libpng. A constructor has the Reader check the
 * signature and header, and only a picture that needs no conversion gives m_size a value, which is
 * what marks the object as valid. readRow() then counts the rows in m_next, and readAll() repeats
 * it down to the end of the file. The PNG bytes are not copied, so they must stay in place while
 * rows are read.
 */
#include "toolkit/core/opaque_png.h"

#include <QResource>
#include <cstring>
#include <png.h>

namespace {

// A read position in bytes owned elsewhere. `at` never passes `size`, so `size - at` cannot wrap
// around.
struct Bytes {
    const uchar* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

void readBytes(png_structp png, png_bytep out, size_t length)
{
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    // png_error() does not return: it ends in onError(), which jumps out, so the copy below never
    // runs past the data.
    if (length > bytes->size - bytes->at) png_error(png, "the picture ends early");
    std::memcpy(out, bytes->data + bytes->at, length);
    bytes->at += length;
}

// libpng reports errors by a long jump back to the setjmp() of the function
// it was called from: these two keep no C++ object alive across it.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// Each of these wrappers calls setjmp() anew, because a jump into a function that has already
// returned is undefined.
bool readHeader(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    return true;
}

bool readOneRow(png_structp png, png_bytep row)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

bool readEnd(png_structp png)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

struct OpaquePngRows::Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Bytes bytes;

    Reader() : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning))
    {
        if (png) info = png_create_info_struct(png);
    }
    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    // libpng holds the address of `bytes` inside this object, so a copy would still read through
    // the original.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool start(const uchar* data, size_t size)
    {
        // The size is tested before the signature, which takes 8 bytes to compare.
        if (!png || !info || !data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
        // `at` starts at 0 although the signature was just compared: png_read_info() expects to
        // read it itself.
        bytes = Bytes{data, size};
        png_set_read_fn(png, &bytes, readBytes);
#ifdef PNG_IGNORE_ADLER32  // only where libpng is built to allow it (not Debian 13's)
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        return readHeader(png, info) && plainRgb();
    }

    // Only what needs no conversion at all: anything else (transparency, a
    // palette, 16 bits, interlacing, colour space chunks) goes to Qt's reader.
    bool plainRgb() const
    {
        // Keeps a decoded picture to 8192 * 8192 * 3 bytes, about 201 MB.
        constexpr png_uint_32 kLargest = 8192;
        return png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB &&
               png_get_interlace_type(png, info) == PNG_INTERLACE_NONE && png_get_image_width(png, info) <= kLargest &&
               png_get_image_height(png, info) <= kLargest &&
               !png_get_valid(png, info,
                              PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_sRGB | PNG_INFO_iCCP |
                                  PNG_INFO_sBIT);
    }
};

OpaquePngRows::OpaquePngRows(const uchar* data, size_t size) : m_reader(std::make_unique<Reader>())
{
    // On failure m_size stays the default QSize, which is empty, so isValid() is false.
    if (!m_reader->start(data, size)) return;
    m_size = QSize(int(png_get_image_width(m_reader->png, m_reader->info)),
                   int(png_get_image_height(m_reader->png, m_reader->info)));
}

OpaquePngRows::OpaquePngRows(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        *this = OpaquePngRows(resource.data(), size_t(resource.size()));
}

// Moving hands over the pointer while the Reader stays where it is, so the address libpng holds
// remains good.
OpaquePngRows::OpaquePngRows(OpaquePngRows&&) noexcept = default;
OpaquePngRows& OpaquePngRows::operator=(OpaquePngRows&&) noexcept = default;
OpaquePngRows::~OpaquePngRows() = default;

bool OpaquePngRows::readRow(uchar* pixels)
{
    // The height is tested first: an object that never opened a picture has height -1 and perhaps
    // no reader, and must not reach readOneRow().
    if (m_next >= m_size.height() || !readOneRow(m_reader->png, pixels)) {
        m_size = QSize();  // nothing more to read
        return false;
    }
    ++m_next;
    return true;
}

QImage OpaquePngRows::readAll()
{
    // After a readRow() the remaining rows would land too high in the image.
    if (!isValid() || m_next != 0) return {};
    QImage image(m_size, QImage::Format_RGB888);
    if (image.isNull()) return {};
    // Rows go through scanLine() because QImage pads them to 4 bytes: 5 pixels are 15 bytes in a
    // line of 16.
    for (int y = 0; y < image.height(); ++y)
        if (!readRow(image.scanLine(y))) return {};
    if (!readEnd(m_reader->png)) return {};  // a whole file, not one cut short
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    if (png_get_pHYs(m_reader->png, m_reader->info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER) {
        image.setDotsPerMeterX(int(x));  // as Qt's reader sets them
        image.setDotsPerMeterY(int(y));
    }
    return image;
}

QImage readOpaquePng(const QString& path) { return OpaquePngRows(path).readAll(); }

QImage readOpaquePng(const uchar* data, size_t size) { return OpaquePngRows(data, size).readAll(); }
