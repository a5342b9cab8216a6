/*
 * Small rules of the live connection: the channel settings from a file's first two lines, a random
 * nick, the effect of a status word, and the animation's interval and segment-count arithmetic.
 */
#include "live/liveconnection.h"

#include <algorithm>

namespace voreravu {

LiveChannelSettings parseChannelFile(const QStringList &lines)
{
    // QStringList::value gives an empty string for a missing index, so a short file yields empty
    // fields rather than failing.
    return {lines.value(0), lines.value(1)};
}

QString randomLiveNick(Random &random)
{
    QString nick = QStringLiteral("Zevazu");
    // Each digit comes from random.below(10), so the nick is always the prefix plus exactly five
    // digits.
    for (int i = 0; i < 5; ++i)
        nick += QChar(u'0' + random.below(10));
    return nick;
}

StatusWordEffect statusWordEffect(const QString &word)
{
    if (word == u"ожидание")
        return {QStringLiteral("Игра скоро начнётся!"), LinksPanelChange::None};
    if (word == u"идёт")
        return {QStringLiteral("Игра в самом разгаре!"), LinksPanelChange::MoveAwayAndHide};
    if (word == u"закончилась")
        return {QStringLiteral("Игра завершена."), LinksPanelChange::NextGameHeading};
    return {};
}

int nextAnimationInterval(int intervalMs)
{
    // Shrinks by 10 ms per call down to a floor of 31 ms: 50 gives 40, then 31, then 31 again.
    return std::max(intervalMs - 10, 31);
}

int segmentFlipCount(int count, Random &random)
{
    const int a = random.below(4);
    const int b = random.below(count);
    // A draw of 0..3 is added to a draw below count, and the sum is capped at kBarSegments.
    return std::min(a + b, kBarSegments);
}

} // namespace voreravu
