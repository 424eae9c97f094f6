#pragma once

#include <QImage>
#include <QString>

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
