/*
 * Gives window tests encoded images, clicks, and a simulated clock over TimerStep objects.
 * StepClock finds the TimerSteps under roots it holds through QPointer, so a deleted root is
 * skipped. It keeps a due time for each enabled step, and advance ticks the steps in due order
 * without real waiting. A due time survives refreshes and is dropped when its step is disabled.
 * settle runs the clock in 10 ms steps until no step is enabled or its limit passes.
 */
#include "tests/support/windowtest.h"

#include "core/timerstep.h"

#include <QBuffer>

namespace voreravu::test {

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray png(const QSize &size, const QColor &color)
{
    // RGB32 has no alpha channel, so the image is an opaque fill of the colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return png(image);
}

void click(QWidget *widget)
{
    // The click lands 3 pixels in from the top left corner.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
}

StepClock::StepClock(QList<QObject *> roots)
{
    for (QObject *root : roots)
        m_roots.append(root);
    refresh();
}

QList<TimerStep *> StepClock::steps() const
{
    QList<TimerStep *> found;
    for (const QPointer<QObject> &root : m_roots) {
        if (root)
            found += root->findChildren<TimerStep *>();
    }
    return found;
}

void StepClock::refresh()
{
    const QList<TimerStep *> all = steps();
    QHash<TimerStep *, qint64> due;
    for (TimerStep *step : all) {
        if (!step->isEnabled())
            continue;
        // A step keeps its earlier due time, while a newly enabled one is due one interval from
        // now: at time 100 with interval 50, it is due at 150.
        due.insert(step, m_due.value(step, m_now + step->interval()));
    }
    m_due = due;
}

void StepClock::advance(int milliseconds)
{
    const qint64 until = m_now + milliseconds;
    for (;;) {
        refresh();
        TimerStep *next = nullptr;
        qint64 nextDue = 0;
        for (auto it = m_due.cbegin(); it != m_due.cend(); ++it) {
            // Picks the earliest step due by the limit; when two are due at the same time, the one
            // the hash yields first goes first.
            if (it.value() <= until && (!next || it.value() < nextDue)) {
                next = it.key();
                nextDue = it.value();
            }
        }
        if (!next)
            break;
        // The clock jumps to the step's due time before the tick, so code run by the tick sees its
        // own moment.
        m_now = nextDue;
        next->tick();
        // A step that runs on ticks again one interval later, by the
        // interval it has now (a timer restarts when its interval changes).
        if (next->isEnabled())
            m_due.insert(next, m_now + next->interval());
        else
            m_due.remove(next);
    }
    // The clock ends exactly at the limit, even when nothing was due.
    m_now = until;
    refresh();
}

bool StepClock::settle(int limitMilliseconds)
{
    const qint64 until = m_now + limitMilliseconds;
    while (m_now < until) {
        refresh();
        if (m_due.isEmpty())
            return true;
        // A limit of 1000 allows at most 100 advances of 10 ms.
        advance(10);
    }
    refresh();
    return m_due.isEmpty();
}

QStringList StepClock::running() const
{
    QStringList names;
    for (TimerStep *step : steps()) {
        if (step->isEnabled())
            names << (step->objectName().isEmpty() ? QStringLiteral("(unnamed)") : step->objectName());
    }
    return names;
}

} // namespace voreravu::test
