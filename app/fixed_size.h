#pragma once

#include <QObject>

class QWidget;

// Keeps a window of fixed size at that size in pixels when it moves to a screen
// of another scale (QT_SCREEN_SCALE_FACTORS "1;2"). Qt 6.4 on X11 keeps the
// window's device pixels then: on a screen of twice the scale the window was
// half its size in pixels and showed the top-left quarter of the game, twice
// as large. Nor does it stay maximised where a window manager says it has
// maximised it, whatever its size hints say. Call once the window has been shown.
class FixedSizeOnEveryScreen : public QObject {
public:
    explicit FixedSizeOnEveryScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QWidget* m_window;
};
