#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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

// Asks the desktop to open a web address with its default program. Only
// http and https addresses are opened; anything else is ignored. The
// parameters, folder and show mode are kept for the callers' sake.
void OpenDocument(const QString &address, const QString &parameters = QString(),
                  const QString &folder = QString(), int showMode = 5);

// For tests only: receives the addresses instead of the desktop.
void SetDocumentOpenerForTesting(std::function<void(const QString &)> opener);

} // namespace voreravu
