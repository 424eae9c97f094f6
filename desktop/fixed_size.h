#pragma once

#include <QObject>

class QWidget;

// Keeps a window of fixed size at that size in pixels.
// - When it moves to a screen of another scale (QT_SCREEN_SCALE_FACTORS "1;2"):
//   Qt 6.4 on X11 keeps the window's device pixels then, so on a screen of twice
//   the scale the window was half its size in pixels and showed the top-left
//   quarter of the game, twice as large.
// - When a window manager maximises it whatever its size hints say: where the
//   manager says so, the window leaves that state; where it enlarges the window
//   without saying so (weston's X11 window manager, on a double click on the
//   title), the window asks it on X11 to drop any maximised state, which gives
//   the window its size back, once per unwanted size.
// Call once the window has been shown.
class FixedSizeOnEveryScreen : public QObject {
public:
    explicit FixedSizeOnEveryScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QWidget* m_window;
    bool m_askedToRestore = false;
};
