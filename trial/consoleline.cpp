#include "trial/consoleline.h"

namespace voreravu {

QString ConsoleTimeFormat(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    // Drops every "t" outside quoted literal text ('...'), then the blanks
    // the field leaves at either end or doubled inside.
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        kept.append(c);
    }
    kept = kept.trimmed();
    while (kept.contains(QStringLiteral("  ")))
        kept.replace(QStringLiteral("  "), QStringLiteral(" "));
    return kept;
}

QString ConsoleLine(const QDateTime &now, const QString &text, const QLocale &locale)
{
    return QLatin1Char('[') + locale.toString(now.time(), ConsoleTimeFormat(locale)) + QStringLiteral("] ") + text;
}

} // namespace voreravu
