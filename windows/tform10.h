#pragma once

#include "app/core/timerstep.h"
#include "app/widgets/controls.h"
#include "windows/resultfile.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace voreravu {

// The results window: one past game's title, date and final board, its full
// results text, two forum links and three ways to copy the board or the
// game's source line. The main window names the two result files in Label83
// and Label84, shows the window and starts Timer1.
class TForm10 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm10(QWidget *parent = nullptr);

    // The board cell (a rounded square with its letter) in row 1..7 (top to
    // bottom) and column 1..9 (left to right).
    Shape *Cell(int row, int column) const;

    // What the last successful load stored as the links' hints (storage only,
    // never shown): the discussion and log addresses, the source line and
    // the grid line.
    const ResultSummary &Hints() const { return m_hints; }

    Label *Label70 = nullptr;      // game title
    Label *Label71 = nullptr;      // game date
    Label *Label73 = nullptr;      // link: copy the grid as seven lines
    Label *Label74 = nullptr;      // link: copy the grid line
    Label *Label77 = nullptr;      // link: the forum discussion
    Label *Label78 = nullptr;      // link: copy the source line
    Label *Label80 = nullptr;      // notice after a copy
    Label *Label81 = nullptr;      // link: the forum log
    Label *Label83 = nullptr;      // name of the short result file, written by the main window
    Label *Label84 = nullptr;      // name of the full result file, written by the main window
    QLineEdit *Edit1 = nullptr;    // hidden; one-line text on its way to the clipboard
    QPlainTextEdit *Memo1 = nullptr; // the full results text, or an error line
    QPlainTextEdit *Memo2 = nullptr; // hidden; the short result file, later the grid copy
    TimerStep *Timer1 = nullptr;   // one-shot: loads the results
    TimerStep *Timer2 = nullptr;   // one-shot: hides the notice

    void Label73Click();
    void Label74Click();
    void Label77Click();
    void Label78Click();
    void Label81Click();

private:
    void Timer1Timer();
    void FillGrid(const QString &gridLine);
    void CopyLine(const QString &text);
    void ShowNotice();
    void ShowError(const QString &text);

    std::array<std::array<Shape *, kGridColumns>, kGridRows> m_board{};
    ResultSummary m_hints;
};

} // namespace voreravu
