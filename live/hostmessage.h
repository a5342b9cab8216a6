#pragma once

#include <QString>

namespace voreravu {

// What one message of the game's host asks the live view to do.
enum class HostAction {
    None,           // no rule matches: the message is ignored
    BoardContent,   // "!content=" payload: the board text; start the board update
    DrawnLetter,    // "!letter=" payload: the drawn letter text; restart the drawn-letter step
    Status,         // "!status=" payload: the stored status text, shown as it came
    CurrentResults, // "!sovp=" payload: the stored status text; restart the current results
    JokerHeading,   // "!joker=" payload: the joker heading; restart the joker step
    JokerOff,       // exactly "!joker off": stop the joker step, hide the joker panel
    AdminGrant,     // exactly "!opsgrant", sent privately: show the admin panel
};

struct HostMessage {
    HostAction action = HostAction::None;
    QString payload; // the text after the prefix; empty for the exact-text actions

    bool operator==(const HostMessage &) const = default;
};

// The one action a message's text asks for. Grammar, exact and
// case-sensitive, on the whole text as received:
//   "!content=" payload | "!letter=" payload | "!status=" payload
//   | "!sovp=" payload | "!joker=" payload     (payload: the rest, maybe empty)
//   | "!joker off"                             (nothing before or after it)
//   | "!opsgrant"                              (only when isPrivate)
// The prefixes differ from one another within their length, so at most one
// matches. isPrivate: the message came to the client, not to a channel (the
// IRC client's AChannel is null). The sender never matters.
HostMessage parseHostMessage(const QString &content, bool isPrivate);

} // namespace voreravu
