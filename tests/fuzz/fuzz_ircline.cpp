// Fuzzes the line processing of the IRC protocol core. The input is a
// start phase (first byte) and received lines separated by LF. Besides the
// sanitizers' checks it traps on any written line that carries CR, LF or
// NUL before its own CR LF, i.e. on any line that could smuggle in a second
// command.

#include "irc/ircprotocol.h"

#include <cstddef>
#include <cstdint>

using namespace voreravu;

namespace {

class CheckingTransport : public IrcTransport
{
public:
    bool open(const QString &, quint16, QString *) override { return connected = true; }
    bool startReading(QString *) override { return true; }
    bool isOpen() const override { return connected; }
    bool write(const QByteArray &bytes, QString *) override
    {
        if (!bytes.endsWith("\r\n"))
            __builtin_trap();
        for (qsizetype i = 0; i + 2 < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\r' || c == '\n' || c == '\0')
                __builtin_trap();
        }
        return true;
    }
    QByteArray localAddress() override { return "127.0.0.1"; }
    void close() override { connected = false; }
    void closeSocket() override { connected = false; }
    bool connected = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    CheckingTransport transport;
    IrcProtocol core(&transport);
    qint64 clock = 0;
    core.setClock([&clock] { return clock += 300; }, [] { return QDateTime(QDate(2018, 2, 11), QTime(19, 30, 5)); });
    core.SetNick("Zevazu40718");
    core.SetAltNick("ZavozOdev");
    core.SetUsername("vovezi_banned");
    core.SetRealName("Varerodi");
    core.SetReplies({QByteArray(), "vovezi 9.29", QByteArray(), "Vovezi Voreravu"});
    qint64 seen = 0;
    core.setMessageHandler([&](const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content) {
        seen += user.Nick.size() + content.size() + (channel ? channel->Name.size() : 0);
    });
    core.setJoinedHandler([&](const TIdIRCChannel &channel) { seen += channel.Name.size(); });
    core.Connect();
    if (mode & 1)
        core.processLine(":irc.test 001 Zevazu40718 :Welcome");
    if (mode & 2)
        core.processLine(":Zevazu40718!u@h JOIN :#Game");

    for (const QByteArray &raw : input.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const IrcLine split = splitIrcLine(line);
        // Every field lies within the line.
        const auto inside = [&line](QByteArrayView field) {
            return field.isEmpty()
                || (field.data() >= line.constData() && field.data() + field.size() <= line.constData() + line.size());
        };
        for (const QByteArrayView slot : split.params) {
            if (!inside(slot))
                __builtin_trap();
        }
        if (!inside(split.senderNick) || !inside(split.senderAddress) || !inside(split.command) || !inside(split.text))
            __builtin_trap();
        core.processLine(line);
        if (mode & 4) {
            // Caller texts taken from the input must not inject commands either.
            core.Say(line, line);
            core.Join(line, line);
            core.SetNick(line);
        }
        if (mode & 8)
            core.Connect();
    }
    core.Disconnect(true);
    return seen < 0 ? 1 : 0;
}
