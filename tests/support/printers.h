/*
 * Specialises QTest::toString for the results list, live game and anagram value types. Each
 * specialisation returns a new[]-allocated copy from qstrdup, which its caller frees. Those that
 * print nested values call other specialisations and free those results with delete[] themselves.
 * Texts are built as UTF-8, and enum values outside their name tables print a marker ending in "?"
 * instead of indexing past the table.
 */
#pragma once

// Readable failure output for the project's value types: QCOMPARE prints
// these instead of "<unknown>". Header-only, so a test that includes it
// needs no more than the library it tests.

#include "app/resultslist.h"
#include "live/hostmessage.h"
#include "live/joker.h"
#include "live/liveboard.h"
#include "live/liveconnection.h"
#include "live/liveresults.h"
#include "minigames/anagramround.h"
#include "windows/resultfile.h"

#include <QTest>

#include <iterator>
#include <optional>

namespace QTest {

template <>
inline char *toString(const voreravu::ResultSummary &s)
{
    // The six-argument arg fills %1 to %6 in one pass, so a field that itself contains %n is not
    // substituted again.
    return qstrdup(QStringLiteral("{title=%1 date=%2 discussion=%3 log=%4 source=%5 grid=%6}")
                       .arg(s.title, s.date, s.discussionAddress, s.logAddress, s.sourceLine, s.gridLine)
                       .toUtf8()
                       .constData());
}

template <>
inline char *toString(const voreravu::GridPosition &p)
{
    // Row 2, column 5 prints as "row 2 column 5".
    return qstrdup(QByteArray("row ") + QByteArray::number(p.row) + " column " + QByteArray::number(p.column));
}

template <>
inline char *toString(const voreravu::ResultsListEntry &e)
{
    // Fields are separated by bars, in the order title, date, short file, full file.
    return qstrdup(QStringLiteral("{%1|%2|%3|%4}").arg(e.title, e.date, e.shortFile, e.fullFile).toUtf8().constData());
}

template <>
inline char *toString(const std::vector<voreravu::ResultsListEntry> &entries)
{
    QByteArray text = "[";
    for (const voreravu::ResultsListEntry &e : entries) {
        // Reuses the single-entry printer and frees its copy. Each entry is followed by a space,
        // so two entries print as "[{..} {..} ]".
        char *one = toString(e);
        text += one;
        text += ' ';
        delete[] one;
    }
    return qstrdup(text + "]");
}

} // namespace QTest

namespace QTest {

// The live game's rules.

template <>
inline char *toString(const voreravu::HostAction &a)
{
    // The names follow the enum's order, and the index test below keeps an unknown value from
    // reading past the table.
    static const char *const names[] = {"None",           "BoardContent", "DrawnLetter", "Status",
                                        "CurrentResults", "JokerHeading", "JokerOff",    "AdminGrant"};
    const int i = int(a);
    return qstrdup(i >= 0 && i < int(std::size(names)) ? names[i] : "HostAction?");
}

template <>
inline char *toString(const voreravu::HostMessage &m)
{
    char *action = toString(m.action);
    // A payload longer than 80 characters is cut: a 200-character payload prints its first 80,
    // then "... (200 characters)".
    const QByteArray payload = m.payload.size() > 80
                                   ? m.payload.left(80).toUtf8() + "... (" + QByteArray::number(m.payload.size()) + " characters)"
                                   : m.payload.toUtf8();
    const QByteArray text = QByteArray("{") + action + " \"" + payload + "\"}";
    // action came from qstrdup, so it is freed with delete[] once it has been copied into text.
    delete[] action;
    return qstrdup(text);
}

inline QByteArray liveRgbText(voreravu::LiveRgb rgb)
{
    // Hexadecimal, padded to six digits and in capitals: 0xff prints as #0000FF.
    return "#" + QByteArray::number(rgb, 16).rightJustified(6, '0').toUpper();
}

template <>
inline char *toString(const voreravu::LiveCellColors &c)
{
    return qstrdup("{fill " + liveRgbText(c.fill) + " letter " + liveRgbText(c.letter) + "}");
}

template <>
inline char *toString(const voreravu::BlinkLook &l)
{
    // The last flag is printed only when it is set.
    return qstrdup("{fill " + liveRgbText(l.colors.fill) + " letter " + liveRgbText(l.colors.letter)
                   + (l.last ? " last}" : "}"));
}

template <>
inline char *toString(const voreravu::LiveCellPosition &p)
{
    return qstrdup(QByteArray("(") + QByteArray::number(p.row) + ", " + QByteArray::number(p.column) + ")");
}

// Seven lines of nine cells, each its kind (_ empty, L letter, E "=",
// Q "?") and its letter ("_" for none), then the blink target.
template <>
inline char *toString(const voreravu::LiveBoard &b)
{
    QString text;
    // A line break comes before every kLiveBoardColumns-th cell, so each row starts a line and the
    // text begins with a break.
    for (int i = 0; i < voreravu::kLiveBoardCells; ++i) {
        if (i % voreravu::kLiveBoardColumns == 0)
            text += u'\n';
        const voreravu::LiveCell &cell = b.cells[size_t(i)];
        // The kind's value, masked to its low two bits, picks one of the four characters.
        text += QLatin1Char("_LEQ"[int(cell.kind) & 3]);
        text += cell.letter.isEmpty() ? QStringLiteral("_") : cell.letter;
        text += u' ';
    }
    text += QStringLiteral("\nblink ");
    // blinkTarget is optional and prints as "none" when unset.
    if (b.blinkTarget)
        text += QStringLiteral("(%1, %2)").arg(b.blinkTarget->row).arg(b.blinkTarget->column);
    else
        text += QStringLiteral("none");
    return qstrdup(text.toUtf8());
}

template <>
inline char *toString(const voreravu::CurrentResultsTick &t)
{
    QByteArray text = "{";
    if (t.showFrame)
        text += "frame ";
    for (const voreravu::CurrentResultsRow &row : t.rows)
        text += "[" + row.count.toUtf8() + " " + row.amount.toUtf8() + " " + liveRgbText(row.color) + "] ";
    // tablePicture is optional and printed only when present.
    if (t.tablePicture)
        text += "table " + QByteArray::number(*t.tablePicture) + " ";
    if (t.stop)
        text += "stop";
    return qstrdup(text + "}");
}

template <>
inline char *toString(const voreravu::JokerFrame &f)
{
    // Each flag appears only when set, for example "{set up slot 3}".
    return qstrdup(QByteArray("{") + (f.setUpPanel ? "set up " : "") + (f.newPermutation ? "new permutation " : "")
                   + "slot " + QByteArray::number(f.slot) + "}");
}

template <>
inline char *toString(const voreravu::JokerPermutation &p)
{
    QByteArray text = "[";
    // Variants are printed in order, each followed by a space.
    for (int variant : p)
        text += QByteArray::number(variant) + " ";
    return qstrdup(text + "]");
}

template <>
inline char *toString(const voreravu::JokerPictureKey &k)
{
    return qstrdup("{position " + QByteArray::number(k.position) + " variant " + QByteArray::number(k.variant) + "}");
}

template <>
inline char *toString(const voreravu::LiveChannelSettings &s)
{
    return qstrdup(QStringLiteral("{host \"%1\" channel \"%2\"}").arg(s.host, s.channel).toUtf8());
}

template <>
inline char *toString(const voreravu::StatusWordEffect &e)
{
    // The texts follow the order of the links values.
    static const char *const links[] = {"links unchanged", "links moved away and hidden", "links next-game heading"};
    const int i = int(e.links);
    // An absent status line prints as "no status line"; a present one is printed in quotes.
    return qstrdup(QByteArray("{") + (e.statusLine ? "\"" + e.statusLine->toUtf8() + "\"" : QByteArray("no status line"))
                   + ", " + (i >= 0 && i < int(std::size(links)) ? links[i] : "links?") + "}");
}

template <>
inline char *toString(const std::optional<QString> &text)
{
    // The quotes tell an empty text apart from none.
    return qstrdup(text ? "\"" + text->toUtf8() + "\"" : QByteArray("none"));
}

} // namespace QTest

namespace QTest {

// The anagrams game's rules.

template <>
inline char *toString(const voreravu::DrawnWord &d)
{
    return qstrdup("{difficulty " + QByteArray::number(d.difficulty) + " \"" + d.word.toUtf8() + "\"}");
}

} // namespace QTest
