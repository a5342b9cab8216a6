#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

namespace voreravu {

class Label;
class Picture;
class Shape;
class TimerStep;

// The ticket checker inside the main window: an entry box for a ticket's
// source string and the 7 x 9 letter grid derived from it, in one container
// that covers the checker's frame and shows and hides as one. The view only
// shows the letters; TicketLetters (ticketgrid.h) derives them.
class TicketCheckerView : public QWidget
{
    Q_OBJECT
public:
    // The checker's frame in the host's client area.
    static constexpr QRect kFrame{16, 48, 330, 449};

    // Creates the checker, hidden, in the host's client area.
    explicit TicketCheckerView(QWidget *host);

    // Starts the one-shot opening step (1000 ms) that shows the checker.
    void startOpening();
    // Drops a pending opening: the player chose another view meanwhile.
    void cancelOpening();
    // Hides the checker.
    void hideControls();

    // The entry box's colours: the normal one (empty entry), light yellow
    // while it holds a source string, and the warning colour while the text
    // holds a character that has no Windows-1251 byte (the grid stays empty).
    static QColor holdingTextColor();
    static QColor warningColor();
    QColor normalColor() const;

    // The letter shown in cell (row 1..7, column 1..9), empty when none.
    QString cellLetter(int row, int column) const;
    // The 63 letters in reading order, a blank for each empty cell.
    QString shownLetters() const;

private:
    void open();
    void recompute();
    void clearGrid();
    void onClear();
    void setEntryColor(const QColor &color);

    TimerStep *m_opening;
    Shape *m_frame;         // frame around the whole checker
    Picture *m_picture;     // design picture behind the grid
    Shape *m_captionFrame;  // small frame of the "Исходная строка" caption
    Label *m_caption;
    QLineEdit *m_entry;     // the source string
    QPushButton *m_clear;   // "X": empties the entry
    QColor m_normalColor;
    std::array<Shape *, 17> m_numberSquares{};  // corner, columns 1..9, rows 1..7
    std::array<Shape *, 63> m_cells{};          // the letter cells, reading order
};

} // namespace voreravu
