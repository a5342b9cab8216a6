#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

// Prints the monotonic clock (ns) once the watched window has finished its
// first paint, then quits: the moment the window is on screen with its
// content drawn. The reading is taken by a queued call posted from the first
// paint event, so it runs after that paint and its flush. The processor time
// the process has used by then (ns) follows on the same line: on a busy
// machine it shows the work done, whatever the waits for a processor.
//
// Given a readiness check, the reading waits as well for the program to be
// ready for a click: the queued call looks at the check and, while it is
// false, queues itself again behind whatever the first paint set going.
class ShownProbe : public QObject
{
public:
    explicit ShownProbe(std::function<bool()> ready = {}, QObject *parent = nullptr)
        : QObject(parent)
        , m_ready(std::move(ready))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            queueReading();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void queueReading()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_ready && !m_ready()) {
                    queueReading();
                    return;
                }
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                timespec used{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
                std::printf("%lld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                            static_cast<long long>(used.tv_sec) * 1000000000LL + used.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }

    std::function<bool()> m_ready;
    bool m_done = false;
};
