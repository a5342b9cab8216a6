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
    bool Open(const QString &, quint16, QString *) override { return open = true; }
    bool StartReading(QString *) override { return true; }
    bool IsOpen() const override { return open; }
    bool Write(const QByteArray &bytes, QString *) override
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
    QByteArray LocalAddress() override { return "127.0.0.1"; }
    void Close() override { open = false; }
    void CloseSocket() override { open = false; }
    bool open = false;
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
    core.SetClock([&clock] { return clock += 300; }, [] { return QDateTime(QDate(2018, 2, 11), QTime(19, 30, 5)); });
    core.SetNick("Zevazu40718");
    core.SetAltNick("ZavozOdev");
    core.SetUsername("vovezi_banned");
    core.SetRealName("Varerodi");
    core.SetReplies({QByteArray(), "vovezi 9.29", QByteArray(), "Vovezi Voreravu"});
    qint64 seen = 0;
    core.SetMessageHandler([&](const TIdIRCUser &user, const TIdIRCChannel *channel, const QByteArray &content) {
        seen += user.Nick.size() + content.size() + (channel ? channel->Name.size() : 0);
    });
    core.SetJoinedHandler([&](const TIdIRCChannel &channel) { seen += channel.Name.size(); });
    core.Connect();
    if (mode & 1)
        core.ProcessLine(":irc.test 001 Zevazu40718 :Welcome");
    if (mode & 2)
        core.ProcessLine(":Zevazu40718!u@h JOIN :#Game");

    for (const QByteArray &raw : input.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const IrcLine split = SplitIrcLine(line);
        // Every field lies within the line.
        const auto inside = [&line](QByteArrayView field) {
            return field.isEmpty()
                || (field.data() >= line.constData() && field.data() + field.size() <= line.constData() + line.size());
        };
        for (const QByteArrayView slot : split.Params) {
            if (!inside(slot))
                __builtin_trap();
        }
        if (!inside(split.SenderNick) || !inside(split.SenderAddress) || !inside(split.Command) || !inside(split.Text))
            __builtin_trap();
        core.ProcessLine(line);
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
