// The forty-two questions quiz: the first prompt, a question under way with
// a row under the mouse, a wrong try being announced, a lost question's
// revealed row, the lowered top prize, a won game and a lost one. The steps
// are ticked one after another instead of waited for, and the right option
// of each question is read from its file as it arrives.
#include "snapshots.h"

#include "core/fetchstep.h"
#include "core/timerstep.h"
#include "minigames/tform6.h"
#include "widgets/controls.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <memory>

namespace {

using voreravu::Label;
using voreravu::TForm6;
using voreravu::TimerStep;

// A quiz window whose services note the right option of every question
// file they fetch.
struct Quiz {
    std::shared_ptr<int> right = std::make_shared<int>(0);
    std::unique_ptr<TForm6> form;

    explicit Quiz(snapshots::Context &c)
    {
        voreravu::Services::Parts parts = c.parts();
        const voreravu::Services::Fetcher fetch = parts.fetch;
        const std::shared_ptr<int> noted = right;
        parts.fetch = [fetch, noted](const QString &address, const QString &target, QObject *owner) {
            const voreravu::FetchOutcome outcome = fetch(address, target, owner);
            if (outcome == voreravu::FetchOutcome::Stored && address.contains(QStringLiteral("/darivur/q"))) {
                const std::optional<QStringList> lines = voreravu::readTextFileLines(target);
                if (lines && lines->size() >= 9)
                    *noted = lines->at(8).toInt();
            }
            return outcome;
        };
        form = std::make_unique<TForm6>(voreravu::Services(parts));
    }
};

TimerStep *step(TForm6 &form, const char *name)
{
    return form.findChild<TimerStep *>(QLatin1String(name));
}

// Ticks the running steps, one at a time, until none runs.
void settle(TForm6 &form)
{
    for (int i = 0; i < 10000; ++i) {
        TimerStep *due = nullptr;
        for (TimerStep *s : form.findChildren<TimerStep *>()) {
            if (s->isEnabled()) {
                due = s;
                break;
            }
        }
        if (!due)
            return;
        due->tick();
    }
}

void space(TForm6 &form)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&form, &press);
}

Label *row(snapshots::Context &c, TForm6 &form, int number)
{
    return c.find<Label>(&form, QStringLiteral("OptionRow%1").arg(number).toLatin1().constData());
}

// The first untried row that is not the right one.
int wrongRow(snapshots::Context &c, TForm6 &form, int right)
{
    for (int number = 1; number <= 7; ++number) {
        if (number != right && row(c, form, number)->isClickable())
            return number;
    }
    return 1;
}

void open(TForm6 &form)
{
    form.show();
    settle(form);
}

const snapshots::Register play("questions", [](snapshots::Context &c) {
    Quiz quiz(c);
    TForm6 &form = *quiz.form;
    open(form);
    c.save(&form, QStringLiteral("questions-prompt"));

    space(form);
    settle(form);
    c.hover(row(c, form, wrongRow(c, form, *quiz.right)));
    c.save(&form, QStringLiteral("questions-question"));

    c.click(row(c, form, wrongRow(c, form, *quiz.right)));
    step(form, "Timer4")->tick();
    step(form, "Timer5")->tick();
    c.save(&form, QStringLiteral("questions-wrong"));

    settle(form);
    for (int i = 0; i < 3; ++i) {
        c.click(row(c, form, wrongRow(c, form, *quiz.right)));
        settle(form);
    }
    // The fifth wrong click: the right row revealed, then the top prize
    // lowered.
    c.click(row(c, form, wrongRow(c, form, *quiz.right)));
    step(form, "Timer4")->tick();
    while (step(form, "Timer8")->isEnabled())
        step(form, "Timer8")->tick();
    c.save(&form, QStringLiteral("questions-revealed"));
    step(form, "Timer6")->tick();
    c.save(&form, QStringLiteral("questions-top-lowered"));
    settle(form);

    // A right answer at the second question: the bank shows 5,000.
    space(form);
    settle(form);
    c.click(row(c, form, *quiz.right));
    settle(form);
    c.save(&form, QStringLiteral("questions-right-prompt"));
});

const snapshots::Register victory("questions-victory", [](snapshots::Context &c) {
    Quiz quiz(c);
    TForm6 &form = *quiz.form;
    open(form);
    for (int i = 0; i < 42; ++i) {
        space(form);
        settle(form);
        c.click(row(c, form, *quiz.right));
        if (i == 41) {
            step(form, "Timer3")->tick();
            c.save(&form, QStringLiteral("questions-last-right"));
        }
        settle(form);
    }
    c.save(&form, QStringLiteral("questions-victory"));
});

const snapshots::Register lost("questions-game-over", [](snapshots::Context &c) {
    Quiz quiz(c);
    TForm6 &form = *quiz.form;
    open(form);
    for (int question = 0; question < 5; ++question) {
        space(form);
        settle(form);
        for (int tries = 5 - question; tries > 0; --tries) {
            c.click(row(c, form, wrongRow(c, form, *quiz.right)));
            settle(form);
        }
    }
    c.save(&form, QStringLiteral("questions-game-over"));
});

} // namespace
