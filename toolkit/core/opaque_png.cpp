#include "toolkit/core/opaque_png.h"

#include <QResource>
#include <cstring>
#include <png.h>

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

// The "trIM" chunk of a picture stored trimmed (opaque_png.h), as it was read.
struct Trim {
    bool present = false;
    bool wellFormed = false;
    png_uint_32 width = 0, height = 0, x = 0, y = 0;
    png_byte red = 0, green = 0, blue = 0;
};

// libpng's call for each chunk it does not know; 0 leaves it to libpng, which
// skips it.
int onUnknownChunk(png_structp png, png_unknown_chunkp chunk)
{
    if (std::memcmp(chunk->name, "trIM", 4) != 0) return 0;
    auto* trim = static_cast<Trim*>(png_get_user_chunk_ptr(png));
    trim->present = true;
    if (chunk->size != 19) return 1;
    const png_byte* data = chunk->data;
    trim->width = png_get_uint_32(data);
    trim->height = png_get_uint_32(data + 4);
    trim->x = png_get_uint_32(data + 8);
    trim->y = png_get_uint_32(data + 12);
    trim->red = data[16];
    trim->green = data[17];
    trim->blue = data[18];
    trim->wellFormed = true;
    return 1;
}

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
    Trim trim;

    Reader() : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning))
    {
        if (png) info = png_create_info_struct(png);
    }
    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool start(const uchar* data, size_t size)
    {
        if (!png || !info || !data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
        bytes = Bytes{data, size};
        png_set_read_fn(png, &bytes, readBytes);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_read_user_chunk_fn(png, &trim, onUnknownChunk);
        return readHeader(png, info) && plainRgb() && (!trim.present || trimFits());
    }

    // Only what needs no conversion at all: anything else (transparency, a
    // palette, 16 bits, interlacing, colour space chunks) goes to Qt's reader.
    bool plainRgb() const
    {
        constexpr png_uint_32 kLargest = 8192;
        return png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB &&
               png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
               png_get_image_width(png, info) <= kLargest && png_get_image_height(png, info) <= kLargest &&
               !png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_sRGB |
                                             PNG_INFO_iCCP | PNG_INFO_sBIT);
    }

    // Whether the stored rows lie inside the whole picture the chunk gives.
    bool trimFits() const
    {
        constexpr png_uint_32 kLargest = 8192;
        return trim.wellFormed && trim.width <= kLargest && trim.height <= kLargest && trim.x < trim.width &&
               trim.y < trim.height && png_get_image_width(png, info) <= trim.width - trim.x &&
               png_get_image_height(png, info) <= trim.height - trim.y;
    }
};

OpaquePngRows::OpaquePngRows(const uchar* data, size_t size) : m_reader(std::make_unique<Reader>())
{
    if (!m_reader->start(data, size)) return;
    const QSize stored(int(png_get_image_width(m_reader->png, m_reader->info)),
                       int(png_get_image_height(m_reader->png, m_reader->info)));
    const Trim& trim = m_reader->trim;
    if (trim.present) {
        m_size = QSize(int(trim.width), int(trim.height));
        m_part = QRect(QPoint(int(trim.x), int(trim.y)), stored);
        m_background = QColor(trim.red, trim.green, trim.blue);
    } else {
        m_size = stored;
        m_part = QRect(QPoint(), stored);
    }
}

OpaquePngRows::OpaquePngRows(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        *this = OpaquePngRows(resource.data(), size_t(resource.size()));
}

OpaquePngRows::OpaquePngRows(OpaquePngRows&&) noexcept = default;
OpaquePngRows& OpaquePngRows::operator=(OpaquePngRows&&) noexcept = default;
OpaquePngRows::~OpaquePngRows() = default;

bool OpaquePngRows::readRow(uchar* pixels)
{
    if (m_next >= m_part.height() || !readOneRow(m_reader->png, pixels)) {
        m_size = QSize();  // nothing more to read
        m_part = QRect();
        return false;
    }
    ++m_next;
    return true;
}

QImage OpaquePngRows::readAll()
{
    if (!isValid() || m_next != 0) return {};
    QImage image(m_size, QImage::Format_RGB888);
    if (image.isNull()) return {};
    if (m_part.size() != m_size) image.fill(m_background);
    const QRect part = m_part;
    for (int y = part.top(); y <= part.bottom(); ++y)
        if (!readRow(image.scanLine(y) + part.left() * 3)) return {};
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
