// The trial game's console with lines of all four kinds and a command being
// typed, and the prize window for a game of 0 and a total of a million.
#include "snapshots.h"

#include "core/timerstep.h"
#include "trial/tform8.h"
#include "trial/tform9.h"
#include "widgets/pictures.h"

#include <QLineEdit>
#include <QPixmap>

namespace {

using Kind = voreravu::TForm9::LogKind;

// Registers two pictures from one window: first the short mixed log, then the same log grown by
// 121 lines, so console-long shows the scrolled end rather than a fresh window.
const snapshots::Register console("console", [](snapshots::Context &c) {
    voreravu::TForm9 form(voreravu::Services(c.parts()));
    form.show();
    form.setPrompt(QStringLiteral("Пробная игра"));
    form.log(QStringLiteral("Trial.Start"), Kind::Progress);
    form.log(QStringLiteral("Trial.Game1.Start"), Kind::Alert);
    form.log(QStringLiteral("Trial.Tickets.Loading"), Kind::Progress);
    form.log(QStringLiteral("Trial.Ticket=0412"), Kind::Progress);
    form.log(QStringLiteral("Trial.Tree=2"), Kind::Progress);
    form.log(QStringLiteral("Trial.Hash=5"), Kind::Progress);
    form.log(QStringLiteral("Trial.Round1.Step1=Т"), Kind::Progress);
    form.log(QStringLiteral("Trial.Round1.Step2=О"), Kind::Highlight);
    form.log(QStringLiteral("Trial.BestHash=7"), Kind::Alert);
    form.log(QStringLiteral("Trial.Bonus1.Left=1"), Kind::Highlight);
    form.log(QStringLiteral("привет"), Kind::Typed);
    form.log(QStringLiteral("Trial.Round1.Step3=Р"), Kind::Progress);
    // Without an Edit1 the typed command is simply left out, and the picture is still saved.
    if (auto *input = c.find<QLineEdit>(&form, "Edit1"))
        input->setText(QStringLiteral("бездон"));
    c.wait(100);
    c.save(&form, QStringLiteral("console"));

    // A long log: the newest line at the bottom.
    for (int i = 1; i <= 120; ++i)
        form.log(QStringLiteral("Trial.Round%1.Step%2=А").arg((i - 1) / 9 % 7 + 1).arg((i - 1) % 9 + 1),
                 i % 5 == 0 ? Kind::Highlight : Kind::Progress);
    // The loop above numbers its lines from i: i = 10 gives round (9 / 9) % 7 + 1 = 2 and step 9 %
    // 9 + 1 = 1, and from i = 64 the rounds start again at 1; every fifth line is highlighted.
    form.log(QStringLiteral("Trial.TotalWinnings=1,000,000"), Kind::Highlight);
    c.wait(100);
    c.save(&form, QStringLiteral("console-long"));
});

// The prize window as the trial window prepares it: glyphs loaded, the
// ordinary background, then the amounts.
void showPrize(snapshots::Context &c, const QString &winnings, const QString &total, bool million,
               const QString &name)
{
    const voreravu::Services services(c.parts());
    voreravu::TForm8 form(services);
    const voreravu::StepResult<QImage> background = voreravu::fetchPictureStep(
        services, services.contentAddress(QStringLiteral("trial/win.png")),
        services.programFilePath(QStringLiteral("win.png")), voreravu::PictureFormat::Png);
    // The picture is fetched to win.png beside the program; if that step fails, setBackground is
    // skipped and the form keeps the background it already has.
    if (background)
        form.setBackground(QPixmap::fromImage(*background));
    form.loadGlyphs();
    c.wait(500);
    // The amounts are set only after the glyphs are loaded and half a second has passed, and
    // before the window is shown.
    form.showAmounts(winnings, total, million);
    form.show();
    c.wait(500);
    c.save(&form, name);
}

// The game's winnings and the running total are separate strings; the flag is true only in the two
// scenes whose total reaches a million.
const snapshots::Register prizeZero("prize-0", [](snapshots::Context &c) {
    showPrize(c, QStringLiteral("0"), QStringLiteral("999,999"), false, QStringLiteral("prize-0"));
});

const snapshots::Register prizeMillion("prize-million", [](snapshots::Context &c) {
    showPrize(c, QStringLiteral("1,000,000"), QStringLiteral("1,000,000"), true, QStringLiteral("prize-million"));
});

const snapshots::Register prizeBillion("prize-billion", [](snapshots::Context &c) {
    showPrize(c, QStringLiteral("25,000"), QStringLiteral("1,000,000,000"), true, QStringLiteral("prize-billion"));
});

} // namespace
