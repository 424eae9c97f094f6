#pragma once

#include <QImage>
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
    QSize size() const { return m_size; }
    // Reads the next row into `pixels` (size().width() * 3 bytes).
    bool readRow(uchar* pixels);
    // The whole picture, if no row has been read yet.
    QImage readAll();

private:
    struct Reader;
    std::unique_ptr<Reader> m_reader;
    QSize m_size;
    int m_next = 0;
};
