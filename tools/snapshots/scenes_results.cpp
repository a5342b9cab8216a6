// The results window: a loaded game, the notice after a copy, and a failed
// download.
#include "snapshots.h"

#include "widgets/controls.h"
#include "windows/tform10.h"

namespace {

const snapshots::Register loaded("results-loaded", [](snapshots::Context &c) {
    voreravu::TForm10 &form = c.results();
    form.openGame(QStringLiteral("short1.txt"), QStringLiteral("entire1.txt"));
    c.wait(600);
    c.save(&form, QStringLiteral("results-loaded"));
    c.click(c.find<voreravu::Label>(&form, "Label73"));
    c.wait(100);
    c.save(&form, QStringLiteral("results-copied"));
});

const snapshots::Register failed("results-error", [](snapshots::Context &c) {
    voreravu::TForm10 &form = c.results();
    form.openGame(QStringLiteral("short3.txt"), QStringLiteral("entire3.txt"));
    c.wait(600);
    // The same window again, now with a full file the server does not have.
    form.openGame(QStringLiteral("short4.txt"), QStringLiteral("missing.txt"));
    c.wait(600);
    c.save(&form, QStringLiteral("results-error"));
});

} // namespace
