// The results window: a loaded game, the notice after a copy, and a failed
// download.
#include "snapshots.h"

#include "windows/tform10.h"

namespace {

void Open(voreravu::TForm10 *form, const QString &shortFile, const QString &fullFile)
{
    form->Label83->setText(shortFile);
    form->Label84->setText(fullFile);
    form->show();
    form->Timer1->start();
}

const snapshots::Register loaded("results-loaded", [](snapshots::Context &c) {
    voreravu::TForm10 *form = c.forms().form10();
    Open(form, QStringLiteral("short1.txt"), QStringLiteral("entire1.txt"));
    c.wait(600);
    c.save(form, QStringLiteral("results-loaded"));
    form->Label73Click();
    c.wait(100);
    c.save(form, QStringLiteral("results-copied"));
});

const snapshots::Register failed("results-error", [](snapshots::Context &c) {
    voreravu::TForm10 *form = c.forms().form10();
    Open(form, QStringLiteral("short3.txt"), QStringLiteral("entire3.txt"));
    c.wait(600);
    // The same window again, now with a full file the server does not have.
    Open(form, QStringLiteral("short4.txt"), QStringLiteral("missing.txt"));
    c.wait(600);
    c.save(form, QStringLiteral("results-error"));
});

} // namespace
