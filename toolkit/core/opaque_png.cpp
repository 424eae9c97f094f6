#include "toolkit/core/opaque_png.h"

#include <QResource>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

struct Bytes {
    const uchar* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

void readBytes(png_structp png, png_bytep out, size_t length)
{
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    if (length > bytes->size - bytes->at) png_error(png, "the picture ends early");
    std::memcpy(out, bytes->data + bytes->at, length);
    bytes->at += length;
}

// libpng reports errors by a long jump back to the setjmp() of the function
// it was called from: these two keep no C++ object alive across it.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

bool readHeader(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    return true;
}

bool readRows(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

class Reader {
public:
    Reader() : m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning))
    {
        if (m_png) m_info = png_create_info_struct(m_png);
    }
    ~Reader() { png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    QImage read(Bytes& bytes)
    {
        if (!m_png || !m_info) return {};
        png_set_read_fn(m_png, &bytes, readBytes);
        png_set_option(m_png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_set_crc_action(m_png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        if (!readHeader(m_png, m_info) || !plainRgb()) return {};
        QImage image(int(png_get_image_width(m_png, m_info)), int(png_get_image_height(m_png, m_info)),
                     QImage::Format_RGB888);
        if (image.isNull()) return {};
        std::vector<png_bytep> rows(size_t(image.height()));
        for (int y = 0; y < image.height(); ++y) rows[size_t(y)] = image.scanLine(y);
        if (!readRows(m_png, rows.data())) return {};
        png_uint_32 x = 0, y = 0;
        int unit = 0;
        if (png_get_pHYs(m_png, m_info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER) {
            image.setDotsPerMeterX(int(x));  // as Qt's reader sets them
            image.setDotsPerMeterY(int(y));
        }
        return image;
    }

private:
    // Only what needs no conversion at all: anything else (transparency, a
    // palette, 16 bits, interlacing, colour space chunks) goes to Qt's reader.
    bool plainRgb() const
    {
        constexpr png_uint_32 kLargest = 8192;
        return png_get_bit_depth(m_png, m_info) == 8 && png_get_color_type(m_png, m_info) == PNG_COLOR_TYPE_RGB &&
               png_get_interlace_type(m_png, m_info) == PNG_INTERLACE_NONE &&
               png_get_image_width(m_png, m_info) <= kLargest && png_get_image_height(m_png, m_info) <= kLargest &&
               !png_get_valid(m_png, m_info, PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_sRGB |
                                                 PNG_INFO_iCCP | PNG_INFO_sBIT);
    }

    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

}  // namespace

QImage readOpaquePng(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
    return readOpaquePng(resource.data(), size_t(resource.size()));
}

QImage readOpaquePng(const uchar* data, size_t size)
{
    Bytes bytes{data, size};
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return {};
    Reader reader;
    return reader.read(bytes);
}
