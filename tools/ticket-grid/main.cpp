// ticket-grid [--md5] [--] SOURCE
//
// Prints the 7 rows of 9 letters of the ticket whose source string is
// SOURCE (UTF-8 on the command line, hashed as its Windows-1251 bytes, as
// the client's ticket checker does), one row per line, letters separated by
// one blank; with --md5, prints the MD5 text of the source's Windows-1251
// bytes instead. "--" ends the options, for a source string that starts
// with "--".
//
// Exit status: 0 on success, 1 on a usage error, 2 when SOURCE is not valid
// UTF-8 or holds a character that has no Windows-1251 byte.
#include "core/cp1251.h"
#include "live/ticketgrid.h"

#include <QStringDecoder>

#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fputs("usage: ticket-grid [--md5] [--] SOURCE\n", stderr);
    return 1;
}

void Print(const QByteArray &utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    bool md5 = false;
    int i = 1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--md5") == 0) {
            md5 = true;
        } else if (std::strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        } else {
            break;
        }
    }
    if (argc - i != 1)
        return Usage();

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString source = utf8.decode(QByteArrayView(argv[i], qsizetype(std::strlen(argv[i]))));
    if (utf8.hasError()) {
        std::fputs("ticket-grid: the source string is not valid UTF-8\n", stderr);
        return 2;
    }
    const std::optional<QByteArray> bytes = voreravu::ToCp1251(source);
    if (!bytes) {
        std::fputs("ticket-grid: the source string holds a character that has no Windows-1251 byte, "
                   "so it cannot be a ticket's source string\n", stderr);
        return 2;
    }
    if (md5) {
        Print(voreravu::Md5Text(*bytes) + '\n');
        return 0;
    }
    if (source.isEmpty()) {
        std::fputs("ticket-grid: the source string is empty; the checker shows no grid for it\n", stderr);
        return 1;
    }
    const QString letters = voreravu::TicketLettersFromBytes(*bytes);
    for (int row = 0; row < voreravu::kTicketRows; ++row) {
        QString line;
        for (int column = 0; column < voreravu::kTicketColumns; ++column) {
            if (column > 0)
                line += QLatin1Char(' ');
            line += letters[row * voreravu::kTicketColumns + column];
        }
        Print(line.toUtf8() + '\n');
    }
    return 0;
}
