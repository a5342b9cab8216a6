#pragma once

#include "core/random.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace voreravu {

// The IRC identity of the live game's client; the nick is drawn per run.
inline constexpr quint16 kLiveIrcPort = 6667;
inline const QString kLiveIrcPassword = QStringLiteral("51862093");
inline const QString kLiveIrcRealName = QStringLiteral("Varerodi");

// "channel.txt": line 1 the IRC server's host name or address, line 2 the
// game channel. A missing line reads as empty; further lines are ignored.
struct LiveChannelSettings {
    QString host;
    QString channel;

    bool operator==(const LiveChannelSettings &) const = default;
};

LiveChannelSettings parseChannelFile(const QStringList &lines);

// "Zevazu" and five decimal digits, each random.below(10) in turn.
QString randomLiveNick(Random &random);

// What the links panel does for a status word.
enum class LinksPanelChange {
    None,
    MoveAwayAndHide,      // to left kLinksPanelAwayLeft, hidden
    NextGameHeading,      // its heading becomes kNextGameHeading
};
inline constexpr int kLinksPanelAwayLeft = 365;
inline const QString kNextGameHeading = QStringLiteral("Перед следующей игрой:");

struct StatusWordEffect {
    std::optional<QString> statusLine; // none: the status line keeps its text
    LinksPanelChange links = LinksPanelChange::None;

    bool operator==(const StatusWordEffect &) const = default;
};

// The status words, compared exactly:
//   "ожидание"    -> "Игра скоро начнётся!"
//   "идёт"        -> "Игра в самом разгаре!", the links panel moved away and hidden
//   "закончилась" -> "Игра завершена.", the links panel's next-game heading
// Any other text changes nothing. The connection step applies the whole
// effect; the board reveal takes only the status line.
StatusWordEffect statusWordEffect(const QString &word);

// The connection animation's first stage: its interval starts at 400 ms and
// every tick makes it 10 ms shorter, never below 31 ms.
inline constexpr int kAnimationFirstIntervalMs = 400;
int nextAnimationInterval(int intervalMs);

// The bar at the bottom of the live view.
inline constexpr int kBarSegments = 15;

// How many segments, from the left, a first-stage tick below count 100
// flips: min(a + b, 15) with a = random.below(4), then b =
// random.below(count). (The tick seeds the random source from the clock
// before.)
int segmentFlipCount(int count, Random &random);

} // namespace voreravu
