/*
 * Maps a host message's text to one action, testing the prefix rules in table order and then the
 * two exact texts; anything else gives None.
 */
#include "live/hostmessage.h"

namespace voreravu {

namespace {

struct PrefixRule {
    const char16_t *prefix;
    HostAction action;
};

// Disjoint: "!joker=" and "!joker off" differ at their seventh character.
constexpr PrefixRule kPrefixRules[] = {
    {u"!content=", HostAction::BoardContent},
    {u"!letter=", HostAction::DrawnLetter},
    {u"!status=", HostAction::Status},
    {u"!sovp=", HostAction::CurrentResults},
    {u"!joker=", HostAction::JokerHeading},
};

} // namespace

HostMessage parseHostMessage(const QString &content, bool isPrivate)
{
    for (const PrefixRule &rule : kPrefixRules) {
        const QStringView prefix(rule.prefix);
        if (content.startsWith(prefix, Qt::CaseSensitive))
            return {rule.action, content.mid(prefix.size())};
    }
    if (content == u"!joker off")
        return {HostAction::JokerOff, {}};
    // A "!opsgrant" sent to a channel falls through to None.
    if (isPrivate && content == u"!opsgrant")
        return {HostAction::AdminGrant, {}};
    return {};
}

} // namespace voreravu
