#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace voreravu {

// A timer step: a timer with a fixed interval and a tick count. Every tick
// raises the count by one and then runs the handler with the new count.
//
// enable() starts the timer only when it is not running: enabling a running
// step neither restarts its interval nor resets its count (QTimer::start
// would restart it). start() sets the count to 0 and enables. A one-shot
// step stops itself on its first tick, before its handler runs.
class TimerStep : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(int count)>;

    explicit TimerStep(int intervalMs, QObject *parent = nullptr);
    TimerStep(int intervalMs, bool oneShot, Handler handler, QObject *parent = nullptr);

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
    QTimer m_timer;
    Handler m_handler;
    int m_count = 0;
    bool m_oneShot = false;
};

} // namespace voreravu
