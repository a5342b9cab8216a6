// The main window: the menu, the mini-game list after its fold, the results
// list against the demo content, and the results list when the content
// server cannot be reached.
#include "snapshots.h"

#include "core/contentfetch.h"
#include "app/tform1.h"

namespace {

void clickMenuItem(voreravu::TForm1 *window, int index)
{
    Q_EMIT window->menuItem(index).caption->clicked();
}

const snapshots::Register menu("main window menu", [](snapshots::Context &c) {
    voreravu::TForm1 *window = c.forms().form1();
    window->show();
    c.wait(100);
    c.save(window, QStringLiteral("main-menu"));
});

const snapshots::Register miniGames("main window mini-games", [](snapshots::Context &c) {
    voreravu::TForm1 *window = c.forms().form1();
    window->show();
    clickMenuItem(window, 1);
    c.wait(400);
    c.save(window, QStringLiteral("main-fold-in-progress"));
    c.wait(3200);
    c.save(window, QStringLiteral("main-minigames"));
});

const snapshots::Register results("main window results list", [](snapshots::Context &c) {
    voreravu::TForm1 *window = c.forms().form1();
    window->show();
    clickMenuItem(window, 3);
    c.wait(3800);
    c.save(window, QStringLiteral("main-results"));
});

const snapshots::Register resultsError("main window results error", [](snapshots::Context &c) {
    // Port 9 on the loopback refuses the connection.
    voreravu::SetContentRootForTesting(QStringLiteral("http://127.0.0.1:9/"));
    voreravu::TForm1 *window = c.forms().form1();
    window->show();
    clickMenuItem(window, 3);
    c.wait(3800);
    c.save(window, QStringLiteral("main-results-error"));
    voreravu::SetContentRootForTesting(QString());
});

} // namespace
