// The ticket checker in the main window: just opened, with the worked
// example abc, with a Cyrillic source string, and with a character that has
// no Windows-1251 byte. It is opened by a click on its menu caption.
#include "snapshots.h"

#include "app/tform1.h"
#include "widgets/controls.h"

#include <QLineEdit>

namespace {

// The checker's entry box once the fold and the opening are over.
QLineEdit *openChecker(snapshots::Context &c)
{
    voreravu::TForm1 &window = c.registry().form1();
    window.show();
    c.wait(100);
    c.click(c.find<voreravu::Label>(&window, "menuCaption1"));
    c.wait(2000);
    return c.find<QLineEdit>(&window, "checkerEntry");
}

void enter(snapshots::Context &c, const QString &text, const QString &name)
{
    QLineEdit *entry = openChecker(c);
    if (!entry)
        return;
    if (!text.isEmpty()) {
        entry->setText(text);
        c.wait(100);
    }
    c.save(entry, name);
}

const snapshots::Register empty("checker empty", [](snapshots::Context &c) {
    enter(c, QString(), QStringLiteral("checker-empty"));
});

const snapshots::Register abc("checker abc", [](snapshots::Context &c) {
    enter(c, QStringLiteral("abc"), QStringLiteral("checker-abc"));
});

const snapshots::Register cyrillic("checker cyrillic", [](snapshots::Context &c) {
    enter(c, QStringLiteral("Билет №7 — Привет"), QStringLiteral("checker-cyrillic"));
});

const snapshots::Register unconvertible("checker no windows-1251", [](snapshots::Context &c) {
    enter(c, QStringLiteral("билет 中"), QStringLiteral("checker-no-windows-1251"));
});

} // namespace
