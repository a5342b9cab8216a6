/*
 * Timing and text helpers: a pause that lets the event loop run, a splitter on a separator string,
 * a line splitter that accepts CR LF, LF or CR, and a check for ASCII digits only.
 */
#include "core/utilities.h"

#include <QEventLoop>
#include <QTimer>

namespace voreravu {

void Delay(quint32 milliseconds)
{
    if (milliseconds == 0)
        return;
    // A nested loop sleeps until an event or the deadline, instead of
    // spinning a core.
    QEventLoop loop;
    // The loop is the timer's context object, so the quit call is dropped if the loop is gone;
    // PreciseTimer keeps the pause close to the requested milliseconds.
    QTimer::singleShot(std::chrono::milliseconds(milliseconds), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
}

void SplitText(const QString &text, const QString &separator, QStringList &list)
{
    list.clear();
    if (separator.isEmpty()) {
        list.append(text);
        return;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, from, Qt::CaseSensitive);
        if (at < 0) {
            list.append(text.mid(from));
            return;
        }
        list.append(text.mid(from, at - from));
        // The search resumes after the whole separator, so "a||b" split on "|" gives "a", "", "b".
        from = at + separator.size();
    }
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF counts as one break; without this skip, "a\r\nb" would
        // produce an empty line between "a" and "b".
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

bool IsDecimalDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace voreravu
