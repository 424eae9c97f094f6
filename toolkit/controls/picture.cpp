/*
 * Paints a picture from one of three sources: an image handed over, a stored file, or a canvas
 * that starts white. picture(), canvas() and ordinary painting go through keepDensity(), which
 * makes m_picture when it is missing or its ratio no longer fits, then replays the kept drawings.
 * Big files can bypass this: paintFromFile() streams rows to the screen and leaves m_picture null.
 * setPicture() is the common reset, so the file setters call it before filling in their own
 * fields.
 */
#include "toolkit/controls/picture.h"

#include "toolkit/access/accessible_objects.h"
#include "toolkit/core/asset_log.h"
#include "toolkit/core/opaque_png.h"

#include <QHideEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

Picture::Picture(QWidget* parent) : Control(parent) {}

void Picture::setPicture(const QImage& picture)
{
    // Dropping a future from std::async waits for its thread, so this blocks until a reading still
    // under way has ended.
    m_reading = {};
    m_fileName.clear();
    m_blankCanvas = false;
    m_unreadableTold = false;
    m_drawings.clear();
    m_picture = picture;
    update();
}

void Picture::setPictureFile(const QString& fileName)
{
    setPicture(QImage());
    m_fileName = fileName;
    m_surroundings.reset();
}

void Picture::setPictureFile(const QString& fileName, const Surroundings& surroundings)
{
    setPictureFile(fileName);
    m_surroundings = surroundings;
}

void Picture::readSoon()
{
    if (m_fileName.isEmpty() || m_reading.valid() || readsForEachPaint()) return;
    m_readingRatio = devicePixelRatioF();
    m_reading =
        std::async(std::launch::async, [fileName = m_fileName, ratio = m_readingRatio, surroundings = m_surroundings] {
            return readPicture(fileName, ratio, surroundings);
        });
}

void Picture::keepDensity() const
{
    const qreal ratio = devicePixelRatioF();
    const bool stale = m_picture.isNull() || !qFuzzyCompare(m_picture.devicePixelRatio(), ratio);
    // A ready-made picture has neither a file nor a canvas to be made from again, so it stays at
    // its own ratio.
    if (!stale || (m_fileName.isEmpty() && !m_blankCanvas)) return;
    if (!m_fileName.isEmpty()) {
        // An early reading counts only if it was made for the present ratio; get() waits for it to
        // finish. Otherwise the file is read here.
        const bool ready = m_reading.valid() && qFuzzyCompare(m_readingRatio, ratio);
        m_picture = ready ? m_reading.get() : readPicture(m_fileName, ratio, m_surroundings);
        m_reading = {};
        if (m_picture.isNull() && !m_unreadableTold) {
            m_unreadableTold = true;  // it is tried again at each paint
            qCWarning(lcAssets).noquote() << "cannot read the picture" << storedFile(m_fileName, storedScale(ratio));
        }
    } else {
        // Rounded up so that a fractional ratio still covers the last logical pixel: 101 wide at
        // 1.25 is 126.25, hence 127.
        m_picture = QImage(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)), QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::white);
    }
    for (const auto& drawing : m_drawings) drawing(m_picture);
}

const QImage& Picture::picture() const
{
    keepDensity();
    return m_picture;
}

QImage& Picture::canvas()
{
    keepDensity();
    if (m_picture.isNull()) {
        m_blankCanvas = true;
        keepDensity();
        update();
    }
    return m_picture;
}

void Picture::drawOnCanvas(std::function<void(QImage&)> drawing)
{
    // Drawn before it is stored: canvas() may build a new canvas and replay m_drawings, which
    // would then draw this one twice.
    drawing(canvas());
    m_drawings.push_back(std::move(drawing));
    canvasChanged();
}

void Picture::paintEvent(QPaintEvent* event)
{
    if (readsForEachPaint() && m_picture.isNull() && paintFromFile(event->rect())) return;
    keepDensity();
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

bool Picture::readsForEachPaint() const
{
    const qreal ratio = devicePixelRatioF();
    return m_readForEachPaint && !m_fileName.isEmpty() && qFuzzyCompare(ratio, qreal(storedScale(ratio)));
}

bool Picture::paintFromFile(const QRect& area)
{
    const int scale = storedScale(devicePixelRatioF());
    OpaquePngRows rows(storedFile(m_fileName, scale));
    if (!rows.isValid()) return false;
    // In device pixels from here on; the painter's rectangles are logical.
    const auto logical = [scale](const QRect& r) {
        return QRectF(qreal(r.x()) / scale, qreal(r.y()) / scale, qreal(r.width()) / scale, qreal(r.height()) / scale);
    };
    // The stored rows, and where they stand in the whole picture.
    const QRect part(m_surroundings ? m_surroundings->at * scale : QPoint(), rows.size());
    const QRect whole(QPoint(), m_surroundings ? m_surroundings->whole * scale : rows.size());
    const QRect wanted = QRect(area.topLeft() * scale, area.size() * scale) & whole;
    QPainter painter(this);
    if (m_surroundings)
        for (const QRect& plain : QRegion(wanted).subtracted(part))
            painter.fillRect(logical(plain), m_surroundings->colour);
    // bottom() is the last row inside, so adding 1 gives an exclusive end. With the part at row 0
    // and an end of 100, bands start at 0, 48 and 96.
    const int end = std::min(wanted.bottom(), part.bottom()) + 1;  // below the last stored row needed
    if (end <= part.top()) return true;                            // only the plain surroundings
    constexpr int kBand = 48;  // rows: a whole number of logical rows at every stored density
    QImage band(part.width(), kBand, QImage::Format_RGB888);
    for (int top = part.top(); top < end; top += kBand) {
        const int count = std::min(kBand, part.bottom() + 1 - top);
        for (int row = 0; row < count; ++row)
            if (!rows.readRow(band.scanLine(row))) return false;
        const QRect stored(part.left(), top, part.width(), count);
        // readRow() takes no row number, so bands above the wanted area are read to get past them,
        // but not painted.
        if (stored.bottom() >= wanted.top())
            painter.drawImage(logical(stored), band, QRectF(0, 0, stored.width(), count));
    }
    return true;
}

// The start picture, as big as the window, is hidden from the character choice
// to the end screen, the board's picture from then on. Not when the window is
// minimised (a hide the desktop sends): its pictures are shown again as they were.
void Picture::hideEvent(QHideEvent* event)
{
    Control::hideEvent(event);
    // Only a picture with a file is dropped, as it can be read again; keepDensity() then replays
    // m_drawings on it.
    if (!event->spontaneous() && !m_fileName.isEmpty()) m_picture = QImage();
}

QAccessibleInterface* Picture::makeAccessible() { return new ControlAccessible(this, QAccessible::Graphic); }
