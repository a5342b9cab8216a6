/*
 * Turns a failed step into its stage's error text after a pause, and does nothing for a step that
 * succeeded or was cancelled.
 */
#include "widgets/stepfeedback.h"

#include "core/utilities.h"

namespace voreravu {

void showStepFailure(StepFailure failure, const StepTexts &texts, const std::function<void(const QString &)> &show,
                     quint32 delayMs)
{
    if (failure == StepFailure::None || failure == StepFailure::Cancelled)
        return;
    Delay(delayMs);
    // Any failure other than Download, Read for example, shows the read text.
    show(failure == StepFailure::Download ? texts.download : texts.read);
}

void showStepFailure(StepFailure failure, const QString &text, const std::function<void(const QString &)> &show,
                     quint32 delayMs)
{
    showStepFailure(failure, StepTexts{text, text}, show, delayMs);
}

} // namespace voreravu
