#pragma once

#include <deque>
#include <functional>

namespace voreravu {

class TimerStep;

// The pauses within a timer step's work. Where a step shows one thing,
// pauses, then shows the next, it plays its actions on its own timer instead
// of waiting in place: the first action runs when the step fires after its
// interval, each next one after the pause it was queued with, and the step
// stops after the last one (its interval back as it was). The event loop
// turns during the pauses as during Delay, so keys and the other steps are
// handled meanwhile; the state tag is what guards against them. A test's
// virtual clock steps through the pauses like any other tick.
class StepScript
{
public:
    using Action = std::function<void()>;

    // Plays on the step from now on: each start() of the step runs first,
    // then whatever it queued.
    StepScript(TimerStep *step, Action first);

    // Queues an action the given pause after the one queued before it (the
    // running action when nothing is queued yet). A pause of 0 runs it on the
    // same tick.
    void then(int pauseMs, Action action);
    // Drops what is still queued and stops the step.
    void stop();

private:
    struct Queued {
        int pauseMs;
        Action action;
    };
    void tick(int count);

    TimerStep *m_step;
    int m_interval;
    Action m_first;
    std::deque<Queued> m_queue;
    bool m_busy = false;
};

} // namespace voreravu
