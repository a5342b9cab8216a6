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

// Drops the player's actions while a wait is under way, before any object of
// the user-interface thread sees them; it is there from the start of the
// outermost wait to its end.
class InputGate : public QObject
{
public:
    InputGate() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return isPlayerAction(*event); }
};

std::unique_ptr<InputGate> &inputGate()
{
    static std::unique_ptr<InputGate> gate;
    return gate;
}

} // namespace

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
    // drops the player's actions. A window destroyed meanwhile ends its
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
        inputGate().reset();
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
