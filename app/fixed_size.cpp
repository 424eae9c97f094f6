/*
 * Puts a window of fixed size back to that size after a change of screen, and takes it out of the
 * maximised or full-screen state.
 */
#include "fixed_size.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

FixedSizeOnEveryScreen::FixedSizeOnEveryScreen(QWidget* window) : QObject(window), m_window(window)
{
    if (QWindow* handle = window->windowHandle())
        // Queued: Qt hands the window its new size in pixels only after it has told of the new screen.
        connect(handle, &QWindow::screenChanged, this, [this] { QTimer::singleShot(0, this, [this] { restore(); }); });
    window->installEventFilter(this);
}

bool FixedSizeOnEveryScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Clearing the state raises this event again, but neither flag is set then, so it ends there.
    if (watched == m_window && event->type() == QEvent::WindowStateChange &&
        (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] { m_window->setWindowState(m_window->windowState() &
                                                                       ~(Qt::WindowMaximized | Qt::WindowFullScreen)); });
    return false;
}

void FixedSizeOnEveryScreen::restore()
{
    // Equal minimum and maximum mark a fixed size; a window with a range between them is left
    // alone.
    const QSize fixed = m_window->minimumSize();
    if (fixed == m_window->maximumSize() && m_window->size() != fixed) m_window->resize(fixed);
}
