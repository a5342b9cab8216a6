#pragma once

#include "core/services.h"

#include "widgets/formwindow.h"

class QLineEdit;
class QPlainTextEdit;

namespace voreravu {

class Label;
class TimerStep;

// The trial game's console: a log of time-stamped coloured lines and an
// input line for typed commands. It exists for the whole run, logs while
// hidden, and is shown by F12 in the trial window.
class TForm9 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm9(const Services &services, QWidget *parent = nullptr);

    // The kinds of log line and their colours: green, blue, red, black.
    enum class LogKind { Progress = 1, Highlight = 2, Alert = 3, Typed = 4 };

    // Appends "[time] text" in the kind's colour and scrolls to it. What the
    // player is typing in the input box stays as it is. An empty text
    // writes nothing.
    void log(const QString &text, LogKind kind);

    // Sets the prompt label's caption and lays the input line out again.
    void setPrompt(const QString &prompt);

Q_SIGNALS:
    // "бездонно" was entered; the trial window decides whether its bonuses
    // become unlimited.
    void unlimitedBonusesRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Edit1KeyPress();   // Enter in the input box
    void Timer1Timer();     // prompt layout
    void FormResize();      // input box beside the prompt panel
    void placeAreas();      // log above, input line at the bottom

    Services m_services;
    QPlainTextEdit *RichEdit1 = nullptr; // the log, read only
    QWidget *Panel2 = nullptr;           // the input line at the bottom, 25 high
    QWidget *Panel3 = nullptr;           // the prompt panel on its left
    Label *Label1 = nullptr;             // the prompt
    QLineEdit *Edit1 = nullptr;          // the input box
    TimerStep *Timer1 = nullptr;         // one-shot: lays out the prompt
};

} // namespace voreravu
