#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

namespace voreravu {

// The sizes of the trial game: a ticket of 7 rows by 9 columns played in 63
// moves, nine cards to deal from, nine hashes, three trees, three bonuses.
inline constexpr int kTicketRows = 7;
inline constexpr int kTicketColumns = 9;
inline constexpr int kMoves = kTicketRows * kTicketColumns;
inline constexpr int kCards = 9;
inline constexpr int kHashes = 9;
inline constexpr int kTrees = 3;
inline constexpr int kBonuses = 3;
inline constexpr int kUnlimitedBonusUses = 63;
inline constexpr int kFirstSpecialNumber = 3000; // ticket numbers from here on are special tickets

// The phase of the trial window. Every handler checks it first and does
// nothing in the wrong phase; statusText gives the word the window shows.
enum class TrialStatus {
    NotLoaded,        // "статус": nothing loaded yet
    LoadingContent,   // "загрузка фона": trees and pictures on their way
    ChoosingTicket,   // "загрузка билетов": tickets dealt, ticket and tree being chosen
    ChoosingHash,     // "выбор хэша": the hash list is on show
    Playing,          // "идёт игра": moves allowed
    Notice,           // "оповещение": the next-move notice waits for an answer
    SecondBonus,      // "второй бонус": the letters-of-the-next-move dialog is open
    Stopping,         // "стопигра": the last move was made, the game is being scored
    GameOver,         // "игра окончена": F2 starts a new game
    Reviewing,        // "смотрим результаты": the review is on show
    StartingNewGame,  // "запуск новой игры": the reset before the next deal
};

QString statusText(TrialStatus status);

// A colour as three bytes, as a tree file gives it.
struct TreeColor {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const TreeColor &) const = default;
};

// One tree: the prize rules of a game, read from its file (see trees.h).
struct TreeRules {
    QString title;                  // line 0: kept, not shown
    QString picturePath;            // line 2: the column picture, relative to "trial/"
    QString description;            // line 4: shown under the hash list
    std::array<qint64, kTicketRows> prizes{}; // lines 6..12: prize for 1..7 lines (0 lines win nothing)
    std::array<int, kBonuses> bonusCounts{};  // lines 14..16: starting uses of bonus 1, 2, 3
    qint64 rowBonus = 0;            // line 18: what the row bonus adds
    QString bonusPicturePath;       // line 20: shown while the row bonus pays, relative to "trial/"
    TreeColor color;                // line 22: the strip above the description

    bool operator==(const TreeRules &) const = default;
};

// A ticket as its file gives it (see tickets.h): a number of four digits
// and seven rows of nine characters, each a letter or "_" for a blank.
// A special ticket (number 3000 and up) also has a hint for its card and
// the full address of its own picture.
struct TicketFile {
    QString number;              // line 0
    QStringList rows;            // lines 1..7, nine characters each
    QString hint;                // line 8, special tickets only
    QString pictureAddress;      // line 9, special tickets only

    bool operator==(const TicketFile &) const = default;
};

// What a card of the deal holds.
enum class CardKind {
    Hidden,      // nothing dealt to it in this game
    NumberEntry, // card 1 reading "ввести номер": loads a ticket by its number
    Ordinary,
    Special,     // a special ticket, with its hint and its own picture
};

struct DealtCard {
    CardKind kind = CardKind::Hidden;
    QString caption;             // "№ 0123", or "ввести номер"
    TicketFile ticket;

    bool operator==(const DealtCard &) const = default;
};

// One of the nine hashes of a game: its source string (63 letters, mostly
// capitals, then "_" and a Latin tail), the 63 letters it draws in
// capitals, and the MD5 text of the source's Windows-1251 bytes.
struct HashDraw {
    QString source;
    QString letters;             // letter of move s is letters[s - 1]
    QByteArray digest;
    bool played = false;         // in play at some time of this game: its row is silver, not offered again

    bool operator==(const HashDraw &) const = default;
};

// The state the trial game shares between its window and its rules. Numbers
// that the window shows in words before they are set (TicketCard "билет",
// TreeNumber "вариант игры", ChosenHash "№ хэша") are 0 until then; cards,
// trees, hashes, rows and columns are counted from 1 where they are numbers
// and indexed from 0 in the arrays.
struct TrialState {
    TrialStatus status = TrialStatus::NotLoaded;   // Status
    int ticketCard = 0;          // TicketCard: 1..9, the card whose ticket is on show
    int treeNumber = 0;          // TreeNumber, also ChosenTree: 1..3
    QString hashLetters;         // HashLetters: the letters of the last generated hash ("исходник" before)
    int chosenHash = 0;          // ChosenHash: 1..9, the hash in play
    int matches = 0;             // Matches: matched cells in this game
    qint64 winnings = 0;         // Winnings of the current game
    int lastMatchRow = 0;        // LastMatchRow
    int lines = 0;               // Lines: rows with at least one match
    qint64 totalPrize = 0;       // TotalPrize: winnings summed over all games of the run
    bool unlimitedBonuses = false; // UnlimitedBonuses ("вкл." once the console's command ran)
    bool ownTicketCard = true;   // OwnTicketCard: card 1 is the number-entry card
    bool specialTickets = true;  // SpecialTickets: special tickets are dealt
    int move = 1;                // Move: the next move 1..63, 64 after the last
    int cursorX = 1;             // CursorX: column 1..9 of the next move's cell
    int cursorY = 1;             // CursorY: row 1..7 (8 after the last move)
    std::array<int, kBonuses> bonusLeft{}; // Bonus1Left, Bonus2Left, Bonus3Left
    int bonus2Pick = -1;         // Bonus2Pick
    int gameNumber = 1;          // GameNumber
    qint64 rowBonusAmount = 0;   // RowBonusAmount
    std::array<bool, kTicketRows> rowAwarded{}; // RowAwarded: the row bonus was paid for row 1..7

    std::array<TreeRules, kTrees> trees;  // the tree table, loaded once per run
    std::array<DealtCard, kCards> cards;  // the deal of this game

    // The ticket on show: its number as printed ("№ " and this), and each
    // cell's caption, a null character for a blank. A cell matches a drawn
    // letter only when its caption equals it exactly.
    QString ticketNumber;
    std::array<std::array<QChar, kTicketColumns>, kTicketRows> ticket{};
    std::array<std::array<bool, kTicketColumns>, kTicketRows> matched{}; // crossed out in this game

    std::array<HashDraw, kHashes> hashes; // the nine hashes of this game
};

} // namespace voreravu
