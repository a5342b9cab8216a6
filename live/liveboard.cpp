/*
 * Turns a "!content=" text into the 63-cell board and supplies the painting rules around it:
 * colours per cell kind, the blink look at each count, and the drawn-letter picture for a payload.
 * parseLiveBoard fills cells in reading order and records the blink target; the colour and blink
 * functions are pure choices among the constants of livecolors.h; drawnLetterPicture looks the
 * payload up in a fixed table built on first use.
 */
#include "live/liveboard.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace voreravu {

namespace {

// The one-character text of c. A board's characters are nearly always ASCII
// or Cyrillic: their texts are made once and shared, so a board costs no
// allocation per cell.
QString cellText(QChar c)
{
    constexpr char16_t kCyrillicFirst = 0x0400;
    constexpr int kAscii = 0x80;
    constexpr int kCyrillic = 0x60; // U+0400 to U+045F: А to я, Ё and ё among them
    // Indices 0..127 hold the ASCII texts and 128..223 the Cyrillic block; as a function-local
    // static the table is built once, on first call.
    static const std::array<QString, kAscii + kCyrillic> shared = [] {
        std::array<QString, kAscii + kCyrillic> texts;
        for (int i = 0; i < kAscii; ++i)
            texts[size_t(i)] = QString(QChar(char16_t(i)));
        for (int i = 0; i < kCyrillic; ++i)
            texts[size_t(kAscii + i)] = QString(QChar(char16_t(kCyrillicFirst + i)));
        return texts;
    }();
    const char16_t code = c.unicode();
    // Returning a shared QString only adds a reference to its data, which is why no characters are
    // allocated per cell.
    if (code < kAscii)
        return shared[code];
    if (code >= kCyrillicFirst && code < kCyrillicFirst + kCyrillic)
        return shared[size_t(kAscii + code - kCyrillicFirst)];
    // Any other character gets a freshly allocated one-character string.
    return QString(c);
}

} // namespace

LiveBoard parseLiveBoard(const QString &text)
{
    LiveBoard board;
    // Characters past the 63rd are dropped; a shorter text leaves the remaining cells at their
    // default, Empty with no letter.
    const qsizetype used = std::min<qsizetype>(text.size(), kLiveBoardCells);
    for (qsizetype i = 0; i < used; ++i) {
        const QChar c = text.at(i);
        LiveCell &cell = board.cells[size_t(i)];
        if (c == u'.') {
            // A "." at index i targets cell i - 1: index 10 gives cell 9, row 2 column 1; index 9
            // gives cell 8, row 1 column 9; index 0 targets cell 0 itself. A later "." overwrites
            // the target.
            const int target = i == 0 ? 0 : int(i) - 1;
            board.blinkTarget = LiveCellPosition{target / kLiveBoardColumns + 1, target % kLiveBoardColumns + 1};
            // Skipping the rest leaves the dot's own cell Empty, whatever the dot targets.
            continue;
        }
        cell.letter = cellText(c);
        cell.kind = c == u'=' ? LiveCellKind::Equals : c == u'?' ? LiveCellKind::Question : LiveCellKind::Letter;
    }
    return board;
}

LiveCellColors liveCellColors(LiveCellKind kind)
{
    switch (kind) {
    case LiveCellKind::Empty:
        return {kLiveGray, kLiveBlack};
    case LiveCellKind::Letter:
        return {kLiveWhite, kLiveBlack};
    case LiveCellKind::Equals:
        return {kLiveGray, kLiveSilver};
    case LiveCellKind::Question:
        return {kQuestionFill, kQuestionLetter};
    }
    // Reached only for a value outside the enum, giving the default white fill with black letter.
    return {};
}

BlinkLook blinkLook(int count, bool targetIsQuestion)
{
    BlinkLook look;
    // Count 1 highlights, count 2 is plain, and so on until count 30, which is even, so the cell
    // rests on the plain look.
    if (count % 2 != 0)
        look.colors = targetIsQuestion ? LiveCellColors{kBlinkQuestionFill, kBlinkQuestionLetter}
                                       : LiveCellColors{kBlinkFill, kBlinkLetter};
    else
        look.colors = targetIsQuestion ? LiveCellColors{kQuestionFill, kQuestionLetter}
                                       : LiveCellColors{kLiveWhite, kLiveBlack};
    // Using >= rather than == also stops the step for any count beyond 30.
    look.last = count >= kBlinkLastCount;
    return look;
}

std::optional<QString> drawnLetterPicture(const QString &payload)
{
    static const QHash<QString, QString> pictures{
        {QStringLiteral("А."), QStringLiteral("letters/789312.png")},
        {QStringLiteral("Б."), QStringLiteral("letters/4790100.png")},
        {QStringLiteral("В."), QStringLiteral("letters/6756775.png")},
        {QStringLiteral("Г."), QStringLiteral("letters/870422222.png")},
        {QStringLiteral("Д."), QStringLiteral("letters/4564560.png")},
        {QStringLiteral("Е."), QStringLiteral("letters/70123.png")},
        {QStringLiteral("Ж."), QStringLiteral("letters/16748011.png")},
        {QStringLiteral("З."), QStringLiteral("letters/011.png")},
        {QStringLiteral("И."), QStringLiteral("letters/4566441.png")},
        {QStringLiteral("Й."), QStringLiteral("letters/78078421111.png")},
        {QStringLiteral("К."), QStringLiteral("letters/1233447.png")},
        {QStringLiteral("Л."), QStringLiteral("letters/4239.png")},
        {QStringLiteral("М."), QStringLiteral("letters/9741110.png")},
        {QStringLiteral("Н."), QStringLiteral("letters/000000.png")},
        {QStringLiteral("О."), QStringLiteral("letters/970123.png")},
        {QStringLiteral("П."), QStringLiteral("letters/56567560.png")},
        {QStringLiteral("Р."), QStringLiteral("letters/0789789.png")},
        {QStringLiteral("С."), QStringLiteral("letters/4444444.png")},
        {QStringLiteral("Т."), QStringLiteral("letters/789110.png")},
        {QStringLiteral("У."), QStringLiteral("letters/0485.png")},
        {QStringLiteral("Ф."), QStringLiteral("letters/2352305923.png")},
        {QStringLiteral("Х."), QStringLiteral("letters/0711100.png")},
        {QStringLiteral("Ц."), QStringLiteral("letters/79878.png")},
        {QStringLiteral("Ч."), QStringLiteral("letters/41644.png")},
        {QStringLiteral("Ш."), QStringLiteral("letters/78904.png")},
        {QStringLiteral("Щ."), QStringLiteral("letters/0779711045664.png")},
        {QStringLiteral("Ъ."), QStringLiteral("letters/7677.png")},
        {QStringLiteral("Ы."), QStringLiteral("letters/302950923.png")},
        {QStringLiteral("Ь."), QStringLiteral("letters/000.png")},
        {QStringLiteral("Э."), QStringLiteral("letters/701230041.png")},
        {QStringLiteral("Ю."), QStringLiteral("letters/99904499.png")},
        {QStringLiteral("Я."), QStringLiteral("letters/04456777.png")},
        {QStringLiteral("?."), QStringLiteral("letters/4564555.png")},
        {QStringLiteral("=."), QStringLiteral("letters/00000000000.png")},
    };
    // The whole payload must match exactly: a letter without its dot, or with extra spaces, yields
    // nothing.
    const auto found = pictures.constFind(payload);
    if (found == pictures.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace voreravu
