#include "core/timerstep.h"

#include "core/wait.h"

namespace voreravu {

TimerStep::TimerStep(int intervalMs, QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    // No step ticks while a step waits for a download or a connection; a
    // tick that falls due meanwhile is dropped, not made up.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!Wait::active())
            tick();
    });
}

TimerStep::TimerStep(int intervalMs, bool oneShot, Handler handler, QObject *parent)
    : TimerStep(intervalMs, parent)
{
    m_oneShot = oneShot;
    m_handler = std::move(handler);
}

void TimerStep::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void TimerStep::setOneShot(bool oneShot)
{
    m_oneShot = oneShot;
}

void TimerStep::setInterval(int intervalMs)
{
    m_timer.setInterval(intervalMs);
}

int TimerStep::interval() const
{
    return m_timer.interval();
}

void TimerStep::enable()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void TimerStep::disable()
{
    m_timer.stop();
}

void TimerStep::start()
{
    m_count = 0;
    enable();
}

bool TimerStep::isEnabled() const
{
    return m_timer.isActive();
}

int TimerStep::count() const
{
    return m_count;
}

void TimerStep::setCount(int count)
{
    m_count = count;
}

void TimerStep::tick()
{
    if (m_oneShot)
        m_timer.stop();
    ++m_count;
    if (m_handler)
        m_handler(m_count);
}

} // namespace voreravu
