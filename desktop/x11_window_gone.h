#pragma once

#include <QAbstractNativeEventFilter>

// Closes a window of the game, as its close button would, when another X
// client takes it off the screen:
// - any window destroyed from outside (xdotool windowclose, xkill -id ...):
//   the game window's close ends the game, which without its window is of no
//   use and could not be closed any more;
// - a dialog (a window with a parent, such as a message box) unmapped from
//   outside and not minimised (xdotool windowunmap): its owner waits for it,
//   and nothing could map it again.
// On other platforms it does nothing.
class X11WindowGone : public QAbstractNativeEventFilter {
public:
    X11WindowGone();
    ~X11WindowGone() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
