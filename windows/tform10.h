#pragma once

#include "core/services.h"
#include "widgets/formwindow.h"
#include "windows/resultfile.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace voreravu {

class Label;
class Shape;
class TimerStep;

// The results window: one past game's title, date and final board, its full
// results text, two forum links and three ways to copy the board or the
// game's source line.
class TForm10 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm10(const Services &services, QWidget *parent = nullptr);

    // Shows the window and loads one game's results: the names of its short
    // (summary) and full result files, relative to "results/".
    void openGame(const QString &summaryFile, const QString &fullFile);

private:
    // The board cell (a rounded square with its letter) in row 1..7 (top to
    // bottom) and column 1..9 (left to right).
    Shape *cell(int row, int column) const;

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
    void Timer1Timer();
    void fillGrid(const QString &gridLine);
    void copyLine(const QString &text);
    void showNotice();
    void showError(const QString &text);

    Services m_services;

    std::array<std::array<Shape *, kGridColumns>, kGridRows> m_board{};
    // What the last successful load stored as the links' hints (storage
    // only, never shown): the discussion and log addresses, the source line
    // and the grid line.
    ResultSummary m_hints;
};

} // namespace voreravu
