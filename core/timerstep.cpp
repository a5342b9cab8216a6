#include "core/timerstep.h"

#include "core/wait.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace voreravu {

TimerStep::TimerStep(int intervalMs, QObject *parent)
    : QObject(parent)
    , m_intervalMs(intervalMs)
{
    m_notifier.setParent(this);
    connect(&m_notifier, &QSocketNotifier::activated, this, [this] { expired(); });
}

TimerStep::TimerStep(int intervalMs, bool oneShot, Handler handler, QObject *parent)
    : TimerStep(intervalMs, parent)
{
    m_oneShot = oneShot;
    m_handler = std::move(handler);
}

TimerStep::~TimerStep()
{
    if (m_fd >= 0) {
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }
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
    m_intervalMs = intervalMs;
    if (m_fallback)
        m_fallback->setInterval(intervalMs);
    else if (m_enabled)
        arm();
}

int TimerStep::interval() const
{
    return m_intervalMs;
}

bool TimerStep::openTimer()
{
    if (m_fd >= 0)
        return true;
    if (m_fallback)
        return false;
    m_fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier.setSocket(m_fd);
        m_notifier.setEnabled(true);
        return true;
    }
    m_fallback = std::make_unique<QTimer>(this);
    m_fallback->setTimerType(Qt::PreciseTimer);
    m_fallback->setInterval(m_intervalMs);
    connect(m_fallback.get(), &QTimer::timeout, this, [this] { fallbackExpired(); });
    return false;
}

// Due one interval from now, then every interval. A zero interval falls due
// at once and again at every turn of the event loop, as a QTimer's does.
void TimerStep::arm()
{
    const std::int64_t ns = std::max(m_intervalMs, 0) * std::int64_t(1000000);
    const timespec every{time_t(ns / 1000000000), long(ns % 1000000000)};
    const timespec soonest{0, 1};
    itimerspec schedule{};
    schedule.it_interval = ns > 0 ? every : soonest;
    schedule.it_value = schedule.it_interval;
    ::timerfd_settime(m_fd, 0, &schedule, nullptr);
}

void TimerStep::enable()
{
    if (m_enabled)
        return;
    m_enabled = true;
    if (openTimer())
        arm();
    else
        m_fallback->start();
}

void TimerStep::disable()
{
    if (!m_enabled)
        return;
    m_enabled = false;
    if (m_fallback) {
        m_fallback->stop();
    } else {
        // Disarming also clears expirations not yet read.
        const itimerspec stopped{};
        ::timerfd_settime(m_fd, 0, &stopped, nullptr);
    }
}

void TimerStep::start()
{
    m_count = 0;
    enable();
}

bool TimerStep::isEnabled() const
{
    return m_enabled;
}

int TimerStep::count() const
{
    return m_count;
}

void TimerStep::setCount(int count)
{
    m_count = count;
}

// One tick however many intervals have passed since the last: ticks that
// fell due while the event loop was busy are dropped, not made up. No step
// ticks while a step waits for a download or a connection, and a step whose
// handler turns the event loop (a wait, a dialog) does not tick again inside
// its own tick, as with a QTimer.
void TimerStep::expired()
{
    std::uint64_t expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) != ssize_t(sizeof expirations))
        return; // disarmed or re-armed since the wake: nothing fell due
    if (!m_enabled || m_ticking || Wait::active())
        return;
    const QPointer<TimerStep> alive(this);
    m_ticking = true;
    tick();
    if (alive)
        m_ticking = false;
}

void TimerStep::fallbackExpired()
{
    if (!Wait::active())
        tick();
}

void TimerStep::tick()
{
    if (m_oneShot)
        disable();
    ++m_count;
    if (m_handler)
        m_handler(m_count);
}

} // namespace voreravu
