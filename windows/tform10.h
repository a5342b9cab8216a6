#pragma once

#include "app/core/timerstep.h"
#include "app/widgets/controls.h"

#include <QWidget>

namespace voreravu {

// The results window: one past game's board and results.
class TForm10 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm10(QWidget *parent = nullptr);

    Label *Label83 = nullptr;     // name of the short result file, written by the main window
    Label *Label84 = nullptr;     // name of the full result file, written by the main window
    TimerStep *Timer1 = nullptr;  // loads the results
};

} // namespace voreravu
