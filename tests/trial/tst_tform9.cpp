// The console: time-stamped lines in four colours, the input line and its
// prompt, the two typed commands.
#include "core/timerstep.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "trial/consoleline.h"
#include "trial/tform9.h"
#include "widgets/controls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace voreravu;
using test::FakeServices;

namespace {

const QDateTime kNow(QDate(2026, 12, 12), QTime(9, 5, 7));
const QString kStamp = QStringLiteral("[09:05:07] ");

} // namespace

class TForm9Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_fake;
    std::unique_ptr<TForm9> m_form;

    template <typename T>
    T *child(const char *name) const
    {
        return test::require<T>(m_form.get(), QLatin1String(name));
    }
    QPlainTextEdit *log() const { return child<QPlainTextEdit>("RichEdit1"); }
    QLineEdit *input() const { return child<QLineEdit>("Edit1"); }

    QStringList lines() const
    {
        QStringList all;
        for (QTextBlock b = log()->document()->begin(); b.isValid(); b = b.next())
            all << b.text();
        // The empty document still has its one empty paragraph.
        if (all == QStringList{QString()})
            return {};
        return all;
    }
    QColor lineColor(int line) const
    {
        const QTextBlock block = log()->document()->findBlockByNumber(line);
        return block.begin().fragment().charFormat().foreground().color();
    }

    // Types the text key by key (QTest::keyClicks takes Latin-1 only).
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, input(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void enter(const QString &typed)
    {
        type(typed);
        QTest::keyClick(input(), Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Russian writes the long time with two-digit hours and a zone.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void init()
    {
        m_fake = std::make_unique<FakeServices>();
        m_fake->setNow(kNow);
        m_form = std::make_unique<TForm9>(m_fake->services());
    }

    void cleanup()
    {
        m_form.reset();
        m_fake.reset();
    }

    void window()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Консолька"));
        QCOMPARE(m_form->size(), QSize(657 - 8, 400 - 34));
        QCOMPARE(lines(), QStringList{});
    }

    void timeFormat_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("line");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << QStringLiteral("[21:05:07] x");
        QTest::newRow("English, United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("[9:05:07 PM] x");
    }
    // The long time format without its zone: the same zone on every line
    // would say nothing.
    void timeFormat()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, line);
        QCOMPARE(ConsoleLine(QDateTime(QDate(2026, 12, 12), QTime(21, 5, 7)), QStringLiteral("x"), locale), line);
    }

    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("color");
        QTest::newRow("1 green") << 1 << QColor(0, 128, 64);
        QTest::newRow("2 blue") << 2 << QColor(19, 0, 249);
        QTest::newRow("3 red") << 3 << QColor(240, 30, 35);
        QTest::newRow("4 black") << 4 << QColor(0, 0, 0);
    }
    // Every line is "[", the time, "] " and the text, in its kind's colour.
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(QColor, color);
        m_form->log(QStringLiteral("Trial.Start"), TForm9::LogKind(kind));
        m_form->log(QStringLiteral("Trial.Game1.Start"), TForm9::LogKind(kind));
        QCOMPARE(lines(), (QStringList{kStamp + QStringLiteral("Trial.Start"), kStamp + QStringLiteral("Trial.Game1.Start")}));
        QCOMPARE(lineColor(0), color);
        QCOMPARE(lineColor(1), color);
        const QFont font = log()->document()->begin().begin().fragment().charFormat().font();
        QCOMPARE(font.pointSize(), 10);
    }

    // A blank is a text: the trial game writes blank lines that way. Only an
    // empty text writes nothing.
    void blankAndEmptyTexts()
    {
        m_form->log(QStringLiteral(" "), TForm9::LogKind::Progress);
        m_form->log(QString(), TForm9::LogKind::Progress);
        m_form->log(QStringLiteral("  "), TForm9::LogKind::Progress);
        QCOMPARE(lines(), (QStringList{kStamp + QStringLiteral(" "), kStamp + QStringLiteral("  ")}));
    }

    // The newest line is in view.
    void scrollsToTheNewestLine()
    {
        m_form->show();
        for (int i = 0; i < 200; ++i)
            m_form->log(QStringLiteral("Trial.Round1.Step1=А"), TForm9::LogKind::Progress);
        QScrollBar *bar = log()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    // What the player is typing stays as it is, cursor and all, while the
    // game writes its lines.
    void loggingLeavesTheTypedTextAlone()
    {
        m_form->show();
        input()->setFocus();
        type(QStringLiteral("безд"));
        input()->setCursorPosition(2);
        m_form->log(QStringLiteral("Trial.Round1.Step2=Б"), TForm9::LogKind::Highlight);
        QCOMPARE(input()->text(), QStringLiteral("безд"));
        QCOMPARE(input()->cursorPosition(), 2);
        QCOMPARE(lines(), QStringList{kStamp + QStringLiteral("Trial.Round1.Step2=Б")});
    }

    void commands_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("unlimitedRequests");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("unlimited bonuses") << QStringLiteral("бездонно") << 1 << QStringLiteral(">");
        QTest::newRow("prompt") << QStringLiteral("iujz") << 0 << QStringLiteral("Пробная игра >");
        QTest::newRow("capital first letter is only echoed") << QStringLiteral("Iujz") << 0 << QStringLiteral(">");
        QTest::newRow("capital unlimited is only echoed") << QStringLiteral("Бездонно") << 0 << QStringLiteral(">");
        QTest::newRow("a longer text is only echoed") << QStringLiteral("iujz ") << 0 << QStringLiteral(">");
        QTest::newRow("anything else is echoed") << QStringLiteral("привет") << 0 << QStringLiteral(">");
    }
    // Enter writes the typed text in black and empties the box; the two
    // commands compare the whole text, letter case included.
    void commands()
    {
        QFETCH(QString, typed);
        QFETCH(int, unlimitedRequests);
        QFETCH(QString, prompt);
        QSignalSpy unlimited(m_form.get(), &TForm9::unlimitedBonusesRequested);
        enter(typed);
        QCOMPARE(unlimited.count(), unlimitedRequests);
        QCOMPARE(child<Label>("Label1")->text(), prompt);
        QCOMPARE(lines(), QStringList{kStamp + typed});
        QCOMPARE(lineColor(0), QColor(Qt::black));
        QCOMPARE(input()->text(), QString());
    }

    // The trial window decides on a repeated command; the console asks each time.
    void unlimitedTwiceAsksTwice()
    {
        QSignalSpy unlimited(m_form.get(), &TForm9::unlimitedBonusesRequested);
        enter(QStringLiteral("бездонно"));
        enter(QStringLiteral("бездонно"));
        QCOMPARE(unlimited.count(), 2);
        QCOMPARE(lines().size(), 2);
    }

    void emptyEnterWritesNothing()
    {
        QSignalSpy unlimited(m_form.get(), &TForm9::unlimitedBonusesRequested);
        QTest::keyClick(input(), Qt::Key_Return);
        QCOMPARE(lines(), QStringList{});
        QCOMPARE(unlimited.count(), 0);
    }

    // The prompt label is as wide as its text; the prompt panel four pixels
    // wider; the input box fills the rest of the line after a 1-pixel gap.
    void promptLayout()
    {
        TimerStep *timer = child<TimerStep>("Timer1");
        QVERIFY(timer->isEnabled()); // started at creation
        timer->tick();
        QVERIFY(!timer->isEnabled());
        m_form->setPrompt(QStringLiteral("Пробная игра"));
        QCOMPARE(child<Label>("Label1")->text(), QStringLiteral("Пробная игра"));
        QVERIFY(timer->isEnabled());
        timer->tick();
        QVERIFY(!timer->isEnabled());

        Label *prompt = child<Label>("Label1");
        QWidget *panel3 = child<QWidget>("Panel3");
        QWidget *panel2 = child<QWidget>("Panel2");
        const int textWidth = prompt->fontMetrics().horizontalAdvance(QStringLiteral("Пробная игра"));
        QVERIFY(prompt->width() >= textWidth);
        QVERIFY(prompt->width() < textWidth + 12);
        QCOMPARE(prompt->geometry(), QRect(0, 0, prompt->width(), 25));
        QCOMPARE(panel3->geometry(), QRect(0, 0, prompt->width() + 4, 25));
        QCOMPARE(panel2->geometry(), QRect(0, m_form->height() - 25, m_form->width(), 25));
        QCOMPARE(input()->geometry(), QRect(panel3->width() + 1, 0, panel2->width() - panel3->width() - 1, 25));

        // A resized window keeps the input box beside the prompt panel.
        m_form->show();
        m_form->resize(800, 500);
        QCOMPARE(panel2->geometry(), QRect(0, 475, 800, 25));
        QCOMPARE(input()->geometry(), QRect(panel3->width() + 1, 0, 800 - panel3->width() - 1, 25));
    }
};

QTEST_MAIN(TForm9Test)
#include "tst_tform9.moc"
