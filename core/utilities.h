#pragma once

#include <QString>
#include <QStringList>


namespace voreravu {

// Pauses for the given time while the event loop keeps turning, so timers,
// clicks and IRC events run during the pause. Delay(0) returns at once
// without processing events.
void Delay(quint32 milliseconds);

// Refills the list with the pieces of the text between separators. Empty
// pieces count: "a||b" gives three items, "a|" two, "" one empty item.
void SplitText(const QString &text, const QString &separator, QStringList &list);

// Splits a file's text into lines at CR LF, LF or CR. A final line break
// adds no empty line; an empty text has no lines.
QStringList SplitLines(const QString &text);

// Whether the text is one or more of the digits 0 to 9 and nothing else (no
// sign, no blank, no other script's digits).
bool IsDecimalDigits(const QString &text);

} // namespace voreravu
