// The checker view's wiring inside a host window: the opening step, typing
// and deleting, the clear button, text without Windows-1251 bytes, hiding.
#include "live/ticketcheckerview.h"

#include "core/timerstep.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace voreravu;

namespace {

const QString kAbc = QStringLiteral("ГДАЯШЦМРФХЮПБНФУЭТКЧЦОТЦЭЯХЭЭЩЮРЭИВЧЪОЧАНККККАГЯЩПЗУФТПЧГЕЩНАШЙ");
// Python's hashlib over the Windows-1251 bytes of " abc".
const QString kLeadingBlankAbc = QStringLiteral("ПДБЪМККЪВЩСЛХДСПЙМАЫЙУЦПЙИУТУРЫЩХНШКЮЮЧОЙУХЙФГЛКЭВЙХЪБПЮШЯГЬШЧО");
const QString kEmptyGrid(63, QLatin1Char(' '));

QColor EntryColor(const TicketCheckerView &view)
{
    return view.entryBox()->palette().color(QPalette::Base);
}

void Type(QWidget *widget, const QString &text)
{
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
    void textWithoutWindows1251BytesShowsNoGrid();
    void clearButtonEmptiesEverything();
    void hideControlsHidesEveryControl();
    void reopeningStartsEmpty();

private:
    QList<QWidget *> controls() const { return m_host->findChildren<QWidget *>(); }
    void open();

    QWidget *m_host = nullptr;
    TicketCheckerView *m_view = nullptr;
};

void TicketCheckerViewTest::init()
{
    m_host = new QWidget;
    m_host->setFixedSize(360, 525);
    m_view = new TicketCheckerView(m_host);
    m_host->show();
    QApplication::setActiveWindow(m_host);
    QVERIFY(QTest::qWaitForWindowActive(m_host));
}

void TicketCheckerViewTest::cleanup()
{
    delete m_host;
    m_host = nullptr;
    m_view = nullptr;
}

void TicketCheckerViewTest::open()
{
    m_view->startOpening();
    m_view->openingStep()->tick();
}

void TicketCheckerViewTest::controlsStartHiddenAndTheOpeningStepShowsThemEmpty()
{
    QVERIFY(!controls().isEmpty());
    for (QWidget *w : controls())
        QVERIFY2(w->isHidden(), w->metaObject()->className());

    m_view->startOpening();
    TimerStep *step = m_view->openingStep();
    QVERIFY(step->isEnabled());
    QCOMPARE(step->interval(), 1000);
    step->tick();
    QVERIFY(!step->isEnabled()); // one shot

    for (QWidget *w : controls())
        QVERIFY2(w->isVisible(), w->metaObject()->className());
    QVERIFY(m_view->entryBox()->text().isEmpty());
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    QVERIFY(m_view->entryBox()->hasFocus());
}

void TicketCheckerViewTest::layout()
{
    open();
    QCOMPARE(m_view->entryBox()->pos(), QPoint(40, 136));
    QCOMPARE(m_view->entryBox()->width(), 249);
    QCOMPARE(m_view->clearButton()->pos(), QPoint(296, 136));
    QCOMPARE(m_view->clearButton()->text(), QStringLiteral("X"));
    QCOMPARE(m_view->cell(1, 1)->geometry(), QRect(79, 280, 25, 25));
    QCOMPARE(m_view->cell(1, 9)->geometry(), QRect(295, 280, 25, 25));
    QCOMPARE(m_view->cell(7, 1)->geometry(), QRect(79, 442, 25, 25));

    // The design picture behind the grid is compiled in and fills its place.
    const auto pictures = m_host->findChildren<Picture *>();
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first()->geometry(), QRect(32, 64, 297, 417));
    QCOMPARE(pictures.first()->image().size(), QSize(297, 417));

    QStringList texts;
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
    QTest::newRow("with blanks") << QStringLiteral(" a b ") << QString();
}

void TicketCheckerViewTest::typingLetterByLetterAlwaysShowsAFullGrid()
{
    QFETCH(QString, text);
    QFETCH(QString, finalGrid);
    open();
    QSet<QString> grids;
    for (QChar c : text) {
        Type(m_view->entryBox(), QString(c));
        const QString shown = m_view->shownLetters();
        QVERIFY2(!shown.contains(QLatin1Char(' ')), qPrintable(m_view->entryBox()->text()));
        QVERIFY2(!grids.contains(shown), "the same grid as for a shorter text");
        grids.insert(shown);
        QCOMPARE(EntryColor(*m_view), TicketCheckerView::holdingTextColor());
        for (int row = 1; row <= 7; ++row)
            for (int column = 1; column <= 9; ++column)
                QCOMPARE(m_view->cell(row, column)->brushColor(), QColor(Qt::white));
    }
    QCOMPARE(m_view->entryBox()->text(), text);
    if (!finalGrid.isEmpty())
        QCOMPARE(m_view->shownLetters(), finalGrid);
    QCOMPARE(m_view->cellLetter(1, 1), m_view->shownLetters().left(1));
}

void TicketCheckerViewTest::deletingTheLastCharacterEmptiesTheGrid()
{
    open();
    Type(m_view->entryBox(), QStringLiteral("abc"));
    QCOMPARE(m_view->shownLetters(), kAbc);
    QTest::keyClick(m_view->entryBox(), Qt::Key_Backspace);
    QVERIFY(!m_view->shownLetters().contains(QLatin1Char(' ')));
    QTest::keyClick(m_view->entryBox(), Qt::Key_Backspace);
    QVERIFY(!m_view->shownLetters().contains(QLatin1Char(' ')));
    QCOMPARE(EntryColor(*m_view), TicketCheckerView::holdingTextColor());
    QTest::keyClick(m_view->entryBox(), Qt::Key_Backspace);
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
    QVERIFY(m_view->normalColor() != TicketCheckerView::holdingTextColor());
}

void TicketCheckerViewTest::pastedTextIsHashedAsTyped()
{
    open();
    m_view->entryBox()->insert(QStringLiteral(" abc"));
    QCOMPARE(m_view->shownLetters(), kLeadingBlankAbc);
}

// A character with no Windows-1251 byte leaves the grid empty and the entry
// in the warning colour, until the text can be hashed again.
void TicketCheckerViewTest::textWithoutWindows1251BytesShowsNoGrid()
{
    open();
    Type(m_view->entryBox(), QStringLiteral("abc"));
    Type(m_view->entryBox(), QStringLiteral("中"));
    QCOMPARE(m_view->entryBox()->text(), QStringLiteral("abc中"));
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    QCOMPARE(EntryColor(*m_view), TicketCheckerView::warningColor());
    QVERIFY(!m_view->entryBox()->toolTip().isEmpty());

    QTest::keyClick(m_view->entryBox(), Qt::Key_Backspace);
    QCOMPARE(m_view->shownLetters(), kAbc);
    QCOMPARE(EntryColor(*m_view), TicketCheckerView::holdingTextColor());
    QVERIFY(m_view->entryBox()->toolTip().isEmpty());
}

void TicketCheckerViewTest::clearButtonEmptiesEverything()
{
    open();
    Type(m_view->entryBox(), QStringLiteral("abc"));
    QTest::mouseClick(m_view->clearButton(), Qt::LeftButton);
    QVERIFY(m_view->entryBox()->text().isEmpty());
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
    QVERIFY(m_view->entryBox()->hasFocus());

    m_view->entryBox()->setText(QStringLiteral("中"));
    QTest::mouseClick(m_view->clearButton(), Qt::LeftButton);
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
}

void TicketCheckerViewTest::hideControlsHidesEveryControl()
{
    open();
    Type(m_view->entryBox(), QStringLiteral("abc"));
    m_view->hideControls();
    for (QWidget *w : controls())
        QVERIFY2(w->isHidden(), w->metaObject()->className());
}

void TicketCheckerViewTest::reopeningStartsEmpty()
{
    open();
    Type(m_view->entryBox(), QStringLiteral("abc"));
    m_view->hideControls();
    open();
    QVERIFY(m_view->entryBox()->text().isEmpty());
    QCOMPARE(m_view->shownLetters(), kEmptyGrid);
    QCOMPARE(EntryColor(*m_view), m_view->normalColor());
}

QTEST_MAIN(TicketCheckerViewTest)
#include "tst_ticketcheckerview.moc"
