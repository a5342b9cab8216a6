#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

class QTimer;

namespace voreravu {

// A timer step: a timer with a fixed interval and a tick count. Every tick
// raises the count by one and then runs the handler with the new count.
//
// enable() starts the timer only when it is not running: enabling a running
// step neither restarts its interval nor resets its count (QTimer::start
// would restart it). start() sets the count to 0 and enables. A one-shot
// step stops itself on its first tick, before its handler runs. Changing
// the interval of a running step starts its interval again from then.
//
// The timer is a Linux timerfd on the monotonic clock, armed to the
// nanosecond: a QTimer rounds every wait up to a whole millisecond, so a
// step would fall due up to a millisecond late. The descriptor is opened on
// the first enable and closed with the step; where none can be opened the
// step runs on a QTimer instead.
class TimerStep : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(int count)>;

    explicit TimerStep(int intervalMs, QObject *parent = nullptr);
    TimerStep(int intervalMs, bool oneShot, Handler handler, QObject *parent = nullptr);
    ~TimerStep() override;

    void setHandler(Handler handler);
    void setOneShot(bool oneShot);
    void setInterval(int intervalMs);
    int interval() const;

    void enable();
    void disable();
    void start(); // count back to 0, then enable
    bool isEnabled() const;

    int count() const;
    void setCount(int count);

    // Runs one tick now, as the timer would (tests drive steps with it).
    void tick();

private:
    bool openTimer();
    void arm();
    void expired();
    void fallbackExpired();

    int m_intervalMs = 0;
    bool m_enabled = false;
    int m_fd = -1;                      // the timerfd, once a step has been enabled
    QSocketNotifier m_notifier{QSocketNotifier::Read}; // the timerfd's expirations
    std::unique_ptr<QTimer> m_fallback; // only where no timerfd could be opened
    bool m_ticking = false;             // a tick of the timer is under way
    Handler m_handler;
    int m_count = 0;
    bool m_oneShot = false;
};

} // namespace voreravu
