// The trial window against the demo content: the deal, a chosen card, the
// number entry, the tree choice, the hash list with a hash pointed at, the
// board at the start of play, a game under way, the letters of the next
// move offered and refused, a next-move notice, the row bonus's picture,
// the end of a game and the review.
#include "snapshots.h"

#include "core/timerstep.h"
#include "trial/tform7.h"
#include "trial/tform8.h"
#include "trial/tform9.h"
#include "widgets/controls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

namespace {

using voreravu::Label;

struct TrialWindows {
    explicit TrialWindows(snapshots::Context &c)
        : prize(voreravu::Services(c.parts()))
        , console(voreravu::Services(c.parts()))
        , game(voreravu::Services(c.parts()))
    {
        game.connectWindows(prize, console);
    }
    voreravu::TForm8 prize;
    voreravu::TForm9 console;
    voreravu::TForm7 game;
};

const char *const kCards[] = {"Label70", "Label72", "Label74", "Label71", "Label73",
                              "Label75", "Label78", "Label77", "Label76"};

// The first card (2..9) holding an ordinary or a special ticket.
Label *cardOf(snapshots::Context &c, voreravu::TForm7 &form, bool special)
{
    for (int n = 1; n < 9; ++n) {
        Label *card = c.find<Label>(&form, kCards[n]);
        if (card && card->isVisibleTo(&form) && (card->text().mid(2).toInt() >= 3000) == special)
            return card;
    }
    return nullptr;
}

void dealt(snapshots::Context &c, voreravu::TForm7 &form)
{
    form.show();
    c.wait(1500); // loading and the deal
}

const snapshots::Register deal("trial-deal", [](snapshots::Context &c) {
    TrialWindows w(c);
    dealt(c, w.game);
    if (Label *special = cardOf(c, w.game, true))
        c.hover(special);
    c.wait(100);
    c.save(&w.game, QStringLiteral("trial-deal"));
    if (Label *ordinary = cardOf(c, w.game, false))
        c.click(ordinary);
    c.wait(200);
    c.save(&w.game, QStringLiteral("trial-card"));
    if (Label *special = cardOf(c, w.game, true))
        c.click(special);
    c.wait(300);
    c.save(&w.game, QStringLiteral("trial-special-card"));
    c.click(c.find<Label>(&w.game, "Label70"));
    c.wait(400);
    if (auto *edit = c.find<QLineEdit>(&w.game, "Edit2"))
        edit->setText(QStringLiteral("12"));
    c.save(&w.game, QStringLiteral("trial-number-entry"));
});

const snapshots::Register trees("trial-trees", [](snapshots::Context &c) {
    TrialWindows w(c);
    dealt(c, w.game);
    if (Label *ordinary = cardOf(c, w.game, false))
        c.click(ordinary);
    c.wait(100);
    c.click(c.find<Label>(&w.game, "Label82"));
    c.wait(500);
    c.hover(c.find<Label>(&w.game, "Label84"));
    c.wait(100);
    c.save(&w.game, QStringLiteral("trial-trees"));
    c.click(c.find<Label>(&w.game, "Label84"));
    c.wait(1200); // the column's move, the hash list and its hashes
    c.hover(c.find<Label>(&w.game, "hashText3"));
    c.wait(100);
    c.save(&w.game, QStringLiteral("trial-hashes"));
    c.click(c.find<Label>(&w.game, "hashText3"));
    c.wait(1700);
    c.save(&w.game, QStringLiteral("trial-board"));
    w.console.show();
    c.wait(200);
    c.save(&w.console, QStringLiteral("trial-console-log"));
});

void press(voreravu::TForm7 &form, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &up);
}

// From the deal to the start of play with tree 1 and hash 4.
void started(snapshots::Context &c, TrialWindows &w)
{
    dealt(c, w.game);
    if (Label *ordinary = cardOf(c, w.game, false))
        c.click(ordinary);
    c.wait(100);
    c.click(c.find<Label>(&w.game, "Label82"));
    c.wait(500);
    c.click(c.find<Label>(&w.game, "Label83"));
    c.wait(1200);
    c.click(c.find<Label>(&w.game, "hashText4"));
    c.wait(1200);
}

bool shows(snapshots::Context &c, voreravu::TForm7 &form, const char *name)
{
    QWidget *widget = c.find<QWidget>(&form, name);
    return widget && widget->isVisibleTo(&form);
}

const snapshots::Register play("trial-play", [](snapshots::Context &c) {
    TrialWindows w(c);
    started(c, w);
    bool noticeSaved = false;
    for (int s = 1; s <= 30; ++s) {
        press(w.game, Qt::Key_Space);
        if (shows(c, w.game, "Panel7")) {
            if (!noticeSaved) {
                c.wait(100);
                c.save(&w.game, QStringLiteral("trial-notice"));
                noticeSaved = true;
            }
            c.click(c.find<Label>(&w.game, "Label159"));
        }
    }
    c.wait(300);
    c.save(&w.game, QStringLiteral("trial-play"));
    c.click(c.find<Label>(&w.game, "Label107"));
    c.wait(200);
    c.save(&w.game, QStringLiteral("trial-letters"));
    c.click(c.find<Label>(&w.game, "Label179"));
    c.wait(100);
    for (int s = 31; s <= 63; ++s) {
        press(w.game, Qt::Key_Space);
        if (shows(c, w.game, "Panel7"))
            c.click(c.find<Label>(&w.game, "Label159"));
    }
    c.wait(800);
    c.save(&w.game, QStringLiteral("trial-game-over"));
    c.save(&w.prize, QStringLiteral("trial-prize"));
    w.prize.hide();
    c.click(c.find<Label>(&w.game, "Label137"));
    c.wait(100);
    c.save(&w.game, QStringLiteral("trial-review"));
    c.click(c.find<Label>(&w.game, "Label150"));
    press(w.game, Qt::Key_F2);
    c.wait(400);
    c.save(&w.game, QStringLiteral("trial-new-game"));
});

// The bonuses with every use the console's command gives: before each move
// the letters of the next move are opened, and a letter that matches the
// ticket's cell is picked, so rows fill up until a row bonus pays; the
// moves go on until the letters have also been refused once.
const snapshots::Register bonuses("trial-bonuses", [](snapshots::Context &c) {
    TrialWindows w(c);
    started(c, w);
    Q_EMIT w.console.unlimitedBonusesRequested();
    c.wait(100);
    bool offered = false;
    bool refused = false;
    bool rowBonus = false;
    for (int s = 1; s <= 63 && !(rowBonus && refused); ++s) {
        const voreravu::TrialState &state = w.game.state();
        const QChar wanted = state.ticket[size_t(state.cursorY - 1)][size_t(state.cursorX - 1)];
        c.click(c.find<Label>(&w.game, "Label107"));
        c.wait(100);
        int pick = 0;
        for (int k = 1; k <= 9 && !wanted.isNull(); ++k) {
            const QByteArray name = "bonus2lb_" + QByteArray::number(k);
            Label *tile = c.find<Label>(&w.game, name.constData());
            if (tile && tile->isVisibleTo(&w.game) && tile->text() == QString(wanted))
                pick = k;
        }
        if (shows(c, w.game, "Label181") && !refused) {
            c.save(&w.game, QStringLiteral("trial-letters-refused"));
            refused = true;
        }
        if (pick) {
            const QByteArray name = "bonus2lb_" + QByteArray::number(pick);
            c.click(c.find<Label>(&w.game, name.constData()));
            c.wait(50);
            if (!offered) {
                c.save(&w.game, QStringLiteral("trial-letters-picked"));
                offered = true;
            }
            c.click(c.find<Label>(&w.game, "Label178"));
        } else {
            c.click(c.find<Label>(&w.game, "Label179"));
        }
        c.wait(250);
        press(w.game, Qt::Key_Space);
        if (shows(c, w.game, "Panel7"))
            c.click(c.find<Label>(&w.game, "Label159"));
        if (auto *timer = c.find<voreravu::TimerStep>(&w.game, "Timer7"); !rowBonus && timer && timer->isEnabled()) {
            c.wait(100);
            c.save(&w.game, QStringLiteral("trial-row-bonus"));
            rowBonus = true;
        }
    }
});

} // namespace
