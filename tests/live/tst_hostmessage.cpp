// The host's messages: which text asks for which action, with which payload.
#include "live/hostmessage.h"
#include "tests/support/printers.h"

#include <QTest>

using namespace voreravu;

// Registers HostMessage with Qt's metatype system so QTest::addColumn and QFETCH can carry it as a
// data column.
Q_DECLARE_METATYPE(voreravu::HostMessage)

class HostMessageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a raw text and whether it arrived privately with the HostMessage the parser
    // must return. A default-constructed HostMessage{} is the expected result for any text that
    // asks for no action.
    void parse_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("isPrivate");
        QTest::addColumn<HostMessage>("expected");
        // Builds an expected message from an action and an optional payload. Leaving the payload
        // out gives an empty QString, which is what the "!content=" and "!joker=" rows expect.
        const auto message = [](HostAction action, const QString &payload = {}) {
            return HostMessage{action, payload};
        };
        // Names for the isPrivate column, so each row reads as where the text arrived: false for
        // the channel, true for a private message.
        const bool inChannel = false;
        const bool privately = true;

        QTest::newRow("board content") << QStringLiteral("!content=АБВ.") << inChannel
                                       << message(HostAction::BoardContent, QStringLiteral("АБВ."));
        QTest::newRow("empty board content") << QStringLiteral("!content=") << inChannel
                                             << message(HostAction::BoardContent);
        QTest::newRow("drawn letter") << QStringLiteral("!letter=Ж.") << inChannel
                                      << message(HostAction::DrawnLetter, QStringLiteral("Ж."));
        QTest::newRow("status word carried as it is") << QStringLiteral("!status=идёт") << inChannel
                                                      << message(HostAction::Status, QStringLiteral("идёт"));
        QTest::newRow("free status text") << QStringLiteral("!status=Перерыв 5 минут") << inChannel
                                          << message(HostAction::Status, QStringLiteral("Перерыв 5 минут"));
        QTest::newRow("current results")
            << QStringLiteral("!sovp=5|0|3|0|0|0|0|6,44|0,00|1,20|0,00|0,00|0,00|0,00") << inChannel
            << message(HostAction::CurrentResults, QStringLiteral("5|0|3|0|0|0|0|6,44|0,00|1,20|0,00|0,00|0,00|0,00"));
        QTest::newRow("joker heading") << QStringLiteral("!joker=ДЖОКЕР") << inChannel
                                       << message(HostAction::JokerHeading, QStringLiteral("ДЖОКЕР"));
        QTest::newRow("empty joker heading") << QStringLiteral("!joker=") << inChannel
                                             << message(HostAction::JokerHeading);
        QTest::newRow("joker heading reading off") << QStringLiteral("!joker=off") << inChannel
                                                   << message(HostAction::JokerHeading, QStringLiteral("off"));
        // "!joker off", with no equals sign, is an action of its own, separate from the
        // "!joker=off" heading above. It is recognised both in the channel and privately.
        QTest::newRow("joker off") << QStringLiteral("!joker off") << inChannel << message(HostAction::JokerOff);
        QTest::newRow("joker off privately") << QStringLiteral("!joker off") << privately
                                             << message(HostAction::JokerOff);
        // These rows require the whole text to equal "!joker off": a trailing blank, extra letters
        // or a carriage return each leave no action.
        QTest::newRow("joker off with a blank after") << QStringLiteral("!joker off ") << inChannel << HostMessage{};
        QTest::newRow("joker off with text after") << QStringLiteral("!joker offline") << inChannel << HostMessage{};
        QTest::newRow("joker off with a line break after") << QStringLiteral("!joker off\r") << inChannel
                                                           << HostMessage{};
        // The admin grant is accepted only privately and only as the exact lowercase text. The
        // next three rows show that the channel, trailing text and capitals each give no action.
        QTest::newRow("admin grant privately") << QStringLiteral("!opsgrant") << privately
                                               << message(HostAction::AdminGrant);
        QTest::newRow("admin grant in the channel") << QStringLiteral("!opsgrant") << inChannel << HostMessage{};
        QTest::newRow("admin grant with text after") << QStringLiteral("!opsgrant now") << privately << HostMessage{};
        QTest::newRow("admin grant in capitals") << QStringLiteral("!OPSGRANT") << privately << HostMessage{};
        QTest::newRow("status privately") << QStringLiteral("!status=ожидание") << privately
                                          << message(HostAction::Status, QStringLiteral("ожидание"));

        // Prefixes are matched case-sensitively, only at the very start of the text, and only
        // together with their equals sign. A bare or shortened prefix gives no action.
        QTest::newRow("prefix in other case") << QStringLiteral("!Content=АБВ") << inChannel << HostMessage{};
        QTest::newRow("status in capitals") << QStringLiteral("!STATUS=идёт") << inChannel << HostMessage{};
        QTest::newRow("a blank before the prefix") << QStringLiteral(" !letter=Ж.") << inChannel << HostMessage{};
        QTest::newRow("prefix without its equals sign") << QStringLiteral("!content") << inChannel << HostMessage{};
        QTest::newRow("prefix cut short") << QStringLiteral("!sov") << inChannel << HostMessage{};
        QTest::newRow("joker without equals sign") << QStringLiteral("!joker") << inChannel << HostMessage{};
        // Text that is not a host command gives the empty message in either place. This includes a
        // client command starting with '@' and a null QString.
        QTest::newRow("an ordinary chat line") << QStringLiteral("привет всем") << inChannel << HostMessage{};
        QTest::newRow("the client's own command") << QStringLiteral("@next") << inChannel << HostMessage{};
        QTest::newRow("empty text") << QString() << inChannel << HostMessage{};
        QTest::newRow("empty text privately") << QString() << privately << HostMessage{};

        // Only the first prefix is matched. Everything after its equals sign is kept verbatim as
        // payload, even when it looks like another command.
        QTest::newRow("the first prefix wins, the rest is payload")
            << QStringLiteral("!content=!letter=Ж.") << inChannel
            << message(HostAction::BoardContent, QStringLiteral("!letter=Ж."));
        // Control characters, NUL among them, pass into the payload unchanged, so parsing must not
        // stop at a zero character.
        QTest::newRow("control characters are payload")
            << QStringLiteral("!status=") + QChar(0x01) + QChar(0x00) + QStringLiteral("x") << inChannel
            << message(HostAction::Status, QString(QChar(0x01)) + QChar(0x00) + QStringLiteral("x"));
        // A 10,000-character payload must come back whole, with no length cap applied.
        QTest::newRow("10,000-character payload")
            << QStringLiteral("!content=") + QString(10000, QChar(u'Я')) << inChannel
            << message(HostAction::BoardContent, QString(10000, QChar(u'Я')));
    }
    // Runs one row: fetches the three columns and compares parseHostMessage's result with the
    // expected message, which needs HostMessage to support ==.
    void parse()
    {
        QFETCH(QString, content);
        QFETCH(bool, isPrivate);
        QFETCH(HostMessage, expected);
        QCOMPARE(parseHostMessage(content, isPrivate), expected);
    }
};

// Runs the tests under a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(HostMessageTest)
#include "tst_hostmessage.moc"
