#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace voreravu {

// The locale's long time format without its time-zone field: "HH:mm:ss t"
// becomes "HH:mm:ss". A console line names the local time of a move; the
// zone would be the same on every line.
QString ConsoleTimeFormat(const QLocale &locale);

// A console line: "[" + the local time in the locale's long time format
// (without the zone) + "] " + the text.
QString ConsoleLine(const QDateTime &now, const QString &text, const QLocale &locale = QLocale());

} // namespace voreravu
