/*
 * Runs a handler on a precise QTimer; the constructor and setEnabled() both leave starting and
 * stopping to update().
 */
#include "toolkit/controls/timer.h"

#include "toolkit/controls/handler.h"

Timer::Timer(int intervalMs, bool enabled, std::function<void()> onTimer)
    : m_enabled(enabled), m_onTimer(std::move(onTimer))
{
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { runHandler(m_onTimer); });
    update();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

void Timer::update()
{
    // start() on a ticking timer begins the interval anew, so enabling twice delays the tick.
    if (m_enabled && m_timer.interval() > 0 && m_onTimer)
        m_timer.start();
    else
        m_timer.stop();
}
