#include "core/wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace voreravu {

namespace {

struct WaitState {
    std::atomic_bool cancelled{false};
    std::atomic_bool finished{false};
    QPointer<QObject> owner;
    bool ownerless = false;
};

// The waits under way, innermost last; user-interface thread only.
std::vector<std::shared_ptr<WaitState>> &waits()
{
    static std::vector<std::shared_ptr<WaitState>> list;
    return list;
}

// A finished job wakes the user-interface thread's loop. Once the
// application object is gone there is nothing left to wake.
std::mutex g_dispatcherMutex;
QAbstractEventDispatcher *g_dispatcher = nullptr;

void forgetDispatcher()
{
    std::lock_guard lock(g_dispatcherMutex);
    g_dispatcher = nullptr;
}

void wakeUserInterface()
{
    std::lock_guard lock(g_dispatcherMutex);
    if (g_dispatcher)
        g_dispatcher->wakeUp();
}

bool onUserInterfaceThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Input that acts: clicks, keys, wheel turns, shortcuts, context menus,
// touches, pen strokes, text from an input method, drops. Pointer movement
// only moves highlights and passes.
bool isPlayerAction(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return false;
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return event.isInputEvent();
    }
}

std::shared_ptr<WaitInputPolicy> &inputPolicy()
{
    static std::shared_ptr<WaitInputPolicy> policy;
    return policy;
}

// Keeps the player's actions from every object of the user-interface thread
// while a wait is under way, from the start of the outermost wait to its
// end: the input policy holds clicks and keys back and hands them on after
// the step; without one they are dropped. Close requests and repaints pass
// (a window system queues a close request with the input).
class InputGate : public QObject
{
public:
    InputGate()
        : m_policy(inputPolicy())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    void release()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_policy)
            m_policy->release();
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!isPlayerAction(*event))
            return false;
        if (m_policy)
            m_policy->holdBack(receiver, *event);
        return true;
    }

private:
    std::shared_ptr<WaitInputPolicy> m_policy;
};

std::unique_ptr<InputGate> &inputGate()
{
    static std::unique_ptr<InputGate> gate;
    return gate;
}

} // namespace

void Wait::setInputPolicy(std::shared_ptr<WaitInputPolicy> policy)
{
    inputPolicy() = std::move(policy);
}

Wait *Wait::instance()
{
    static Wait *notifier = new Wait;
    return notifier;
}

Wait::End Wait::run(QObject *owner, Job job)
{
    if (!onUserInterfaceThread()) {
        const std::atomic_bool never{false};
        job(never);
        return End::Finished;
    }
    {
        std::lock_guard lock(g_dispatcherMutex);
        if (!g_dispatcher) {
            g_dispatcher = QAbstractEventDispatcher::instance();
            qAddPostRoutine(forgetDispatcher);
        }
    }

    auto state = std::make_shared<WaitState>();
    state->owner = owner;
    state->ownerless = owner == nullptr;
    if (waits().empty())
        inputGate() = std::make_unique<InputGate>();
    waits().push_back(state);

    std::thread([state, job = std::move(job)] {
        job(state->cancelled);
        state->finished = true;
        wakeUserInterface();
    }).detach();

    // Every event is handled here, close requests included; the input gate
    // holds the player's clicks and keys back until the step is over. A window destroyed meanwhile ends its
    // wait: nothing may use it after.
    const auto ownerGone = [&state] { return !state->ownerless && state->owner.isNull(); };
    while (!state->finished && !state->cancelled && !ownerGone())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (ownerGone())
        state->cancelled = true;

    auto &list = waits();
    std::erase(list, state);
    const End end = state->finished && !state->cancelled ? End::Finished : End::Cancelled;
    if (list.empty()) {
        std::unique_ptr<InputGate> gate = std::move(inputGate());
        gate->release();
        Q_EMIT instance()->ended();
    }
    return end;
}

bool Wait::active()
{
    return onUserInterfaceThread() && !waits().empty();
}

bool Wait::cancelFor(const QObject *owner)
{
    bool any = false;
    for (const auto &state : waits()) {
        if (!state->ownerless && state->owner == owner) {
            state->cancelled = true;
            any = true;
        }
    }
    if (any)
        wakeUserInterface();
    return any;
}

void Wait::cancelAll()
{
    for (const auto &state : waits())
        state->cancelled = true;
    if (!waits().empty())
        wakeUserInterface();
}

} // namespace voreravu
