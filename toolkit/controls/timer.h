#pragma once

#include <QTimer>
#include <functional>

// A timer with an interval and an on/off switch. One with interval 0 or no
// handler never ticks. Switching it on starts a full interval; switching it
// off stops it at once, also from inside its own handler.
class Timer {
public:
    Timer(int intervalMs, bool enabled, std::function<void()> onTimer);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    int interval() const { return m_timer.interval(); }
    bool isTicking() const { return m_timer.isActive(); }

private:
    void update();

    QTimer m_timer;
    bool m_enabled;
    std::function<void()> m_onTimer;
};
