#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

// Reads an embedded 8-bit RGB PNG without transparency (the game's big
// pictures: the start screen, the board) as 3-byte pixels (Format_RGB888):
// the same colours as Qt's reader gives, in three quarters of the memory and
// about two thirds of the time, since no fourth byte is added to each pixel.
// The stored checksums are not checked: the pictures are part of the program.
// A null image when `path` is anything else or cannot be read: the caller
// then uses Qt's reader.
QImage readOpaquePng(const QString& path);
// The same for a PNG file's bytes.
QImage readOpaquePng(const uchar* data, size_t size);

// A picture with wide plain surroundings (the start screen's figure on black)
// may be stored trimmed: only the rectangle that is not plain, and a private
// "trIM" chunk before the pixels that gives the whole picture's width and
// height, where the stored rectangle stands in it and the colour of the rest
// (four 32-bit big-endian numbers, then red, green and blue bytes). The
// readers above give the whole picture; reading it costs only the stored part.

// The same pictures read a row at a time from the top, for a caller that
// needs only the upper rows, or no more than a few rows at once.
class OpaquePngRows {
public:
    explicit OpaquePngRows(const QString& path);
    OpaquePngRows(const uchar* data, size_t size);
    OpaquePngRows(OpaquePngRows&&) noexcept;
    OpaquePngRows& operator=(OpaquePngRows&&) noexcept;
    ~OpaquePngRows();

    // False for anything but such a picture, and after a row could not be read.
    bool isValid() const { return !m_size.isEmpty(); }
    // The whole picture's size.
    QSize size() const { return m_size; }
    // Where the stored rows stand in it: all of it unless it is stored trimmed.
    QRect part() const { return m_part; }
    // The colour of the picture outside part().
    QColor background() const { return m_background; }
    // Reads the next stored row into `pixels` (part().width() * 3 bytes).
    bool readRow(uchar* pixels);
    // The whole picture, if no row has been read yet.
    QImage readAll();

private:
    struct Reader;
    std::unique_ptr<Reader> m_reader;
    QSize m_size;
    QRect m_part;
    QColor m_background;
    int m_next = 0;
};
