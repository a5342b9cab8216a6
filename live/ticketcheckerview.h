#pragma once

#include <QObject>

class QWidget;

namespace voreravu {

// The ticket checker inside the main window: an entry box for a ticket's
// source string and the 7 x 9 letter grid derived from it.
class TicketCheckerView : public QObject
{
    Q_OBJECT
public:
    // Creates the checker's controls, hidden, as children of the host window.
    explicit TicketCheckerView(QWidget *host);

    // Starts the one-shot opening step (1000 ms) that shows the checker.
    void startOpening();
    // Hides every control of the checker.
    void hideControls();
};

} // namespace voreravu
