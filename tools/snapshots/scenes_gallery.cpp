// The gallery: a large picture fitted and at its own size, a small picture,
// the highlighted next button, and a list that cannot be downloaded.
#include "snapshots.h"

#include "core/contentfetch.h"
#include "windows/tform2.h"

#include <QAction>
#include <QEnterEvent>
#include <QCoreApplication>

namespace {

void Open(voreravu::TForm2 *form, const QString &title, const QString &listFile)
{
    form->Label5->setText(title);
    form->Label6->setText(voreravu::ContentAddress(listFile));
    form->Reset();
    form->show();
}

const snapshots::Register backstages("gallery-backstages", [](snapshots::Context &c) {
    voreravu::TForm2 *form = c.forms().form2();
    Open(form, QStringLiteral("Бэкстейджи"), QStringLiteral("backstages.txt"));
    c.wait(1000);
    c.save(form, QStringLiteral("gallery-fitted"));
    form->N1->trigger();
    c.wait(100);
    c.save(form, QStringLiteral("gallery-original"));
    form->N4->trigger();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(form->Label4, &enter);
    c.wait(100);
    c.save(form, QStringLiteral("gallery-copied-hover"));
});

const snapshots::Register photos("gallery-fotochki", [](snapshots::Context &c) {
    voreravu::TForm2 *form = c.forms().form2();
    Open(form, QStringLiteral("Фоточки"), QStringLiteral("fotochki.txt"));
    c.wait(1000);
    c.save(form, QStringLiteral("gallery-fotochki-first"));
    // Picture 2 is smaller than the window: shown at its own size.
    form->Label4Click();
    c.wait(800);
    c.save(form, QStringLiteral("gallery-fotochki-small"));
});

const snapshots::Register failed("gallery-error", [](snapshots::Context &c) {
    voreravu::TForm2 *form = c.forms().form2();
    Open(form, QStringLiteral("Бэкстейджи"), QStringLiteral("missing-list.txt"));
    c.wait(1000);
    c.save(form, QStringLiteral("gallery-error"));
});

} // namespace
