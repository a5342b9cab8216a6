// Pauses within a step: each action comes its pause after the one before,
// on the step's own timer, which stops after the last one.
#include "core/timerstep.h"
#include "minigames/stepscript.h"
#include "tests/support/windowtest.h"

#include <QTest>

using namespace voreravu;

class StepScriptTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void actionsFollowTheirPauses()
    {
        QObject root;
        TimerStep *step = new TimerStep(1000, &root);
        step->setObjectName(QStringLiteral("Timer3"));
        test::StepClock clock({&root});
        QList<qint64> times;
        std::unique_ptr<StepScript> script;
        script = std::make_unique<StepScript>(step, [&] {
            times << clock.now();
            script->then(200, [&] { times << clock.now(); });
            script->then(0, [&] { times << -clock.now(); }); // same tick as the one before
            script->then(500, [&] {
                times << clock.now();
                // An action may queue more behind itself.
                script->then(10, [&] { times << clock.now(); });
            });
        });
        step->start();
        QVERIFY(clock.settle());
        QCOMPARE(times, (QList<qint64>{1000, 1200, -1200, 1700, 1710}));
        QVERIFY(!step->isEnabled());
        QCOMPARE(step->interval(), 1000);

        // A second start plays from the first action again.
        times.clear();
        step->start();
        clock.advance(1200);
        QCOMPARE(times, (QList<qint64>{2710, 2910, -2910}));
        script->stop();
        QVERIFY(!step->isEnabled());
        QVERIFY(clock.settle());
        QCOMPARE(times.size(), 3);
        QCOMPARE(step->interval(), 1000);
    }
};

QTEST_MAIN(StepScriptTest)
#include "tst_stepscript.moc"
