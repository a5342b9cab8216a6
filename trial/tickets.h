#pragma once

#include "trial/trialstate.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace voreravu {

class Random;

// A ticket list (trial/list.txt, trial/specials.txt): one ticket file name
// per line, relative to "trial/". Blank lines name nothing and are skipped.
QStringList parseTicketList(const QStringList &lines);

// An ordinary ticket file:
//   line 0     the number, four decimal digits
//   lines 1-7  the rows, top to bottom, nine characters each: a letter, or
//              "_" for a blank cell
// Lines after the seventh row are not read. Nothing when a line is missing
// or is not of its form.
std::optional<TicketFile> parseTicketFile(const QStringList &lines);

// A special ticket file: the ordinary lines 0 to 7, then
//   line 8     the hint shown over its card
//   line 9     the full address of the ticket's own picture
// Nothing unless all ten lines are there.
std::optional<TicketFile> parseSpecialTicketFile(const QStringList &lines);

// The captions of a ticket's 63 cells: character k of row r, a null
// character for "_". A cell holds a letter (white, black text) when
// IsAlphabet32Letter says so; any other caption is shown on a silver cell.
std::array<std::array<QChar, kTicketColumns>, kTicketRows> ticketCells(const TicketFile &ticket);

// A ticket number typed into the number box may be looked up only when it
// is one or more of the digits 0 to 9 and nothing else: the file it names
// is then trial/<typed>.txt and no typed text reaches another file.
bool isLookupNumber(const QString &typed);

// The ticket file read for a typed number, when it counts as found: line 0
// equals the first four characters of the typed text. A number starting
// with 3 or more is a special ticket and needs the special file's ten lines
// (its picture address); one below needs the ordinary lines. Nothing for
// any other file, and for typed text that may not be looked up.
std::optional<TicketFile> typedTicket(const QString &typed, const QStringList &lines);

// Whether a ticket of this number has a picture of its own: its number,
// read as a whole number, is 3000 or more.
bool hasOwnPicture(const TicketFile &ticket);

// The card caption of a list entry: "№ " and its first four characters.
QString cardCaption(const QString &entry);

// The random picks of one deal, made before any ticket file is fetched.
// Ordinary entries are drawn without putting back, one per card from the
// first dealt card on (card 1 is the number-entry card while ownTicketCard
// is on); a list shorter than the cards leaves the last cards empty. Then,
// while specialTickets is on, a count of 1 to 3 specials, each on a card
// that holds an ordinary ticket of this deal and no special yet, drawn
// uniformly among those, with an entry drawn without putting back from the
// special list. When the special list runs out with a special still due,
// the specials before it stand and specialsRanOut is set; when no card is
// left to take a special, fewer are placed.
struct SpecialPick {
    int card = 0;                // 1..9
    QString entry;

    bool operator==(const SpecialPick &) const = default;
};

struct DealPlan {
    bool numberEntryCard = false;             // card 1 reads "ввести номер"
    std::array<QString, kCards> ordinary;     // entry of card n at [n - 1]; empty: nothing dealt
    std::vector<SpecialPick> specials;        // in the order they are fetched
    bool specialsRanOut = false;

    bool operator==(const DealPlan &) const = default;
};

DealPlan planDeal(QStringList ordinary, QStringList specials, bool ownTicketCard, bool specialTickets,
                  Random &random);

// The text shown when special ticket k (1, 2, 3) of a deal cannot be
// fetched or read: "Ошибка подключения. 1222/0" followed by k and ".".
QString specialTicketErrorText(int k);

} // namespace voreravu
