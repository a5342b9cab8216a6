#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

namespace voreravu {

// A blocking operation of a step (a download, a connect, a send) runs on a
// worker thread while the user-interface thread waits in a loop of its own.
// That loop lets the windows repaint and takes close requests, and nothing
// else: timer steps do not tick (ticks that fall due are not made up), IRC
// lines are not handed over, and the player's clicks and keys are kept from
// every window: the input policy hands them on once the step is over (other
// input, such as wheel turns, is dropped). Pointer movement (enter, leave,
// hover) still reaches the windows: it only moves highlights.
//
// The window systems send a close request as user input, in one queue with
// the clicks and keys, so a loop that left user input queued would hold the
// close request back until the step was over. The loop therefore takes every
// event and holds the input back itself.
//
// A close request on the window that owns the wait ends it as a failed step:
// run() returns Cancelled at once, and the job's thread finishes in the
// background with its result thrown away. The job reads the flag it is given
// to give up early; it owns everything it touches (copies, shared state),
// since it may outlive the call.
// What becomes of the player's clicks and keys that arrive during a wait.
// Without a policy they are dropped; the program installs one that hands
// them on once the step is over (widgets/inputhold.h).
class WaitInputPolicy
{
public:
    virtual ~WaitInputPolicy() = default;
    // An action kept from its receiver during a wait.
    virtual void holdBack(QObject *receiver, const QEvent &event) = 0;
    // The last wait has ended: what was held back may act now.
    virtual void release() = 0;
};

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

    // Sets what becomes of the player's input during a wait.
    static void setInputPolicy(std::shared_ptr<WaitInputPolicy> policy);

    // Emits ended() each time the last wait under way has ended; work held
    // back during the wait resumes from there.
    static Wait *instance();

Q_SIGNALS:
    void ended();

private:
    Wait() = default;
};

} // namespace voreravu
