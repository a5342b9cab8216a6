// The ticket checker in the main window: just opened, with the worked
// example abc, with a Cyrillic source string, and with a character that has
// no Windows-1251 byte.
#include "snapshots.h"

#include "app/tform1.h"
#include "live/ticketcheckerview.h"

#include <QLineEdit>

namespace {

voreravu::TicketCheckerView *OpenChecker(snapshots::Context &c)
{
    auto *f1 = c.forms().form1();
    f1->show();
    f1->checkerView()->startOpening();
    c.wait(1200);
    return f1->checkerView();
}

const snapshots::Register empty("checker empty", [](snapshots::Context &c) {
    auto *checker = OpenChecker(c);
    c.save(checker->entryBox(), QStringLiteral("checker-empty"));
});

const snapshots::Register abc("checker abc", [](snapshots::Context &c) {
    auto *checker = OpenChecker(c);
    checker->entryBox()->setText(QStringLiteral("abc"));
    c.wait(100);
    c.save(checker->entryBox(), QStringLiteral("checker-abc"));
});

const snapshots::Register cyrillic("checker cyrillic", [](snapshots::Context &c) {
    auto *checker = OpenChecker(c);
    checker->entryBox()->setText(QStringLiteral("Билет №7 — Привет"));
    c.wait(100);
    c.save(checker->entryBox(), QStringLiteral("checker-cyrillic"));
});

const snapshots::Register unconvertible("checker no windows-1251", [](snapshots::Context &c) {
    auto *checker = OpenChecker(c);
    checker->entryBox()->setText(QStringLiteral("билет 中"));
    c.wait(100);
    c.save(checker->entryBox(), QStringLiteral("checker-no-windows-1251"));
});

} // namespace
