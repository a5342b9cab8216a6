#pragma once

#include <QList>
#include <QString>

namespace voreravu {

// The kinds of console line the trial game writes, numbered as the
// console's: green progress, blue highlights, red alerts, black typed text.
enum class TrialLogKind { Progress = 1, Highlight = 2, Alert = 3, Typed = 4 };

struct TrialLogLine {
    QString text;
    TrialLogKind kind = TrialLogKind::Progress;

    bool operator==(const TrialLogLine &) const = default;
};

// The lines a step writes, in order.
using TrialLog = QList<TrialLogLine>;

} // namespace voreravu
