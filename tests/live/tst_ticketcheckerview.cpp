// The checker view's wiring inside a host window: the opening step, typing
// and deleting, the clear button, text without Windows-1251 bytes, hiding.
#include "live/ticketcheckerview.h"

#include "core/timerstep.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace voreravu;

namespace {

// Expected grid for the source "abc" as 63 letters in row-major order; the typing, deleting and
// pasting tests all compare against it.
const QString kAbc = QStringLiteral("ГДАЯШЦМРФХЮПБНФУЭТКЧЦОТЦЭЯХЭЭЩЮРЭИВЧЪОЧАНККККАГЯЩПЗУФТПЧГЕЩНАШЙ");
// Python's hashlib over the Windows-1251 bytes of " abc".
const QString kLeadingBlankAbc = QStringLiteral("ПДБЪМККЪВЩСЛХДСПЙМАЫЙУЦПЙИУТУРЫЩХНШКЮЮЧОЙУХЙФГЛКЭВЙХЪБПЮШЯГЬШЧО");
// The grid as shown before any text is entered or after it is refused: 63 blanks, one per cell, so
// tests can tell "no grid" apart from any hashed grid, which never holds a blank.
const QString kEmptyGrid(63, QLatin1Char(' '));

// Looks the entry box up by object name, so these helpers return null if the view renames its
// children; callers dereference the result without a check.
QLineEdit *entryBox(const TicketCheckerView *view)
{
    return view->findChild<QLineEdit *>(QStringLiteral("checkerEntry"));
}

QPushButton *clearButton(const TicketCheckerView *view)
{
    return view->findChild<QPushButton *>(QStringLiteral("checkerClear"));
}

// The opening step is found as a child TimerStep, so tests can drive it by calling tick() instead
// of waiting out its interval.
TimerStep *openingStep(const TicketCheckerView *view)
{
    return view->findChild<TimerStep *>(QStringLiteral("checkerOpening"));
}

// A letter cell's place in the host window.
QRect cellInHost(const TicketCheckerView *view, int row, int column)
{
    // Cell names join row and column with no separator, for example row 1 column 9 gives
    // "checkerCell19"; this stays unambiguous only because rows 1 to 7 and columns 1 to 9 are
    // single digits.
    const auto *cell = view->findChild<Shape *>(QStringLiteral("checkerCell%1%2").arg(row).arg(column));
    // Maps the cell's top-left corner into the view's parent, the host widget, so positions are
    // checked against the host window and not the view.
    return QRect(cell->mapTo(view->parentWidget(), QPoint(0, 0)), cell->size());
}

QPoint posInHost(const QWidget *widget)
{
    // Maps into the top-level window; the host is the only top-level widget here, so this measures
    // against the same frame as cellInHost.
    return widget->mapTo(widget->window(), QPoint(0, 0));
}

QColor EntryColor(const TicketCheckerView &view)
{
    // The entry's state is read from its palette's Base role, the colour the view sets to signal
    // empty, holding-text or warning.
    return entryBox(&view)->palette().color(QPalette::Base);
}

void Type(QWidget *widget, const QString &text)
{
    // One click event per character, carrying the character as event text with no real key code,
    // so the line edit inserts exactly that character and emits a change for each one, as typing
    // would.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TicketCheckerViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void controlsStartHiddenAndTheOpeningStepShowsThemEmpty();
    void layout();
    void typingLetterByLetterAlwaysShowsAFullGrid_data();
    void typingLetterByLetterAlwaysShowsAFullGrid();
    void deletingTheLastCharacterEmptiesTheGrid();
    void pastedTextIsHashedAsTyped();
    void pastedTextKeepsOnlyItsFirstLine_data();
    void pastedTextKeepsOnlyItsFirstLine();
    void textWithoutWindows1251BytesShowsNoGrid();
    void clearButtonEmptiesEverything();
    void hideControlsHidesEveryControl();
    void reopeningStartsEmpty();

private:
    // Every widget under the host, the view itself included, so the visibility checks cover nested
    // children as well as the top-level controls.
    QList<QWidget *> controls() const { return m_host->findChildren<QWidget *>(); }
    void open();

    QWidget *m_host = nullptr;
    TicketCheckerView *m_view = nullptr;
};

void TicketCheckerViewTest::init()
{
    // The fixed size gives the layout test a stable frame, in which the absolute positions it
    // compares are measured.
    m_host = new QWidget;
    m_host->setFixedSize(360, 525);
    m_view = new TicketCheckerView(m_host);
    m_host->show();
    // The host is made the active window and the test waits for it, because the focus checks in
    // the opening and clear tests only hold in an active window.
    QApplication::setActiveWindow(m_host);
    QVERIFY(QTest::qWaitForWindowActive(m_host));
}

void TicketCheckerViewTest::cleanup()
{
    // Deleting the host also deletes the view, its child, so m_view is only nulled here and not
    // deleted separately.
    delete m_host;
    m_host = nullptr;
    m_view = nullptr;
}

void TicketCheckerViewTest::open()
{
    // Opening is two steps: startOpening arms the one-shot step and tick() runs it at once, so a
    // test need not wait the second it takes in real time.
    m_view->startOpening();
    openingStep(m_view)->tick();
}

void TicketCheckerViewTest::controlsStartHiddenAndTheOpeningStepShowsThemEmpty()
{
    // An empty list would make the loop below prove nothing, so the test first requires at least
    // one widget.
    QVERIFY(!controls().isEmpty());
    for (QWidget *w : controls())
        QVERIFY2(!w->isVisible(), w->metaObject()->className());

    m_view->startOpening();
    TimerStep *step = openingStep(m_view);
    QVERIFY(step->isEnabled());
    QCOMPARE(step->interval(), 1000);
    step->tick();
    // After its single tick the step disables itself, so it never fires a second time.
    QVERIFY(!step->isEnabled()); // one shot

    for (QWidget *w : controls())
        QVERIFY2(w->isVisible(), w->metaObject()->className());
    QVERIFY(entryBox(m_view)->text().isEmpty());
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    // The entry must take focus on opening, so the player can type at once.
    QVERIFY(entryBox(m_view)->hasFocus());
}

void TicketCheckerViewTest::layout()
{
    open();
    // The entry spans x 40 to 288 (249 wide), leaving a gap before the clear button at x 296 on
    // the same row.
    QCOMPARE(posInHost(entryBox(m_view)), QPoint(40, 136));
    QCOMPARE(entryBox(m_view)->width(), 249);
    QCOMPARE(posInHost(clearButton(m_view)), QPoint(296, 136));
    QCOMPARE(clearButton(m_view)->text(), QStringLiteral("X"));
    // Cells are 25 by 25 with a 27 pixel pitch: column 9 sits at 79 + 8 × 27 = 295, and row 7 at
    // 280 + 6 × 27 = 442.
    QCOMPARE(cellInHost(m_view, 1, 1), QRect(79, 280, 25, 25));
    QCOMPARE(cellInHost(m_view, 1, 9), QRect(295, 280, 25, 25));
    QCOMPARE(cellInHost(m_view, 7, 1), QRect(79, 442, 25, 25));

    // The design picture behind the grid is compiled in and fills its place.
    const auto pictures = m_host->findChildren<Picture *>();
    QCOMPARE(pictures.size(), 1);
    // The picture covers x 32 to 328 and y 64 to 480, which encloses every cell checked above, and
    // its image is exactly that size, so it is not scaled.
    QCOMPARE(QRect(posInHost(pictures.first()), pictures.first()->size()), QRect(32, 64, 297, 417));
    QCOMPARE(pictures.first()->image().size(), QSize(297, 417));

    QStringList texts;
    // Texts are gathered from both labels and shapes, because the checks below only ask that each
    // caption appears somewhere, not which kind of widget carries it.
    for (const Label *label : m_host->findChildren<Label *>())
        if (!label->text().isEmpty())
            texts << label->text();
    for (const Shape *square : m_host->findChildren<Shape *>())
        if (!square->text().isEmpty())
            texts << square->text();
    QVERIFY(texts.contains(QStringLiteral("Исходная строка")));
    for (int n = 1; n <= 9; ++n)
        QVERIFY(texts.contains(QString::number(n)));
}

void TicketCheckerViewTest::typingLetterByLetterAlwaysShowsAFullGrid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("finalGrid");
    QTest::newRow("latin worked example") << QStringLiteral("abc") << kAbc;
    // Python's hashlib over the Windows-1251 bytes of "Привет".
    QTest::newRow("cyrillic") << QStringLiteral("Привет")
        << QStringLiteral("БФСЯЫЙЮЙБЭАТЫЭЭУЛСЖЪЮЕЯЧСЖЙПЪЭБЖЮСЬРАЩБАЦНХЙМЕГЮЭЕАЛСФЪДЬТЯЗИЦР");
    // An empty final grid skips the exact comparison at the end; this row checks only that every
    // prefix, blanks included, gives a full grid that differs from those of all shorter prefixes.
    QTest::newRow("with blanks") << QStringLiteral(" a b ") << QString();
}

void TicketCheckerViewTest::typingLetterByLetterAlwaysShowsAFullGrid()
{
    QFETCH(QString, text);
    QFETCH(QString, finalGrid);
    open();
    QSet<QString> grids;
    for (QChar c : text) {
        Type(entryBox(m_view), QString(c));
        const QString shown = m_view->shownLetters();
        QVERIFY2(!shown.contains(QLatin1Char(' ')), qPrintable(entryBox(m_view)->text()));
        // Each prefix of the text must give a grid not seen for any shorter prefix, so a change
        // that ignores a character, such as a trimmed blank, fails here.
        QVERIFY2(!grids.contains(shown), "the same grid as for a shorter text");
        grids.insert(shown);
        QCOMPARE(EntryColor(*m_view), TicketCheckerView::holdingTextColor());
        // Every one of the 63 cells must keep a white fill while text is held; only the letters
        // change.
        for (int row = 1; row <= 7; ++row)
            for (int column = 1; column <= 9; ++column)
                QCOMPARE(m_view->findChild<Shape *>(QStringLiteral("checkerCell%1%2").arg(row).arg(column))->brushColor(), QColor(Qt::white));
    }
    QCOMPARE(entryBox(m_view)->text(), text);
    if (!finalGrid.isEmpty())
        QCOMPARE(m_view->shownLetters(), finalGrid);
    // The cell accessor and the flat letter string must agree: cell (1, 1) is the first letter of
    // shownLetters.
    QCOMPARE(m_view->cellLetter(1, 1), m_view->shownLetters().left(1));
}

void TicketCheckerViewTest::deletingTheLastCharacterEmptiesTheGrid()
{
    open();
    Type(entryBox(m_view), QStringLiteral("abc"));
    QCOMPARE(m_view->shownLetters(), kAbc);
    // "abc" becomes "ab" and then "a"; each shorter text still gives a full grid, and only the
    // third backspace, which empties the entry, clears it.
    QTest::keyClick(entryBox(m_view), Qt::Key_Backspace);
    QVERIFY(!m_view->shownLetters().contains(QLatin1Char(' ')));
    QTest::keyClick(entryBox(m_view), Qt::Key_Backspace);
    QVERIFY(!m_view->shownLetters().contains(QLatin1Char(' ')));
    QCOMPARE(EntryColor(*m_view), TicketCheckerView::holdingTextColor());
    QTest::keyClick(entryBox(m_view), Qt::Key_Backspace);
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
    // Without this check the colour comparisons above could pass with both colours being the same.
    QVERIFY(m_view->normalColor() != TicketCheckerView::holdingTextColor());
}

void TicketCheckerViewTest::pastedTextIsHashedAsTyped()
{
    open();
    // insert() adds the whole string in one edit; the leading blank is kept and hashed, giving the
    // " abc" grid and not the "abc" one.
    entryBox(m_view)->insert(QStringLiteral(" abc"));
    QCOMPARE(m_view->shownLetters(), kLeadingBlankAbc);
}

// A character with no Windows-1251 byte leaves the grid empty and the entry
// in the warning colour, until the text can be hashed again.
void TicketCheckerViewTest::pastedTextKeepsOnlyItsFirstLine_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("CR LF, as the results window copies") << QStringLiteral("abc\r\n");
    QTest::newRow("LF") << QStringLiteral("abc\n");
    QTest::newRow("CR") << QStringLiteral("abc\r");
    QTest::newRow("more lines after") << QStringLiteral("abc\r\nsecond line\nthird");
}

// A source string copied with its line ending gives the grid of the string
// alone, and the entry shows what is hashed.
void TicketCheckerViewTest::pastedTextKeepsOnlyItsFirstLine()
{
    QFETCH(QString, clipboard);
    open();
    // Each row puts a first line "abc" on the clipboard followed by a different line ending or
    // further lines; after paste() the entry must hold just "abc" and show the "abc" grid.
    QGuiApplication::clipboard()->setText(clipboard);
    entryBox(m_view)->paste();
    QCOMPARE(entryBox(m_view)->text(), QStringLiteral("abc"));
    QCOMPARE(m_view->shownLetters(), kAbc);
}

void TicketCheckerViewTest::textWithoutWindows1251BytesShowsNoGrid()
{
    open();
    Type(entryBox(m_view), QStringLiteral("abc"));
    // This character has no Windows-1251 byte, so the whole text "abc中" cannot be hashed, even
    // though its "abc" prefix can.
    Type(entryBox(m_view), QStringLiteral("中"));
    QCOMPARE(entryBox(m_view)->text(), QStringLiteral("abc中"));
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    QCOMPARE(EntryColor(*m_view), TicketCheckerView::warningColor());
    QVERIFY(!entryBox(m_view)->toolTip().isEmpty());

    // Deleting the unconvertible character makes the text hashable again: the "abc" grid returns,
    // the colour goes back to holding-text and the tooltip is cleared.
    QTest::keyClick(entryBox(m_view), Qt::Key_Backspace);
    QCOMPARE(m_view->shownLetters(), kAbc);
    QCOMPARE(EntryColor(*m_view), TicketCheckerView::holdingTextColor());
    QVERIFY(entryBox(m_view)->toolTip().isEmpty());
}

void TicketCheckerViewTest::clearButtonEmptiesEverything()
{
    open();
    Type(entryBox(m_view), QStringLiteral("abc"));
    // Clearing also gives focus back to the entry, even though the mouse click was aimed at the
    // button.
    QTest::mouseClick(clearButton(m_view), Qt::LeftButton);
    QVERIFY(entryBox(m_view)->text().isEmpty());
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
    QVERIFY(entryBox(m_view)->hasFocus());

    // This starts from the warning state instead of the holding state; the clear button must reset
    // the colour from there as well.
    entryBox(m_view)->setText(QStringLiteral("中"));
    QTest::mouseClick(clearButton(m_view), Qt::LeftButton);
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
}

void TicketCheckerViewTest::hideControlsHidesEveryControl()
{
    open();
    Type(entryBox(m_view), QStringLiteral("abc"));
    // Controls are hidden while the entry still holds text; the loop then requires every widget
    // under the host to be hidden, the view included.
    m_view->hideControls();
    for (QWidget *w : controls())
        QVERIFY2(!w->isVisible(), w->metaObject()->className());
}

void TicketCheckerViewTest::reopeningStartsEmpty()
{
    open();
    Type(entryBox(m_view), QStringLiteral("abc"));
    m_view->hideControls();
    // Reopening after hideControls must not bring back the earlier "abc" or its grid; the view
    // starts empty each time it opens.
    open();
    QVERIFY(entryBox(m_view)->text().isEmpty());
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
}

// QTEST_MAIN creates a QApplication, which these widget tests need, unlike the GUI-less grid
// tests.
QTEST_MAIN(TicketCheckerViewTest)
#include "tst_ticketcheckerview.moc"
