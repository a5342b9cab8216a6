// Clicks and keys that arrive while a step waits act after the step, in
// their order and at their own places.
#include "core/wait.h"
#include "widgets/inputhold.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <thread>

using namespace voreravu;
using namespace std::chrono_literals;

namespace {

struct Seen {
    QEvent::Type type;
    QPoint position;
    int key = 0;
    bool duringWait = false;

    bool operator==(const Seen &) const = default;
};

class Probe : public QWidget
{
public:
    QList<Seen> seen;

protected:
    void mousePressEvent(QMouseEvent *event) override { note(event->type(), event->position().toPoint(), 0); }
    void mouseReleaseEvent(QMouseEvent *event) override { note(event->type(), event->position().toPoint(), 0); }
    void keyPressEvent(QKeyEvent *event) override { note(event->type(), QPoint(), event->key()); }
    void keyReleaseEvent(QKeyEvent *event) override { note(event->type(), QPoint(), event->key()); }

private:
    void note(QEvent::Type type, QPoint position, int key) { seen.append({type, position, key, Wait::active()}); }
};

Wait::Job sleeping(std::chrono::milliseconds time)
{
    return [time](const std::atomic_bool &) { std::this_thread::sleep_for(time); };
}

} // namespace

namespace QTest {
template <>
inline char *toString(const Seen &s)
{
    return qstrdup(QByteArray::number(int(s.type)) + " at " + QByteArray::number(s.position.x()) + ","
                   + QByteArray::number(s.position.y()) + " key " + QByteArray::number(s.key)
                   + (s.duringWait ? " during the wait" : " after"));
}
} // namespace QTest

class InputHoldTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Wait::setInputPolicy(std::make_shared<ReplayingInputPolicy>()); }
    void cleanupTestCase() { Wait::setInputPolicy(nullptr); }

    void clicksAndKeysActAfterTheStep()
    {
        Probe probe;
        probe.resize(200, 100);
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        probe.setFocus();
        QTimer::singleShot(20, &probe, [&probe] {
            QTest::mouseClick(&probe, Qt::LeftButton, {}, QPoint(5, 7));
            QTest::keyClick(&probe, Qt::Key_A);
            QTest::mouseClick(&probe, Qt::LeftButton, {}, QPoint(150, 60));
        });
        QCOMPARE(Wait::run(&probe, sleeping(300ms)), Wait::End::Finished);
        QTRY_COMPARE(probe.seen.size(), 6);
        const QList<Seen> expected = {
            {QEvent::MouseButtonPress, QPoint(5, 7), 0, false},
            {QEvent::MouseButtonRelease, QPoint(5, 7), 0, false},
            {QEvent::KeyPress, QPoint(), Qt::Key_A, false},
            {QEvent::KeyRelease, QPoint(), Qt::Key_A, false},
            {QEvent::MouseButtonPress, QPoint(150, 60), 0, false},
            {QEvent::MouseButtonRelease, QPoint(150, 60), 0, false},
        };
        QCOMPARE(probe.seen, expected);
    }

    // A window gone by the end of the step gets nothing.
    void actionsForAGoneWindowAreDropped()
    {
        auto probe = std::make_unique<Probe>();
        probe->show();
        QVERIFY(QTest::qWaitForWindowExposed(probe.get()));
        QObject owner;
        QTimer::singleShot(20, &owner, [&probe] {
            QTest::mouseClick(probe.get(), Qt::LeftButton, {}, QPoint(5, 7));
            probe.reset();
        });
        QCOMPARE(Wait::run(&owner, sleeping(200ms)), Wait::End::Finished);
        QTest::qWait(50); // nothing to crash on
    }
};

QTEST_MAIN(InputHoldTest)
#include "tst_inputhold.moc"
