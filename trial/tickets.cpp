/*
 * Pure helpers for the trial's ticket data: list files of ticket names, line-based ticket files,
 * cell captions, lookup of a typed number, and the random picks of a deal. Validation is strict
 * and all-or-nothing, so a ticket is returned whole or not at all. planDeal takes its lists by
 * value and removes each drawn entry, so nothing is drawn twice within one deal.
 */
#include "trial/tickets.h"

#include "core/letters.h"
#include "core/random.h"
#include "core/utilities.h"

namespace voreravu {

namespace {

// A number line plus seven rows gives eight lines; a special file adds the hint and the picture
// address for ten.
constexpr int kOrdinaryTicketLines = 1 + kTicketRows;
constexpr int kSpecialTicketLines = kOrdinaryTicketLines + 2;

} // namespace

QStringList parseTicketList(const QStringList &lines)
{
    QStringList entries;
    for (const QString &line : lines) {
        // Lines of only whitespace are skipped, but kept lines are appended untrimmed.
        if (!line.trimmed().isEmpty())
            entries.append(line);
    }
    return entries;
}

std::optional<TicketFile> parseTicketFile(const QStringList &lines)
{
    if (lines.size() < kOrdinaryTicketLines)
        return std::nullopt;
    if (lines[0].size() != 4 || !IsDecimalDigits(lines[0]))
        return std::nullopt;
    TicketFile ticket;
    ticket.number = lines[0];
    for (int r = 1; r <= kTicketRows; ++r) {
        if (lines[r].size() != kTicketColumns)
            return std::nullopt;
        ticket.rows.append(lines[r]);
    }
    return ticket;
}

std::optional<TicketFile> parseSpecialTicketFile(const QStringList &lines)
{
    if (lines.size() < kSpecialTicketLines)
        return std::nullopt;
    std::optional<TicketFile> ticket = parseTicketFile(lines);
    if (!ticket)
        return std::nullopt;
    ticket->hint = lines[8];
    ticket->pictureAddress = lines[9];
    return ticket;
}

std::array<std::array<QChar, kTicketColumns>, kTicketRows> ticketCells(const TicketFile &ticket)
{
    std::array<std::array<QChar, kTicketColumns>, kTicketRows> cells{};
    // Both bounds guard against short input, so missing rows or characters stay as null
    // characters.
    for (int r = 0; r < kTicketRows && r < ticket.rows.size(); ++r) {
        const QString &row = ticket.rows[r];
        for (int k = 0; k < kTicketColumns && k < row.size(); ++k)
            cells[size_t(r)][size_t(k)] = row[k] == u'_' ? QChar() : row[k];
    }
    return cells;
}

bool isLookupNumber(const QString &typed)
{
    return IsDecimalDigits(typed);
}

std::optional<TicketFile> typedTicket(const QString &typed, const QStringList &lines)
{
    if (!isLookupNumber(typed))
        return std::nullopt;
    // The first typed digit picks the format: "3012" needs the ten-line special file and "0042"
    // the eight-line one.
    const bool ownPicture = typed[0] >= u'3';
    std::optional<TicketFile> ticket = ownPicture ? parseSpecialTicketFile(lines) : parseTicketFile(lines);
    // Only the first four characters are compared, so a typed "12345" matches a file numbered
    // "1234".
    if (!ticket || ticket->number != typed.left(4))
        return std::nullopt;
    return ticket;
}

bool hasOwnPicture(const TicketFile &ticket)
{
    return IsDecimalDigits(ticket.number) && ticket.number.toInt() >= kFirstSpecialNumber;
}

QString cardCaption(const QString &entry)
{
    return QStringLiteral("№ ") + entry.left(4);
}

DealPlan planDeal(QStringList ordinary, QStringList specials, bool ownTicketCard, bool specialTickets,
                  Random &random)
{
    DealPlan plan;
    plan.numberEntryCard = ownTicketCard;
    // With ownTicketCard on, card 1 is kept for number entry and the ordinary draws start at card
    // 2.
    const int firstCard = ownTicketCard ? 2 : 1;
    for (int n = firstCard; n <= kCards && !ordinary.isEmpty(); ++n)
        plan.ordinary[size_t(n - 1)] = ordinary.takeAt(random.below(int(ordinary.size())));
    if (!specialTickets)
        return plan;

    const int count = 1 + random.below(3);
    std::vector<int> open; // cards with an ordinary ticket and no special yet
    for (int n = 1; n <= kCards; ++n) {
        if (!plan.ordinary[size_t(n - 1)].isEmpty())
            open.push_back(n);
    }
    for (int k = 1; k <= count && !open.empty(); ++k) {
        // The card is drawn before the special list is checked, so running out leaves that card
        // without a special.
        const int at = random.below(int(open.size()));
        const int card = open[size_t(at)];
        if (specials.isEmpty()) {
            plan.specialsRanOut = true;
            break;
        }
        // The card leaves the open list, so no card takes a second special.
        open.erase(open.begin() + at);
        plan.specials.push_back({card, specials.takeAt(random.below(int(specials.size())))});
    }
    return plan;
}

QString specialTicketErrorText(int k)
{
    return QStringLiteral("Ошибка подключения. 1222/0%1.").arg(k);
}

} // namespace voreravu
