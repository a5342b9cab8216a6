#pragma once

#include <QWidget>

namespace voreravu {

class TForm2;
class TForm10;
class TicketCheckerView;

// The main window: the menu, the ticket checker and the live game.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // The windows the main window opens; all live as long as it does.
    struct Peers {
        TForm2 *gallery = nullptr;
        QWidget *anagrams = nullptr;
        QWidget *decoder = nullptr;
        QWidget *vocabulary = nullptr;
        QWidget *questions = nullptr;
        QWidget *trial = nullptr;
        TForm10 *results = nullptr;
    };

    explicit TForm1(QWidget *parent = nullptr);
    void setPeers(const Peers &peers);

    TicketCheckerView *checkerView() const { return m_checker; }

private:
    Peers m_peers;
    TicketCheckerView *m_checker = nullptr;
};

} // namespace voreravu
