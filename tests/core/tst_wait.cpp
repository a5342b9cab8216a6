#include "core/timerstep.h"
#include "core/wait.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

using namespace voreravu;
using namespace std::chrono_literals;

namespace {

// Holds a job until the test lets it go, the wait's flag is raised, or a
// safety limit passes; records what the job saw.
class Gate
{
public:
    void open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }

    // The job's body: waits, polling the flag, then reports.
    void hold(const std::atomic_bool &cancelled, bool untilCancelled, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::unique_lock lock(m_mutex);
        while (!m_open && std::chrono::steady_clock::now() < deadline && !(untilCancelled && cancelled))
            m_changed.wait_for(lock, 5ms);
        m_sawCancel = cancelled.load();
        m_done = true;
        m_changed.notify_all();
    }

    bool done() const { return m_done; }
    bool sawCancel() const { return m_sawCancel; }

    // Waits until the job has reported (a cancelled wait leaves it behind).
    bool waitDone(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [this] { return m_done.load(); });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    std::atomic_bool m_done{false};
    std::atomic_bool m_sawCancel{false};
};

// A job held at the gate until it is opened, or (untilCancelled) until the
// wait's flag is raised. The safety limit only ends a test whose wait does
// not end as it should.
Wait::Job heldJob(const std::shared_ptr<Gate> &gate, bool untilCancelled, std::chrono::milliseconds limit = 5s)
{
    return [gate, untilCancelled, limit](const std::atomic_bool &cancelled) { gate->hold(cancelled, untilCancelled, limit); };
}

Wait::Job sleepingJob(std::chrono::milliseconds duration)
{
    return [duration](const std::atomic_bool &) { std::this_thread::sleep_for(duration); };
}

// The entry points through which a platform plugin reports a close request,
// a key or a mouse button from the window system: the event goes into Qt's
// window-system queue and the event loop delivers it, as with a real
// desktop. Qt installs no header for them, so they are looked up by their
// exported names; the tests that need them are skipped where they are
// missing.
namespace platform {

using CloseRequest = bool (*)(QWindow *window);
using Key = bool (*)(QWindow *window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                     const QString &text, bool autoRepeat, ushort count);
using Mouse = bool (*)(QWindow *window, const QPointF &local, const QPointF &global, Qt::MouseButtons state,
                       Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers modifiers,
                       Qt::MouseEventSource source);

template <typename Function>
Function resolve(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

const CloseRequest closeRequest =
    resolve<CloseRequest>("_ZN22QWindowSystemInterface16handleCloseEventINS_20AsynchronousDeliveryEEEbP7QWindow");
const Key key = resolve<Key>("_ZN22QWindowSystemInterface14handleKeyEventINS_20AsynchronousDeliveryEEEbP7QWindowN6QEvent4"
                             "TypeEi6QFlagsIN2Qt16KeyboardModifierEERK7QStringbt");
const Mouse mouse = resolve<Mouse>(
    "_ZN22QWindowSystemInterface16handleMouseEventINS_20AsynchronousDeliveryEEEbP7QWindowRK7QPointFS6_6QFlagsIN2Qt11"
    "MouseButtonEES9_N6QEvent4TypeES7_INS8_16KeyboardModifierEENS8_16MouseEventSourceE");

bool available()
{
    return closeRequest && key && mouse;
}

} // namespace platform

// What the player does, as the window system reports it.
enum class Gesture { KeyStroke, Click, PointerMove };

void perform(QWindow *window, Gesture gesture, const QPointF &local)
{
    const QPointF global = window->mapToGlobal(local.toPoint());
    switch (gesture) {
    case Gesture::KeyStroke:
        platform::key(window, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false, 1);
        platform::key(window, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false, 1);
        break;
    case Gesture::Click:
        platform::mouse(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, Qt::MouseEventNotSynthesized);
        platform::mouse(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, Qt::MouseEventNotSynthesized);
        break;
    case Gesture::PointerMove:
        platform::mouse(window, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove, Qt::NoModifier,
                        Qt::MouseEventNotSynthesized);
        break;
    }
}

// A window that notes the player's actions and pointer moves it gets,
// whether a wait was under way then, and that ends its waits when closed, as
// the program's windows do.
class ProbeWindow : public QWindow
{
public:
    QList<QEvent::Type> actionsDuringWait;
    QList<QEvent::Type> actionsAfterWait;
    int movesDuringWait = 0;
    int movesAfterWait = 0;
    int updatesDuringWait = 0;
    int closes = 0;

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            (Wait::active() ? actionsDuringWait : actionsAfterWait).append(event->type());
            break;
        case QEvent::MouseMove:
            ++(Wait::active() ? movesDuringWait : movesAfterWait);
            break;
        case QEvent::UpdateRequest:
            if (Wait::active())
                ++updatesDuringWait;
            break;
        default:
            break;
        }
        return QWindow::event(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        Wait::cancelFor(this);
        QWindow::closeEvent(event);
    }
};

std::unique_ptr<ProbeWindow> shownWindow()
{
    auto window = std::make_unique<ProbeWindow>();
    window->setGeometry(100, 100, 200, 150);
    window->show();
    return window;
}

constexpr const char *kOutliveMode = "VORERAVU_WAIT_OUTLIVE";

// The child process of jobOutlivingTheApplicationIsHarmless: twice, an
// application object comes and goes while a cancelled wait's job still
// runs; each job finishes after its application is gone.
int outliveApplications(int argc, char **argv)
{
    for (int round = 0; round < 2; ++round) {
        auto finished = std::make_shared<std::atomic_bool>(false);
        {
            QCoreApplication app(argc, argv);
            QTimer::singleShot(50, &app, [] { Wait::cancelAll(); });
            const Wait::End end = Wait::run(nullptr, [finished](const std::atomic_bool &) {
                std::this_thread::sleep_for(300ms);
                *finished = true;
            });
            if (end != Wait::End::Cancelled)
                return 2;
        }
        while (!*finished)
            std::this_thread::sleep_for(5ms);
        // The job's thread wakes the user interface right after the job.
        std::this_thread::sleep_for(200ms);
    }
    std::puts("outlived");
    std::fflush(stdout);
    return 0;
}

} // namespace

class WaitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Closing a probe window must not end the test run.
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }

    // A running step does not tick during the wait, and the ticks that fell
    // due are not made up: afterwards it goes on at its own pace.
    void timerStepsRestDuringAWait()
    {
        int ticksDuringWait = 0;
        TimerStep step(10, false, [&](int) {
            if (Wait::active())
                ++ticksDuringWait;
        });
        step.start();
        QTRY_VERIFY(step.count() >= 2);
        const int before = step.count();

        QCOMPARE(Wait::run(nullptr, sleepingJob(400ms)), Wait::End::Finished);
        QCOMPARE(ticksDuringWait, 0);
        QCOMPARE(step.count(), before);

        // 40 ticks fell due during the wait; about 5 fall due now.
        QTest::qWait(50);
        QVERIFY2(step.count() > before, "the step ticks again after the wait");
        QVERIFY2(step.count() <= before + 15, qPrintable(QStringLiteral("%1 ticks after the wait").arg(step.count() - before)));
    }

    // Posted work and repaints go on while the job runs.
    void postedWorkAndRepaintsRunDuringTheWait()
    {
        const auto window = shownWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto gate = std::make_shared<Gate>();
        bool queuedRanDuringWait = false;
        QMetaObject::invokeMethod(
            this, [&] { queuedRanDuringWait = Wait::active() && !gate->done(); }, Qt::QueuedConnection);
        window->requestUpdate();
        QTimer::singleShot(300, this, [gate] { gate->open(); });

        QCOMPARE(Wait::run(window.get(), heldJob(gate, false)), Wait::End::Finished);
        QVERIFY(queuedRanDuringWait);
        QVERIFY(window->updatesDuringWait >= 1);
    }

    // The window system reports the player's clicks and keys during the
    // wait; no window gets them, not even after the wait. Pointer movement
    // gets through at once. After the wait, the same gestures arrive as
    // usual.
    void playerInputIsDroppedDuringTheWait_data()
    {
        QTest::addColumn<int>("gesture");
        QTest::addColumn<QList<QEvent::Type>>("usual");
        QTest::newRow("key stroke") << int(Gesture::KeyStroke)
                                    << QList<QEvent::Type>{QEvent::KeyPress, QEvent::KeyRelease};
        QTest::newRow("click") << int(Gesture::Click)
                               << QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
        QTest::newRow("pointer move") << int(Gesture::PointerMove) << QList<QEvent::Type>{};
    }
    void playerInputIsDroppedDuringTheWait()
    {
        if (!platform::available())
            QSKIP("this Qt has no window-system queue to report input through");
        QFETCH(int, gesture);
        QFETCH(QList<QEvent::Type>, usual);
        const auto window = shownWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWindow *target = window.get();
        // Fresh positions each time: Qt reports no move to where the
        // pointer already is.
        static int round = 0;
        ++round;
        const QPointF during(10 + 3 * round, 10);
        const QPointF after(60 + 3 * round, 40);

        QTimer::singleShot(0, this, [target, gesture, during] { perform(target, Gesture(gesture), during); });
        QCOMPARE(Wait::run(target, sleepingJob(300ms)), Wait::End::Finished);
        QTest::qWait(100);
        QCOMPARE(window->actionsDuringWait, QList<QEvent::Type>{});
        QCOMPARE(window->actionsAfterWait, QList<QEvent::Type>{});
        if (Gesture(gesture) == Gesture::PointerMove)
            QVERIFY(window->movesDuringWait > 0);

        perform(target, Gesture(gesture), after);
        QTRY_COMPARE(window->actionsAfterWait, usual);
        if (Gesture(gesture) == Gesture::PointerMove)
            QTRY_VERIFY(window->movesAfterWait > 0);
    }

    // A close request from the window system reaches the window during the
    // wait; closing the owner ends the wait at once, closing another window
    // does not end it.
    void closeRequestEndsTheOwnersWait_data()
    {
        QTest::addColumn<bool>("closeOwner");
        QTest::addColumn<Wait::End>("end");
        QTest::newRow("owner closed") << true << Wait::End::Cancelled;
        QTest::newRow("other window closed") << false << Wait::End::Finished;
    }
    void closeRequestEndsTheOwnersWait()
    {
        if (!platform::available())
            QSKIP("this Qt has no window-system queue to report a close request through");
        QFETCH(bool, closeOwner);
        QFETCH(Wait::End, end);
        const auto owner = shownWindow();
        const auto other = shownWindow();
        QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
        QWindow *closed = closeOwner ? owner.get() : other.get();
        auto gate = std::make_shared<Gate>();
        QTimer::singleShot(0, this, [closed] { platform::closeRequest(closed); });
        // The other window's case ends when the job gives up by itself.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(Wait::run(owner.get(), heldJob(gate, true, 1500ms)), end);
        const qint64 elapsed = clock.elapsed();

        QCOMPARE(owner->closes + other->closes, 1);
        QCOMPARE(static_cast<ProbeWindow *>(closed)->closes, 1);
        if (closeOwner) {
            QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("ended after %1 ms").arg(elapsed)));
            QVERIFY(gate->waitDone(3s));
            QVERIFY2(gate->sawCancel(), "the job is told to give up");
        } else {
            QVERIFY(elapsed >= 1400);
            QVERIFY(!gate->sawCancel());
        }
    }

    // cancelFor(owner), here from a posted call during the wait, ends the
    // wait at once while the job still runs; the job sees its flag raised.
    // Another object's cancelFor touches nothing.
    void cancelForEndsOnlyTheOwnersWait_data()
    {
        QTest::addColumn<bool>("cancelOwner");
        QTest::newRow("owner") << true;
        QTest::newRow("other object") << false;
    }
    void cancelForEndsOnlyTheOwnersWait()
    {
        QFETCH(bool, cancelOwner);
        QObject owner;
        QObject other;
        auto gate = std::make_shared<Gate>();
        bool cancelFound = false;
        QTimer::singleShot(50, this, [&, gate] {
            cancelFound = Wait::cancelFor(cancelOwner ? &owner : &other);
            if (!cancelOwner)
                gate->open();
        });
        const Wait::End end = Wait::run(&owner, heldJob(gate, false));
        const bool doneAtEnd = gate->done();
        gate->open();
        QVERIFY(gate->waitDone(3s));

        QCOMPARE(cancelFound, cancelOwner);
        QCOMPARE(end, cancelOwner ? Wait::End::Cancelled : Wait::End::Finished);
        QCOMPARE(doneAtEnd, !cancelOwner);
        QCOMPARE(gate->sawCancel(), cancelOwner);
    }

    // An owner destroyed during the wait ends it as cancelled at once.
    void destroyedOwnerEndsTheWait()
    {
        auto *owner = new QObject;
        auto gate = std::make_shared<Gate>();
        QTimer::singleShot(50, this, [owner] { delete owner; });
        QElapsedTimer clock;
        clock.start();
        const Wait::End end = Wait::run(owner, heldJob(gate, false));
        const bool doneAtEnd = gate->done();
        gate->open();
        QVERIFY(gate->waitDone(3s));

        QCOMPARE(end, Wait::End::Cancelled);
        QVERIFY(!doneAtEnd);
        QVERIFY(clock.elapsed() < 3000);
        QVERIFY(gate->sawCancel());
    }

    // ended() comes once, when the last wait under way has ended, however
    // the waits ended.
    void endedComesOnceAfterTheLastWait_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("one wait") << false << false;
        QTest::newRow("one cancelled wait") << false << true;
        QTest::newRow("a wait inside a wait") << true << false;
        QTest::newRow("a cancelled wait inside a wait") << true << true;
    }
    void endedComesOnceAfterTheLastWait()
    {
        QFETCH(bool, nested);
        QFETCH(bool, cancelled);
        QSignalSpy ended(Wait::instance(), &Wait::ended);
        QObject outerOwner;
        QObject innerOwner;
        QObject *cancelledOwner = nested ? &innerOwner : &outerOwner;
        if (cancelled)
            QTimer::singleShot(100, this, [cancelledOwner] { Wait::cancelFor(cancelledOwner); });
        int endedAfterInner = -1;
        bool activeAfterInner = false;
        if (nested) {
            QTimer::singleShot(20, this, [&] {
                Wait::run(&innerOwner, sleepingJob(cancelled ? 2000ms : 200ms));
                endedAfterInner = int(ended.count());
                activeAfterInner = Wait::active();
            });
        }
        Wait::run(&outerOwner, sleepingJob(cancelled && !nested ? 2000ms : 400ms));

        QCOMPARE(ended.count(), 1);
        QVERIFY(!Wait::active());
        if (nested) {
            QCOMPARE(endedAfterInner, 0);
            QVERIFY(activeAfterInner);
        }
    }

    // Off the user-interface thread there is nothing to keep repainting:
    // the job runs in place, and no wait is under way for the timer steps.
    void offTheUserInterfaceThreadTheJobRunsInPlace()
    {
        QObject owner;
        std::thread::id caller;
        std::thread::id runner;
        bool activeInJob = true;
        Wait::End end = Wait::End::Cancelled;
        std::thread worker([&] {
            caller = std::this_thread::get_id();
            end = Wait::run(&owner, [&](const std::atomic_bool &) {
                runner = std::this_thread::get_id();
                activeInJob = Wait::active();
            });
        });
        worker.join();
        QCOMPARE(end, Wait::End::Finished);
        QVERIFY(runner == caller);
        QVERIFY(!activeInJob);
    }

    // A cancelled wait's job may still run when the application object is
    // gone; when it finishes then, nothing of that application is touched.
    // The child process scrambles freed memory so that a stale pointer
    // crashes it.
    void jobOutlivingTheApplicationIsHarmless()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kOutliveMode), QStringLiteral("1"));
        environment.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(child.readAllStandardOutput().contains("outlived"));
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kOutliveMode))
        return outliveApplications(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    WaitTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wait.moc"
