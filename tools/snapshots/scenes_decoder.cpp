// The decoder and the vocabulary game against the demo lists: the decoder
// while a word is typed and after a wrong answer, the vocabulary while a
// word is typed, with the bar after one wrong and two right answers.
#include "snapshots.h"

#include "core/fetchstep.h"
#include "minigames/cluelist.h"
#include "minigames/tform4.h"
#include "minigames/tform5.h"
#include "widgets/controls.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <memory>

namespace {

// The demo list as the window reads it, to know the answer to a clue shown.
QString answerTo(snapshots::Context &c, const QString &listFile, const QString &clue)
{
    const voreravu::Services services(c.parts());
    const auto lines = voreravu::fetchTextStep(services, services.contentAddress(listFile));
    if (!lines)
        return QString();
    for (const voreravu::ClueEntry &entry : voreravu::ReadClueList(*lines).entries) {
        if (entry.clue == clue)
            return entry.answer;
    }
    return QString();
}

// Keys as a Russian layout reports them.
void type(QWidget *window, const QString &letters)
{
    for (QChar letter : letters) {
        QKeyEvent press(QEvent::KeyPress, int(letter.unicode()), Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(window, &press);
    }
}

void space(QWidget *window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(window, &press);
}

// The clue (the decoder's Label2) or the definition (the vocabulary's Label1).
QString clueOf(snapshots::Context &c, QWidget *window, const char *labelName)
{
    const voreravu::Label *label = c.find<voreravu::Label>(window, labelName);
    return label ? label->text() : QString();
}

// Nine letters no demo answer holds, so the word is judged wrong.
const QString kWrongWord = QStringLiteral("ЪЪЪЪЪЪЪЪЪ");

const snapshots::Register decoder("decoder", [](snapshots::Context &c) {
    auto form = std::make_unique<voreravu::TForm4>(voreravu::Services(c.parts()));
    form->show();
    c.wait(1500);
    c.save(form.get(), QStringLiteral("decoder-ready"));
    c.wait(2000); // the keyboard hint goes
    // Two right answers climb to the third tree.
    for (int i = 0; i < 2; ++i) {
        space(form.get());
        c.wait(2500);
        type(form.get(), answerTo(c, QStringLiteral("deshifrovshik.txt"), clueOf(c, form.get(), "Label2")));
        c.wait(3000);
    }
    space(form.get());
    c.wait(2500);
    const QString answer = answerTo(c, QStringLiteral("deshifrovshik.txt"), clueOf(c, form.get(), "Label2"));
    type(form.get(), answer.left(2));
    c.wait(300);
    c.save(form.get(), QStringLiteral("decoder-typing"));
    type(form.get(), kWrongWord);
    c.wait(200 + 100 + 1234 + 1500 + 400);
    c.save(form.get(), QStringLiteral("decoder-wrong"));
});

const snapshots::Register vocabulary("vocabulary", [](snapshots::Context &c) {
    auto form = std::make_unique<voreravu::TForm5>(voreravu::Services(c.parts()));
    form->show();
    c.wait(1500);
    c.save(form.get(), QStringLiteral("vocabulary-ready"));
    const auto play = [&](bool right) {
        space(form.get());
        c.wait(2000);
        type(form.get(), right ? answerTo(c, QStringLiteral("slovarny_zapas.txt"), clueOf(c, form.get(), "Label1"))
                                 : kWrongWord);
        c.wait(300 + 100 + 1111 + 1200 + 1111 + 500);
    };
    play(false);
    play(true);
    play(true);
    c.save(form.get(), QStringLiteral("vocabulary-bar"));
    space(form.get());
    c.wait(2000);
    const QString answer = answerTo(c, QStringLiteral("slovarny_zapas.txt"), clueOf(c, form.get(), "Label1"));
    type(form.get(), answer.left(3));
    c.wait(200);
    c.save(form.get(), QStringLiteral("vocabulary-typing"));
});

} // namespace
