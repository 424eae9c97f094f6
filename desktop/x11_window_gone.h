#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

// Ends the game as a close does when another X client destroys the game's
// window (xdotool windowclose, xkill -id ...): a game without its window is of
// no use, and nothing could close it any more. On other platforms it does nothing.
class X11WindowGone : public QAbstractNativeEventFilter {
public:
    explicit X11WindowGone(QWidget* window);
    ~X11WindowGone() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget* m_window;
};
