#include "minigames/stepscript.h"

#include "core/timerstep.h"

namespace voreravu {

StepScript::StepScript(TimerStep *step, Action first)
    : m_step(step)
    , m_interval(step->interval())
    , m_first(std::move(first))
{
    // The step keeps running between its actions; it stops itself after the
    // last one.
    m_step->setOneShot(false);
    m_step->setHandler([this](int count) { tick(count); });
}

void StepScript::then(int pauseMs, Action action)
{
    m_queue.push_back({pauseMs, std::move(action)});
}

void StepScript::stop()
{
    m_queue.clear();
    m_step->disable();
    m_step->setInterval(m_interval);
}

void StepScript::tick(int count)
{
    // An action that pauses in place (a failed download's message) turns the
    // event loop, where this step's timer may fire again: that tick waits for
    // the next one.
    if (m_busy)
        return;
    m_busy = true;
    if (count == 1) {
        // A new start: nothing left from a script that was cut short.
        m_queue.clear();
        m_first();
    } else if (!m_queue.empty()) {
        const Action action = std::move(m_queue.front().action);
        m_queue.pop_front();
        action();
    }
    while (!m_queue.empty() && m_queue.front().pauseMs <= 0) {
        const Action action = std::move(m_queue.front().action);
        m_queue.pop_front();
        action();
    }
    m_busy = false;
    if (m_queue.empty()) {
        stop();
        return;
    }
    // Changing the interval restarts the running timer: the next action
    // comes its pause after this one.
    m_step->setInterval(m_queue.front().pauseMs);
}

} // namespace voreravu
