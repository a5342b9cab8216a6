// The live view: before connecting, during the connection animation, and in
// a game the host's messages drive: a board with its blinking newest cell,
// a drawn letter, the current results, the joker, the admin panel and a
// lost connection. No IRC server runs here: the messages come in through
// the IRC client's own signals, as it raises them.
#include "snapshots.h"

#include "app/tform1.h"
#include "core/cp1251.h"
#include "core/timerstep.h"
#include "irc/tidirc.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

using voreravu::TIdIRC;

// The main window with its live view open.
voreravu::TForm1 &openLiveView(snapshots::Context &c)
{
    voreravu::TForm1 &window = c.registry().form1();
    window.show();
    c.wait(300); // the live view's pictures
    c.click(c.find<voreravu::Label>(&window, "liveLink"));
    c.wait(300);
    return window;
}

TIdIRC *irc(voreravu::TForm1 &window)
{
    return window.findChild<TIdIRC *>();
}

void hostSays(voreravu::TForm1 &window, const QString &text, bool privately = false)
{
    const voreravu::TIdIRCUser host{"Vedushiy", "host@127.0.0.1", 1};
    const voreravu::TIdIRCChannel channel{"#zozaza", true};
    Q_EMIT irc(window)->OnMessage(irc(window), host, privately ? nullptr : &channel,
                                  voreravu::ToCp1251(text).value_or(QByteArray()));
}

// In the channel with the board revealed, as after a connection.
void inTheGame(snapshots::Context &c, voreravu::TForm1 &window)
{
    const voreravu::TIdIRCChannel channel{"#zozaza", true};
    Q_EMIT irc(window)->OnJoined(irc(window), channel);
    c.find<voreravu::Label>(&window, "prompt")->hide();
    c.find<voreravu::Label>(&window, "connectLink")->hide();
    c.find<voreravu::TimerStep>(&window, "boardReveal")->start();
    c.wait(1700);
    hostSays(window, QStringLiteral("!status=Игра в самом разгаре!"));
    hostSays(window, QStringLiteral("!content=КСЬДБЧШ?=АЯЕМ."));
    c.wait(4000); // the table and joker pictures
}

const snapshots::Register beforeConnecting("live view before connecting", [](snapshots::Context &c) {
    voreravu::TForm1 &window = openLiveView(c);
    c.save(&window, QStringLiteral("live-before-connect"));
});

const snapshots::Register animation("live view connection animation", [](snapshots::Context &c) {
    voreravu::TForm1 &window = openLiveView(c);
    // The animation as it runs while the connection is made.
    c.find<voreravu::Label>(&window, "prompt")->setText(QStringLiteral("Идёт подключение..."));
    c.find<voreravu::Label>(&window, "connectLink")->hide();
    c.find<voreravu::TimerStep>(&window, "connectionAnimation")->start();
    c.wait(2500);
    c.save(&window, QStringLiteral("live-animation"));
    c.find<voreravu::TimerStep>(&window, "connectionAnimation")->disable();
});

const snapshots::Register game("live view in a game", [](snapshots::Context &c) {
    voreravu::TForm1 &window = openLiveView(c);
    inTheGame(c, window);
    hostSays(window, QStringLiteral("!content=КСЬДБЧШ?=АЯЕМО."));
    c.wait(1150); // the newest cell highlighted
    c.save(&window, QStringLiteral("live-board-blinking"));

    hostSays(window, QStringLiteral("!letter=Ж."));
    c.wait(300);
    c.save(&window, QStringLiteral("live-drawn-letter"));
    c.wait(2000);

    hostSays(window, QStringLiteral("!sovp=12|5|3|1|0|0|0|6,44|18,20|51,00|120,00|0,00|0,00|0,00"));
    c.wait(1000);
    c.save(&window, QStringLiteral("live-results"));

    hostSays(window, QStringLiteral("!joker=ДЖОКЕР"));
    c.wait(600);
    c.save(&window, QStringLiteral("live-joker"));
    hostSays(window, QStringLiteral("!joker off"));

    Q_EMIT irc(window)->OnDisconnected(irc(window));
    c.wait(100);
    c.save(&window, QStringLiteral("live-connection-lost"));
});

const snapshots::Register admin("live view admin panel", [](snapshots::Context &c) {
    voreravu::TForm1 &window = openLiveView(c);
    inTheGame(c, window);
    // The grant's box is modal: the picture is taken while it is up.
    QTimer::singleShot(300, &window, [&c, &window] {
        c.save(&window, QStringLiteral("live-admin"));
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
                box->accept();
    });
    hostSays(window, QStringLiteral("!opsgrant"), true);
});

} // namespace
