/*
 * Builds the console window: a read-only log above a 25-pixel input line, with a prompt panel to
 * the left of the input box. Layout is chained: placeAreas splits the client area from the
 * window's size, FormResize fits the input box beside Panel3, and Timer1 sizes the prompt to its
 * text before calling FormResize. The constructor and setPrompt both start Timer1. log appends one
 * coloured, time-stamped paragraph per call, and Enter in the input box checks two fixed words and
 * then echoes any non-empty text as a Typed line.
 */
#include "trial/tform9.h"

#include "core/timerstep.h"
#include "trial/consoleline.h"
#include "widgets/controls.h"
#include "widgets/palette.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace voreravu {

namespace {

constexpr QSize kOuterSize{657, 400};
constexpr int kInputLineHeight = 25;
constexpr int kLogPointSize = 10;

// "Fixedsys" where the machine has it, otherwise the installed monospace
// font.
QFont consoleFont()
{
    // Static, so the font list is searched only once per run, on the first call.
    static const QString family = QFontDatabase::families().contains(QStringLiteral("Fixedsys"))
        ? QStringLiteral("Fixedsys")
        : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return QFont(family);
}

QColor kindColor(TForm9::LogKind kind)
{
    // Typed and any value outside the enum both give black.
    switch (kind) {
    case TForm9::LogKind::Progress:
        return kLogGreen;
    case TForm9::LogKind::Highlight:
        return kLogBlue;
    case TForm9::LogKind::Alert:
        return kLogRed;
    case TForm9::LogKind::Typed:
        break;
    }
    return kBlack;
}

} // namespace

TForm9::TForm9(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Консолька"), clientSizeOf(kOuterSize), false, true});

    RichEdit1 = named(new QPlainTextEdit(this), "RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setUndoRedoEnabled(false);
    RichEdit1->setFont(consoleFont());
    {
        QPalette p = RichEdit1->palette();
        // Lime is only the view's default text colour; each logged line sets its own colour
        // through its format.
        p.setColor(QPalette::Text, kLime);
        RichEdit1->setPalette(p);
    }

    Panel2 = named(new QWidget(this), "Panel2");
    Panel3 = named(new QWidget(Panel2), "Panel3");
    Label1 = named(new Label(QStringLiteral(">"), Panel3), "Label1");
    Label1->setFont(consoleFont());
    Label1->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    Edit1 = named(new QLineEdit(Panel2), "Edit1");
    Edit1->setFont(consoleFont());
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm9::Edit1KeyPress);

    placeAreas();

    // Started at construction, so the prompt is laid out by the same step that setPrompt uses
    // later.
    Timer1 = named(new TimerStep(2, true, [this](int) { Timer1Timer(); }, this), "Timer1");
    Timer1->start();
}

void TForm9::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAreas();
}

void TForm9::placeAreas()
{
    // With a 400-high client the log is 375 high, and the input line lies at y 375 with a height
    // of 25.
    RichEdit1->setGeometry(0, 0, width(), height() - kInputLineHeight);
    Panel2->setGeometry(0, height() - kInputLineHeight, width(), kInputLineHeight);
    FormResize();
}

void TForm9::FormResize()
{
    // The box starts one pixel to the right of the prompt panel and takes the rest of the line:
    // with Panel2 641 wide and Panel3 20 wide, Edit1 sits at x 21 and is 620 wide.
    Edit1->setGeometry(Panel3->width() + 1, 0, Panel2->width() - Panel3->width() - 1, kInputLineHeight);
}

void TForm9::Timer1Timer()
{
    // The prompt's own width, the full height of the input line; the panel
    // around it four pixels wider.
    Label1->adjustSize();
    Label1->setGeometry(0, 0, Label1->width(), kInputLineHeight);
    Panel3->setGeometry(0, 0, Label1->width() + 4, kInputLineHeight);
    FormResize();
}

void TForm9::setPrompt(const QString &prompt)
{
    Label1->setText(prompt);
    Timer1->start();
}

void TForm9::log(const QString &text, LogKind kind)
{
    // Returns before any paragraph is added, so an empty text leaves no blank line.
    if (text.isEmpty())
        return;
    QTextCharFormat format;
    // The font and its size go into each line's format, so every logged line uses them whatever
    // the view's own font is.
    format.setFont(consoleFont());
    format.setFontPointSize(kLogPointSize);
    format.setForeground(kindColor(kind));

    // Written at the end of the document through a cursor of its own: the
    // view's cursor, the selection and the input box stay as they are, and
    // only the new paragraph is laid out.
    QTextDocument *document = RichEdit1->document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    // The empty document's first paragraph takes the first line.
    if (!document->isEmpty())
        end.insertBlock();
    end.insertText(ConsoleLine(m_services.now(), text), format);

    QScrollBar *bar = RichEdit1->verticalScrollBar();
    // Set after the insert so that the new maximum includes the added line.
    bar->setValue(bar->maximum());
}

void TForm9::Edit1KeyPress()
{
    const QString text = Edit1->text();
    // The word is still logged and cleared below, because it is not empty.
    if (text == QStringLiteral("бездонно")) {
        Q_EMIT unlimitedBonusesRequested();
        Edit1->setFocus();
    }
    // Lays the prompt out again through Timer1; this text is logged below as well.
    if (text == QStringLiteral("iujz"))
        setPrompt(QStringLiteral("Пробная игра >"));
    // An empty Enter does nothing; any other text is echoed in black and the box is emptied for
    // the next command.
    if (!text.isEmpty()) {
        log(text, LogKind::Typed);
        Edit1->clear();
        Edit1->setFocus();
    }
}

} // namespace voreravu
