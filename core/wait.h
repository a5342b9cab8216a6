#pragma once

#include <QObject>

#include <atomic>
#include <functional>

namespace voreravu {

// A blocking operation of a step (a download, a connect, a send) runs on a
// worker thread while the user-interface thread waits in a loop of its own.
// That loop lets the windows repaint and takes close requests, and nothing
// else: timer steps do not tick (ticks that fall due are not made up), IRC
// lines are not handed over, and the player's clicks, keys, wheel turns and
// shortcuts are thrown away before any window sees them. Pointer movement
// (enter, leave, hover) still reaches the windows: it only moves highlights.
//
// The window systems send a close request as user input, in one queue with
// the clicks and keys, so a loop that left user input queued would hold the
// close request back until the step was over. The loop therefore takes every
// event and drops the input itself. It drops rather than replays: a pointer
// event of this Qt shares its point with the events after it, so a click
// kept for later would arrive with another click's position.
//
// A close request on the window that owns the wait ends it as a failed step:
// run() returns Cancelled at once, and the job's thread finishes in the
// background with its result thrown away. The job reads the flag it is given
// to give up early; it owns everything it touches (copies, shared state),
// since it may outlive the call.
class Wait : public QObject
{
    Q_OBJECT
public:
    enum class End { Finished, Cancelled };
    using Job = std::function<void(const std::atomic_bool &cancelled)>;

    // Runs the job on a worker thread and waits for it on the user-interface
    // thread. Off that thread, or with no application object, the job runs
    // in place and always finishes.
    static End run(QObject *owner, Job job);

    // True while a wait is under way.
    static bool active();
    // Ends the waits that the given window owns; true when there was one.
    static bool cancelFor(const QObject *owner);
    // Ends every wait (the program is closing).
    static void cancelAll();

    // Emits ended() each time the last wait under way has ended; work held
    // back during the wait resumes from there.
    static Wait *instance();

Q_SIGNALS:
    void ended();

private:
    Wait() = default;
};

} // namespace voreravu
