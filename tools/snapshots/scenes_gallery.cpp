// The gallery: a large picture fitted and at its own size, a small picture,
// the highlighted next button, and a list that cannot be downloaded.
#include "snapshots.h"

#include "widgets/controls.h"
#include "windows/tform2.h"

#include <QAction>

namespace {

voreravu::TForm2 &open(snapshots::Context &c, const QString &title, const QString &listFile)
{
    voreravu::TForm2 &form = c.gallery();
    form.openGallery(title, voreravu::Services(c.parts()).contentAddress(listFile),
                     voreravu::TForm2::ResetWhen::Always);
    return form;
}

void trigger(snapshots::Context &c, voreravu::TForm2 &form, const char *action)
{
    if (QAction *found = c.find<QAction>(&form, action))
        found->trigger();
}

const snapshots::Register backstages("gallery-backstages", [](snapshots::Context &c) {
    voreravu::TForm2 &form = open(c, QStringLiteral("Бэкстейджи"), QStringLiteral("backstages.txt"));
    c.wait(1000);
    c.save(&form, QStringLiteral("gallery-fitted"));
    trigger(c, form, "N1");
    c.wait(100);
    c.save(&form, QStringLiteral("gallery-original"));
    trigger(c, form, "N4");
    c.hover(c.find<voreravu::Label>(&form, "Label4"));
    c.wait(100);
    c.save(&form, QStringLiteral("gallery-copied-hover"));
});

const snapshots::Register photos("gallery-fotochki", [](snapshots::Context &c) {
    voreravu::TForm2 &form = open(c, QStringLiteral("Фоточки"), QStringLiteral("fotochki.txt"));
    c.wait(1000);
    c.save(&form, QStringLiteral("gallery-fotochki-first"));
    // Picture 2 is smaller than the window: shown at its own size.
    c.click(c.find<voreravu::Label>(&form, "Label4"));
    c.wait(800);
    c.save(&form, QStringLiteral("gallery-fotochki-small"));
});

const snapshots::Register failed("gallery-error", [](snapshots::Context &c) {
    voreravu::TForm2 &form = open(c, QStringLiteral("Бэкстейджи"), QStringLiteral("missing-list.txt"));
    c.wait(1000);
    c.save(&form, QStringLiteral("gallery-error"));
});

} // namespace
