// The main window: the menu, the mini-game list after its fold, the results
// list against the demo content, and the results list when the content
// server cannot be reached. The window is driven by clicks on its named
// menu captions only.
#include "snapshots.h"

#include "app/tform1.h"
#include "widgets/controls.h"

namespace {

// Menu captions are named menuCaption1 (checker) to menuCaption5 (exit).
void clickMenuItem(snapshots::Context &c, voreravu::TForm1 &window, const char *caption)
{
    c.click(c.find<voreravu::Label>(&window, caption));
}

const snapshots::Register menu("main window menu", [](snapshots::Context &c) {
    voreravu::TForm1 &window = c.registry().form1();
    window.show();
    c.wait(100);
    c.save(&window, QStringLiteral("main-menu"));
});

const snapshots::Register miniGames("main window mini-games", [](snapshots::Context &c) {
    voreravu::TForm1 &window = c.registry().form1();
    window.show();
    c.wait(100);
    clickMenuItem(c, window, "menuCaption2");
    c.wait(400);
    c.save(&window, QStringLiteral("main-fold-in-progress"));
    c.wait(3200);
    c.save(&window, QStringLiteral("main-minigames"));
});

const snapshots::Register results("main window results list", [](snapshots::Context &c) {
    voreravu::TForm1 &window = c.registry().form1();
    window.show();
    c.wait(100);
    clickMenuItem(c, window, "menuCaption4");
    c.wait(3800);
    c.save(&window, QStringLiteral("main-results"));
});

const snapshots::Register resultsError("main window results error", [](snapshots::Context &c) {
    // Port 9 on the loopback refuses the connection.
    c.parts().contentRoot = QStringLiteral("http://127.0.0.1:9/");
    voreravu::TForm1 &window = c.registry().form1();
    window.show();
    c.wait(100);
    clickMenuItem(c, window, "menuCaption4");
    c.wait(3800);
    c.save(&window, QStringLiteral("main-results-error"));
});

} // namespace
