#pragma once

// Readable failure output for the project's value types: QCOMPARE prints
// these instead of "<unknown>". Header-only, so a test that includes it
// needs no more than the library it tests.

#include "app/resultslist.h"
#include "windows/resultfile.h"

#include <QTest>

namespace QTest {

template <>
inline char *toString(const voreravu::ResultSummary &s)
{
    return qstrdup(QStringLiteral("{title=%1 date=%2 discussion=%3 log=%4 source=%5 grid=%6}")
                       .arg(s.title, s.date, s.discussionAddress, s.logAddress, s.sourceLine, s.gridLine)
                       .toUtf8()
                       .constData());
}

template <>
inline char *toString(const voreravu::GridPosition &p)
{
    return qstrdup(QByteArray("row ") + QByteArray::number(p.row) + " column " + QByteArray::number(p.column));
}

template <>
inline char *toString(const voreravu::ResultsListEntry &e)
{
    return qstrdup(QStringLiteral("{%1|%2|%3|%4}").arg(e.title, e.date, e.shortFile, e.fullFile).toUtf8().constData());
}

template <>
inline char *toString(const std::vector<voreravu::ResultsListEntry> &entries)
{
    QByteArray text = "[";
    for (const voreravu::ResultsListEntry &e : entries) {
        char *one = toString(e);
        text += one;
        text += ' ';
        delete[] one;
    }
    return qstrdup(text + "]");
}

} // namespace QTest
