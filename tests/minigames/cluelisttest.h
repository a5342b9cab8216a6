#pragma once

// What the tests of the two typing games share: their clue lists as the
// content server holds them, the demo lists read on their own terms, and
// keys as a Russian layout reports them.

#include "tests/support/fakeservices.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

namespace voreravu::test {

// A clue list's file: the lines in Windows-1251, each ended by CR LF.
inline QByteArray listOf(const QStringList &lines)
{
    return cp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// A demo list's lines, from the UTF-8 source beside the other demo content.
inline QStringList demoLines(const QString &sourcePath)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The answers of a list by clue, read here on their own terms: clue, "|",
// word in any case.
inline QHash<QString, QString> demoAnswers(const QStringList &lines)
{
    QHash<QString, QString> answers;
    for (const QString &line : lines)
        answers.insert(line.section(QLatin1Char('|'), 0, 0), line.section(QLatin1Char('|'), 1, 1).toUpper());
    return answers;
}

// A key press with no scan code, as the offscreen platform delivers it.
inline void pressKey(QWidget *window, int qtKey, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
}

// Types the word as a Russian layout reports it.
inline void typeWord(QWidget *window, const QString &word)
{
    for (QChar letter : word)
        pressKey(window, int(letter.unicode()), QString(letter));
}

} // namespace voreravu::test
