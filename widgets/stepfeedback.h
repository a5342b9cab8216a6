#pragma once

#include "core/fetchstep.h"

#include <QString>

#include <functional>

namespace voreravu {

// The error texts of a step's two stages.
struct StepTexts {
    QString download;
    QString read;
};

// Ends a failed step the usual way: after the pause (100 ms, the event loop
// turning), the failed stage's text goes to the window by way of show. A
// cancelled step shows nothing and does not pause: its window is closing.
// Does nothing for a step that did not fail.
void showStepFailure(StepFailure failure, const StepTexts &texts, const std::function<void(const QString &)> &show,
                     quint32 delayMs = 100);

// The same for a step with one text whatever stage failed.
void showStepFailure(StepFailure failure, const QString &text, const std::function<void(const QString &)> &show,
                     quint32 delayMs = 100);

} // namespace voreravu
