// The trial window from its first show to the start of play: loading and
// its error texts, the deal, cards, number entry, confirmation, trees,
// hashes and the first blink of the board.
#include "core/timerstep.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "trial/tform7.h"
#include "trial/tform8.h"
#include "trial/tform9.h"
#include "trial/triallog.h"
#include "widgets/controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QCryptographicHash>
#include <QEnterEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTest>

#include <memory>

using namespace voreravu;
using test::FakeServices;

namespace {

// The fake's content root as text. `specialFile` puts it before a picture's relative path, while
// the fake serves that picture under the relative path alone.
const QString kRoot = QString::fromLatin1(FakeServices::kContentRoot);
// The host label's texts. It shows the first one before the first show and keeps it when an
// ordinary ticket file fails in the deal. The others show after a deal, when number entry opens,
// and when a typed number finds no ticket.
const QString kLoadingText = QStringLiteral("Подождите, идёт загрузочка...");
const QString kChooseTicket = QStringLiteral("Выберите свой билет.");
const QString kEnterNumber = QStringLiteral("Введите номер желаемого билета.");
const QString kNotFound = QStringLiteral("Такой билет не найден.");

// Every served picture is one flat colour. A test tells which picture a Picture widget holds by
// reading its pixel (0, 0), so pictures a test tells apart get distinct colours.
QByteArray png(const QColor &color, QSize size = QSize(8, 8))
{
    return test::png(size, color);
}

// Each line ends with CR LF, the last one included, and the text is encoded as Windows-1251. For
// example, {"a", "b"} becomes "a\r\nb\r\n".
QByteArray lines(const QStringList &list)
{
    return test::cp1251(list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Tree t's file: prizes t x 100, t x 200, ...; bonus uses t, t + 1, t + 2;
// row bonus t x 1000.
QStringList treeFile(int t, const QString &color)
{
    // The layout by index is: 0 name, 2 picture, 4 description, 6 to 12 the seven prizes, 14 to 16
    // the three bonus uses, 18 row bonus, 20 bonus picture, 22 colour, with blanks between, 23
    // lines in all. `serveTree1` and `millionPicture` write into these indices. `mid(0, 22)` drops
    // only the colour.
    QStringList file{QStringLiteral("Дерево %1").arg(t), QString(), QStringLiteral("tree%1.png").arg(t), QString(),
                     QStringLiteral("Описание дерева %1").arg(t), QString()};
    // The n-th prize is t × 100 × n. So tree 2's seventh prize, `prizes[6]` of the tree at index
    // 1, is 1400, and each of tree 3's prizes is 300 per line.
    for (int n = 1; n <= 7; ++n)
        file << QString::number(t * 100 * n);
    file << QString() << QString::number(t) << QString::number(t + 1) << QString::number(t + 2) << QString()
         << QString::number(t * 1000) << QString() << QStringLiteral("b%1.png").arg(t) << QString() << color;
    return file;
}

// Every ticket served uses these seven rows of nine, with "_" as a blank cell. So the tests know
// the cells: row 1 column 1 is "А", row 1 column 3 is blank, and row 7 column 9 is a lower-case
// "п".
const QStringList kRows = {QStringLiteral("АБ_ВГ_ДЕЖ"), QStringLiteral("_ЗИЙ__КЛМ"), QStringLiteral("НОП_РСТ__"),
                           QStringLiteral("УФХЦ_ЧШЩЪ"), QStringLiteral("ЫЬ_ЭЮЯ_АБ"), QStringLiteral("ВГДЕ__ЖЗИ"),
                           QStringLiteral("_ЙКЛМН_Оп")};

QString number(int n)
{
    // Zero-padded to four digits: 5 gives "0005", 12 gives "0012", and 3001 stays "3001".
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// The path of a ticket's own picture, by its number.
QString ownPicturePath(const QString &number)
{
    return QStringLiteral("trial/s") + number + QStringLiteral(".png");
}

QStringList specialFile(const QString &number)
{
    // Ten lines: the number, the seven rows, the hint and the picture's full path. Taking the
    // first nine lines leaves out only the picture line.
    return QStringList{number} + kRows
           + QStringList{QStringLiteral("Подсказка ") + number, kRoot + ownPicturePath(number)};
}

// The console's lines without their time stamps.
QStringList consoleLines(TForm9 &console)
{
    // RichEdit1 is the console's text box. The lookup expects it to exist.
    const auto *log = console.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"));
    QStringList out;
    // The pattern strips a leading "[...] " time stamp. It is static, so it is compiled once for
    // all calls.
    static const QRegularExpression stamp(QStringLiteral("^\\[[^\\]]*\\] "));
    // Splitting on '\n' and skipping empty pieces means a trailing newline or a blank line adds
    // nothing to the result.
    for (QString line : log->toPlainText().split(u'\n')) {
        if (line.isEmpty())
            continue;
        out << line.remove(stamp);
    }
    return out;
}

// The console's lines without their time stamps, each with its kind as
// its colour gives it.
TrialLog consoleTranscript(TForm9 &console)
{
    const auto *log = console.findChild<QPlainTextEdit *>(QStringLiteral("RichEdit1"));
    static const QRegularExpression stamp(QStringLiteral("^\\[[^\\]]*\\] "));
    // Colours are compared as QRgb. A colour missing from this table gives `TrialLogKind(0)`, so
    // an unexpected colour still yields a line, but one that compares unequal to lines built with
    // a real kind.
    const QHash<QRgb, TrialLogKind> kinds{{QColor(0, 128, 64).rgb(), TrialLogKind::Progress},
                                          {QColor(19, 0, 249).rgb(), TrialLogKind::Highlight},
                                          {QColor(240, 30, 35).rgb(), TrialLogKind::Alert},
                                          {QColor(0, 0, 0).rgb(), TrialLogKind::Typed}};
    TrialLog out;
    // The blocks are walked instead of splitting the plain text because the kind is read from each
    // line's formatting. The colour of the block's first fragment stands for the whole line.
    for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next()) {
        QString text = block.text();
        if (text.isEmpty())
            continue;
        const QColor color = block.begin().fragment().charFormat().foreground().color();
        out.append({text.remove(stamp), kinds.value(color.rgb(), TrialLogKind(0))});
    }
    return out;
}

// An amount as the game writes it: digits in threes by ",".
QString amount(qint64 value)
{
    // US English grouping: 1000000 gives "1,000,000", 3600 gives "3,600", and 0 gives "0".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

// A widget that takes every key it is given, as a focused text box or
// button would take the space bar.
class KeyTaker : public QWidget
{
public:
    // Strong focus lets `setFocus` give this widget the keyboard in `gameKeysPassAFocusedControl`.
    explicit KeyTaker(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    int taken = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Each key delivered here is counted and accepted. An accepted key does not propagate to
        // the parent, so a key the window still acts on reached it by some other route than this
        // widget.
        ++taken;
        event->accept();
    }
};

void hover(QWidget *widget)
{
    // The enter event is sent straight to the widget with local, scene and global positions at (2,
    // 2), so no real pointer move is needed to trigger the hover handling.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(widget, &enter);
}
void unhover(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace

namespace QTest {
// With this specialisation QCOMPARE prints a TrialLog on mismatch, one "kind: text" per line. The
// buffer comes from `qstrdup` because QTest frees it with `delete[]`.
template <>
inline char *toString(const TrialLog &log)
{
    QByteArray text = "[\n";
    for (const TrialLogLine &line : log)
        text += QByteArray::number(int(line.kind)) + ": " + line.text.toUtf8() + "\n";
    return qstrdup(text + ']');
}
} // namespace QTest

// A fresh fixture is built for each test function and each data row. The fake services feed the
// trial window, its prize window and its console, and a stepping clock drives their timers by
// simulated milliseconds.
class TForm7Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_fake;
    std::unique_ptr<TForm8> m_prize;
    std::unique_ptr<TForm9> m_console;
    std::unique_ptr<TForm7> m_form;
    // The clock steps the timers of the trial window and the prize window given in `init`. Every
    // wait in these tests is a call to `advance`, never real time.
    std::unique_ptr<test::StepClock> m_clock;

    template <typename T>
    T *child(const QString &name) const
    {
        // Looks a child of the trial window up by object name and type through `test::require`.
        return test::require<T>(m_form.get(), name);
    }
    Label *label(const QString &name) const { return child<Label>(name); }
    Shape *shape(const QString &name) const { return child<Shape>(name); }
    QWidget *widget(const QString &name) const { return child<QWidget>(name); }
    TimerStep *timer(const QString &name) const { return child<TimerStep>(name); }
    // `isVisibleTo` the window asks whether the widget would be visible once the window is, so the
    // answer does not depend on the window being on screen.
    bool shown(const QString &name) const { return widget(name)->isVisibleTo(m_form.get()); }
    // The names of the trial window's own steps that run now.
    QStringList formSteps() const
    {
        // Lists the enabled TimerSteps among the window's children. An empty list is how tests
        // assert the window is at rest after a phase ends, and `hashClickStartsPlay` expects only
        // "Timer5" during play.
        QStringList names;
        for (TimerStep *step : m_form->findChildren<TimerStep *>()) {
            if (step->isEnabled())
                names << step->objectName();
        }
        return names;
    }

    static QString cardName(int card)
    {
        // Maps cards 1 to 9 to their labels, which are not in name order: card 1 is Label70 and
        // card 4 is Label71. `card` must be 1 to 9 because it indexes this array directly.
        static const char *const names[] = {"Label70", "Label72", "Label74", "Label71", "Label73",
                                            "Label75", "Label78", "Label77", "Label76"};
        return QLatin1String(names[card - 1]);
    }
    Label *card(int n) const { return label(cardName(n)); }
    Shape *cardFrame(int n) const { return shape(QStringLiteral("cardFrame%1").arg(n)); }
    QString host() const { return label(QStringLiteral("host"))->text(); }
    bool hostShown() const { return shown(QStringLiteral("host")); }

    // Serves all content a load and a deal fetch. Calling it again after `failDownload` serves the
    // paths once more, which the tests use to let the next show or F2 succeed.
    void serveAll(int ordinaryCount = 12)
    {
        m_fake->serve(QStringLiteral("trial/trees.txt"), lines({"t1.txt", "t2.txt", "t3.txt"}));
        // The three colour notations are read as the strip colours in `treeChoice` show: "clGreen"
        // gives (0, 128, 0), "$0000FF" gives (255, 0, 0), and 8421504 (0x808080) gives (128, 128,
        // 128).
        const QString colors[3] = {QStringLiteral("clGreen"), QStringLiteral("$0000FF"), QStringLiteral("8421504")};
        for (int t = 1; t <= 3; ++t) {
            m_fake->serve(QStringLiteral("trial/t%1.txt").arg(t), lines(treeFile(t, colors[t - 1])));
            // Tree pictures are (10t, 100, 0) and bonus pictures are (0, 10t, 200). So tree 1's
            // bonus picture reads (0, 10, 200) in `rowBonusPicture`.
            m_fake->serve(QStringLiteral("trial/tree%1.png").arg(t), png(QColor(10 * t, 100, 0)));
            m_fake->serve(QStringLiteral("trial/b%1.png").arg(t), png(QColor(0, 10 * t, 200)));
        }
        // "ticket" is served here in dark cyan and again just below in yellow. The tests read
        // yellow from an ordinary ticket's picture, so the later serve is what the window gets.
        for (const char *name : {"fon", "bg4", "bg5", "bg3", "crossed", "win", "transp", "ticket", "bg"})
            m_fake->serve(QStringLiteral("trial/%1.png").arg(QLatin1String(name)), png(Qt::darkCyan));
        m_fake->serve(QStringLiteral("trial/ticket.png"), png(Qt::yellow));
        // Lifeline picture b in state s is coloured (50b, 50s, 9). For example, bonus 3 reads
        // (150, 0, 9) at state 0 and (150, 100, 9) at state 2.
        for (int b = 1; b <= 3; ++b) {
            for (int s = 0; s <= 2; ++s)
                m_fake->serve(QStringLiteral("trial/lifeline_%1_%2.png").arg(b).arg(s), png(QColor(b * 50, s * 50, 9)));
        }
        // Digit glyphs for two sizes, plus two more glyphs. All are white because no test reads
        // them, but loading needs them present.
        for (const char *set : {"digits_m", "digits_xl"}) {
            for (const char *glyph : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "zpt", "rub"})
                m_fake->serve(QStringLiteral("trial/%1/%2.png").arg(QLatin1String(set), QLatin1String(glyph)),
                              png(Qt::white));
        }
        QStringList list;
        // Ordinary tickets 0001 to ordinaryCount are each listed in list.txt. Each file's first
        // line is its own number, followed by the shared rows.
        for (int n = 1; n <= ordinaryCount; ++n) {
            list << number(n) + QStringLiteral(".txt");
            m_fake->serve(QStringLiteral("trial/") + number(n) + QStringLiteral(".txt"),
                          lines(QStringList{number(n)} + kRows));
        }
        m_fake->serve(QStringLiteral("trial/list.txt"), lines(list));
        QStringList specials;
        // Four special tickets, 3001 to 3004, each with its own magenta picture. `cardsWhere`
        // tells them apart from ordinary tickets by number, 3000 or above.
        for (int n = 3001; n <= 3004; ++n) {
            specials << QString::number(n) + QStringLiteral(".txt");
            m_fake->serve(QStringLiteral("trial/%1.txt").arg(n), lines(specialFile(QString::number(n))));
            m_fake->serve(ownPicturePath(QString::number(n)), png(Qt::magenta));
        }
        m_fake->serve(QStringLiteral("trial/specials.txt"), lines(specials));
    }

    // Shows the window and runs the loading and the deal.
    void showAndDeal()
    {
        // Showing starts the load. Its step runs within the first 100 ms and the deal within the
        // next 100 ms, so the cards are dealt when this returns, provided nothing fails.
        m_form->show();
        m_clock->advance(100); // loading
        m_clock->advance(100); // deal
    }

    // The cards holding ordinary and special tickets, by their captions.
    QList<int> cardsWhere(bool special) const
    {
        // Only cards 2 to 9 hold tickets, since card 1 is the number entry. A caption reads "№
        // NNNN", so `mid(2)` drops "№ " before `toInt`. Hidden cards are skipped, so a short deal
        // yields fewer entries.
        QList<int> found;
        for (int n = 2; n <= 9; ++n) {
            const QString caption = card(n)->text();
            if (card(n)->isVisibleTo(m_form.get()) && (caption.mid(2).toInt() >= 3000) == special)
                found << n;
        }
        return found;
    }

    void typeNumber(const QString &text)
    {
        auto *edit = child<QLineEdit>(QStringLiteral("Edit2"));
        // The text is set at once, and Return submits it the way the window expects, without
        // typing key by key.
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // From the deal to the tree choice with an ordinary card.
    void confirmOrdinaryTicket()
    {
        // Takes the first dealt ordinary card and confirms it with Label82. The 300 ms covers the
        // three tree columns, which appear at 0, 150 and 300 ms.
        test::click(card(cardsWhere(false).first()));
        test::click(label(QStringLiteral("Label82")));
        m_clock->advance(300);
    }

    void chooseTree(int tree)
    {
        // Trees 1 to 3 are Label83 to Label85, so "Label8" plus tree + 2. 700 ms is the longest
        // wait before the hash list (trees 1 and 2; tree 3 takes 500), and the next 100 ms runs
        // the hash generation.
        test::click(label(QStringLiteral("Label8%1").arg(tree + 2)));
        m_clock->advance(700); // the column's move and the hash list
        m_clock->advance(100); // hash generation
    }

    // From the deal to the board with hash 6 of the given tree.
    void startPlay(int tree)
    {
        // Always plays hash 6. After the click, 1000 ms passes before status becomes Playing, as
        // `hashClickStartsPlay` times it.
        showAndDeal();
        confirmOrdinaryTicket();
        chooseTree(tree);
        test::click(label(QStringLiteral("hashNumber6")));
        m_clock->advance(1000);
        QCOMPARE(m_form->state().status, TrialStatus::Playing);
    }
    void space() { QTest::keyClick(m_form.get(), Qt::Key_Space); }
    // A move, and a notice it raises refused.
    void moveOn()
    {
        space();
        // Panel7 is the next-move notice and Label159 refuses it, so the game goes on with the
        // same hash.
        if (shown(QStringLiteral("Panel7")))
            test::click(label(QStringLiteral("Label159")));
    }

    // Plays the game on to its end, refusing every notice.
    void playToEnd()
    {
        // Loops while status is Playing. A move that raises a notice turns status to Notice, and
        // refusing it returns to Playing. Any other status, normally GameOver after move 63, ends
        // the loop.
        while (m_form->state().status == TrialStatus::Playing) {
            QTest::keyClick(m_form.get(), Qt::Key_Space);
            if (m_form->state().status == TrialStatus::Notice)
                test::click(label(QStringLiteral("Label159")));
        }
    }
    // The prize window shows 500 ms after the last move; a click closes it.
    void closePrizeWindow()
    {
        // The prize window must be visible exactly 500 ms after the last move. Its Label3 closes
        // it, which `f2OnlyAfterTheGameAndItsPrizeWindow` needs before F2 can start a new game.
        m_clock->advance(500);
        QVERIFY(m_prize->isVisible());
        test::click(m_prize->findChild<Label *>(QStringLiteral("Label3")));
        QVERIFY(!m_prize->isVisible());
    }
    // Tree 1 served with the given starting uses of the three bonuses.
    void serveTree1(int uses1, int uses2, int uses3)
    {
        QStringList tree = treeFile(1, QStringLiteral("clGreen"));
        // Indices 14 to 16 are the three bonus use counts in `treeFile`'s layout. This must be
        // served before the window is shown, since the trees load on the first show.
        tree[14] = QString::number(uses1);
        tree[15] = QString::number(uses2);
        tree[16] = QString::number(uses3);
        m_fake->serve(QStringLiteral("trial/t1.txt"), lines(tree));
    }

    // Tree 1 with one use of bonuses 2 and 3 and none of bonus 1, played
    // on the first hash that has two matches in one row; gives the move of
    // the second match (0 when no hash has one).
    int startWithRowBonus()
    {
        // No uses of bonus 1 means no notices interrupt the moves. Seed 14 fixes the deal and the
        // hashes, which the row search below then reads.
        serveTree1(0, 1, 1);
        m_fake->random().seed(14);
        showAndDeal();
        confirmOrdinaryTicket();
        chooseTree(1);
        int hash = 0;
        int second = 0;
        // Scans hashes 1 to 9, and in each the rows in order, counting cells where the hash's
        // letter at that position equals the ticket's letter. The count restarts with each row,
        // and all three loops stop at the first row reaching two matches.
        for (int h = 1; h <= 9 && !hash; ++h) {
            for (int r = 0; r < 7 && !hash; ++r) {
                int n = 0;
                for (int c = 0; c < 9 && !hash; ++c) {
                    if (kRows[r][c] == m_form->state().hashes[size_t(h - 1)].letters[r * 9 + c] && ++n == 2) {
                        hash = h;
                        // The move that makes the second match is 1-based: the cell's index plus
                        // one. For example, row 2 (r = 1) and column 4 (c = 3) give move 13.
                        second = r * 9 + c + 1;
                    }
                }
            }
        }
        // 0 tells the caller no hash qualifies. The callers then fail on `QVERIFY(second > 0)`
        // before pressing any key.
        if (!hash)
            return 0;
        test::click(label(QStringLiteral("hashNumber%1").arg(hash)));
        m_clock->advance(1000);
        return second;
    }

private Q_SLOTS:
    // Services are served before any window is built, so the first show finds them. The prize
    // window and console exist before the trial window so `connectWindows` can link them.
    void init()
    {
        m_fake = std::make_unique<FakeServices>();
        serveAll();
        m_prize = std::make_unique<TForm8>(m_fake->services());
        m_console = std::make_unique<TForm9>(m_fake->services());
        m_form = std::make_unique<TForm7>(m_fake->services());
        m_form->connectWindows(*m_prize, *m_console);
        m_clock = std::make_unique<test::StepClock>(QList<QObject *>{m_form.get(), m_prize.get()});
    }
    void cleanup()
    {
        // Torn down in reverse of their dependencies. The clock holds pointers to the trial and
        // prize windows, the trial window is linked to the other two, and all windows use the
        // fake's services.
        m_clock.reset();
        m_form.reset();
        m_console.reset();
        m_prize.reset();
        m_fake.reset();
    }

    void beforeTheFirstShow()
    {
        // Before its first show the window has its title and the loading text, and it has fetched
        // nothing, so loading is tied to the show.
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Пробная игра"));
        QCOMPARE(host(), kLoadingText);
        QCOMPARE(m_form->state().status, TrialStatus::NotLoaded);
        QVERIFY(m_fake->fetched().isEmpty());
    }

    void loadingLogsAndDeals()
    {
        showAndDeal();
        QCOMPARE(m_form->state().status, TrialStatus::ChoosingTicket);
        // The load writes exactly these three console lines. A deal with no failure writes nothing
        // more.
        QCOMPARE(consoleLines(*m_console),
                 (QStringList{"Trial.Start", "Trial.Game1.Start", "Trial.Tickets.Loading"}));
        QCOMPARE(m_form->state().trees[1].prizes[6], qint64(1400));
        QCOMPARE(host(), kChooseTicket);
        // Each tree's bonus picture is fetched once.
        QCOMPARE(m_fake->fetchCount(QStringLiteral("trial/b2.png")), 1);
        // After a successful deal no step of the window is left running.
        QVERIFY(formSteps().isEmpty());
    }

    // A second show loads nothing again.
    void secondShowDoesNotReload()
    {
        showAndDeal();
        m_form->hide();
        m_form->show();
        m_clock->advance(1000);
        // Re-showing after a full load fetches neither the tree list nor the ticket list again,
        // even with a second of time passing.
        QCOMPARE(m_fake->fetchCount(QStringLiteral("trial/trees.txt")), 1);
        QCOMPARE(m_fake->fetchCount(QStringLiteral("trial/list.txt")), 1);
    }

    // Each row breaks one download, either failing it or serving bytes that are not a picture, and
    // expects that failure's host text. The codes in the texts are compared as written, without
    // being read here.
    void loadingFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // empty: the download fails
        QTest::addColumn<QString>("message");
        const QByteArray fails;
        const QByteArray notPng("not a picture");
        QTest::newRow("trees.txt") << "trial/trees.txt" << fails << "Ошибка подключения. 732/0.";
        // Only two tree files listed also counts as a failure of the tree list, so the load needs
        // three.
        QTest::newRow("trees.txt of two lines") << "trial/trees.txt" << lines({"t1.txt", "t2.txt"})
                                                << "Ошибка подключения. 732/0.";
        QTest::newRow("first tree file") << "trial/t1.txt" << fails << "Ошибка подключения. 733/01.";
        QTest::newRow("second tree file short") << "trial/t2.txt" << lines(treeFile(2, "clRed").mid(0, 22))
                                                << "Ошибка подключения. 733/02.";
        // Tree 3's prizes are 300, 600, 900 and so on, so replacing "900" spoils only its third
        // prize and leaves the other lines numeric.
        QTest::newRow("third tree with a bad prize")
            << "trial/t3.txt" << lines(treeFile(3, "clRed").replaceInStrings("900", "девятьсот"))
            << "Ошибка подключения. 733/03.";
        QTest::newRow("fon.png") << "trial/fon.png" << fails << "Ошибка подключения. 132/0.";
        QTest::newRow("bg4.png") << "trial/bg4.png" << notPng << "Ошибка подключения. 292/9.";
        QTest::newRow("bg5.png") << "trial/bg5.png" << fails << "Ошибка подключения. 142/0.";
        QTest::newRow("bg3.png") << "trial/bg3.png" << fails << "Ошибка подключения. 162/0.";
        QTest::newRow("crossed.png") << "trial/crossed.png" << fails << "Ошибка подключения. 58/11.";
        QTest::newRow("win.png") << "trial/win.png" << fails << "Ошибка подключения. 11/58.";
        QTest::newRow("transp.png") << "trial/transp.png" << fails << "Ошибка подключения. 132/8.";
        QTest::newRow("lifeline 1, state 0") << "trial/lifeline_1_0.png" << fails << "Ошибка подключения. 192/11.";
        QTest::newRow("lifeline 2, state 1") << "trial/lifeline_2_1.png" << fails << "Ошибка подключения. 192/22.";
        QTest::newRow("lifeline 3, state 2") << "trial/lifeline_3_2.png" << notPng << "Ошибка подключения. 192/33.";
        QTest::newRow("bonus picture of tree 2") << "trial/b2.png" << fails << "Ошибка подключения. 222/2.";
        QTest::newRow("picture of tree 3") << "trial/tree3.png" << fails << "Ошибка подключения. 132/9.";
        QTest::newRow("ticket.png") << "trial/ticket.png" << fails << "Ошибка подключения. 132/1.";
        QTest::newRow("bg.png") << "trial/bg.png" << fails << "Ошибка загрузки. Повторите попытку позднее.";
    }
    // The step's text shows in the message panel and nothing is dealt; the
    // next show loads again and, with the content back, deals.
    void loadingFailures()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // An empty body means the download fails, and any other body is served in place of the
        // real file.
        if (body.isEmpty())
            m_fake->failDownload(path);
        else
            m_fake->serve(path, body);
        showAndDeal();
        QCOMPARE(host(), message);
        QVERIFY(hostShown());
        QVERIFY(shown(QStringLiteral("Panel2")));
        // Tickets were never listed, so the deal never started. Card 2 is hidden, status stays
        // NotLoaded, and no step runs on after the failure.
        QCOMPARE(m_fake->fetchCount(QStringLiteral("trial/list.txt")), 0);
        QVERIFY(!card(2)->isVisibleTo(m_form.get()));
        QCOMPARE(m_form->state().status, TrialStatus::NotLoaded);
        QVERIFY(formSteps().isEmpty());

        // With the content served again, a hide and show reloads it. 200 ms covers both the load
        // and the deal. The start lines, though, are not written a second time.
        serveAll();
        m_form->hide();
        m_form->show();
        m_clock->advance(200);
        QCOMPARE(m_form->state().status, TrialStatus::ChoosingTicket);
        QCOMPARE(host(), kChooseTicket);
        // The start lines are written once.
        QCOMPARE(consoleLines(*m_console).count(QStringLiteral("Trial.Start")), 1);
    }

    // Card 1 takes numbers; the others hold distinct tickets, 1 to 3 of
    // them special with a hint.
    void deal_data()
    {
        QTest::addColumn<quint64>("seed");
        // Six seeds give six different deals, on which the card rules below must all hold.
        for (quint64 seed = 1; seed <= 6; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void deal()
    {
        QFETCH(quint64, seed);
        // The fake's random source drives the deal, so seeding it before the show fixes which
        // tickets land on which cards.
        m_fake->random().seed(seed);
        showAndDeal();
        QCOMPARE(card(1)->text(), QStringLiteral("ввести номер"));
        QVERIFY(card(1)->isClickable());
        QSet<QString> captions;
        for (int n = 2; n <= 9; ++n) {
            QVERIFY(card(n)->isVisibleTo(m_form.get()));
            QVERIFY(card(n)->isClickable());
            QVERIFY(card(n)->text().startsWith(QStringLiteral("№ ")));
            captions.insert(card(n)->text());
        }
        // Eight captions in a set of size eight means no ticket is dealt twice.
        QCOMPARE(captions.size(), 8);
        const QList<int> specials = cardsWhere(true);
        QVERIFY2(specials.size() >= 1 && specials.size() <= 3, qPrintable(QString::number(specials.size())));
        // A special card's tooltip is "Подсказка " plus its number, which is the hint line of
        // `specialFile`. Ordinary cards have no tooltip.
        for (int n : specials)
            QCOMPARE(card(n)->toolTip(), QStringLiteral("Подсказка ") + card(n)->text().mid(2));
        for (int n : cardsWhere(false))
            QCOMPARE(card(n)->toolTip(), QString());
    }

    void dealFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // empty: the download fails
        QTest::addColumn<QString>("message");
        QTest::newRow("specials.txt") << "trial/specials.txt" << QByteArray() << "Ошибка подключения. 122/99.";
        QTest::newRow("list.txt") << "trial/list.txt" << QByteArray() << "Ошибка подключения. 122/0.";
        // A special list of a single empty line is its own failure, with a text different from a
        // failed download.
        QTest::newRow("empty special list") << "trial/specials.txt" << QByteArray("\r\n")
                                            << "Ошибка подключения. 12/90.";
        // A failed ordinary ticket leaves the host on the loading text instead of an error text.
        QTest::newRow("an ordinary ticket") << "trial/0003.txt" << QByteArray() << kLoadingText;
    }
    void dealFailures()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        if (body.isEmpty())
            m_fake->failDownload(path);
        else
            m_fake->serve(path, body);
        // With three tickets on the list, every deal needs 0003.txt.
        if (path == QStringLiteral("trial/0003.txt"))
            m_fake->serve(QStringLiteral("trial/list.txt"), lines({"0001.txt", "0002.txt", "0003.txt"}));
        showAndDeal();
        QCOMPARE(host(), message);
        QVERIFY(shown(QStringLiteral("Panel2")));
    }

    // A special ticket that cannot be read stops the deal with its number k.
    void firstSpecialTicketFails()
    {
        // Truncating each special file to nine lines drops its picture path. The first special
        // read then stops the deal.
        for (int n = 3001; n <= 3004; ++n)
            m_fake->serve(QStringLiteral("trial/%1.txt").arg(n), lines(specialFile(QString::number(n)).mid(0, 9)));
        showAndDeal();
        QCOMPARE(host(), QStringLiteral("Ошибка подключения. 1222/01."));
        QVERIFY(shown(QStringLiteral("Panel2")));
    }

    // A list shorter than the cards: the rest stay hidden, specials only on
    // dealt cards; a later deal hides them again.
    void shortListLeavesCardsHidden()
    {
        // Three ordinary tickets fill cards 2 to 4. Cards 5 to 9 and their frames stay hidden, so
        // specials do not spread onto the undealt cards.
        m_fake->serve(QStringLiteral("trial/list.txt"), lines({"0001.txt", "0002.txt", "0003.txt"}));
        showAndDeal();
        QCOMPARE(host(), kChooseTicket);
        for (int n = 2; n <= 4; ++n)
            QVERIFY(card(n)->isVisibleTo(m_form.get()));
        for (int n = 5; n <= 9; ++n) {
            QVERIFY(!card(n)->isVisibleTo(m_form.get()));
            QVERIFY(!cardFrame(n)->isVisibleTo(m_form.get()));
        }
        // The pattern counts only four-digit ticket files that start with 0, which leaves out 3001
        // to 3004. Exactly three means each ordinary ticket was fetched once.
        QCOMPARE(m_fake->fetched().filter(QRegularExpression(QStringLiteral("trial/0\\d\\d\\d\\.txt$"))).size(), 3);
    }

    // A deal that failed is dealt again at the next show; cards it leaves
    // empty are hidden, whatever the deal before showed on them.
    void failedDealIsDealtAgain()
    {
        // With every special failing, the deal stops after card 9 was already shown, so the next
        // deal must hide it.
        m_fake->failDownload(QStringLiteral("trial/3001.txt"));
        m_fake->failDownload(QStringLiteral("trial/3002.txt"));
        m_fake->failDownload(QStringLiteral("trial/3003.txt"));
        m_fake->failDownload(QStringLiteral("trial/3004.txt"));
        showAndDeal();
        QCOMPARE(host(), QStringLiteral("Ошибка подключения. 1222/01."));
        QVERIFY(card(9)->isVisibleTo(m_form.get()));
        // Three ordinary tickets now. Only the deal runs again, in 100 ms, because trees.txt is
        // still fetched just once. Cards 5 to 9 end up hidden, card 9 included, though the failed
        // deal showed it.
        serveAll(3);
        m_form->hide();
        m_form->show();
        m_clock->advance(100);
        QCOMPARE(host(), kChooseTicket);
        QCOMPARE(m_fake->fetchCount(QStringLiteral("trial/trees.txt")), 1);
        for (int n = 2; n <= 4; ++n)
            QVERIFY(card(n)->isVisibleTo(m_form.get()));
        for (int n = 5; n <= 9; ++n)
            QVERIFY(!card(n)->isVisibleTo(m_form.get()));
    }

    // A card shows its ticket: letters on white, blanks on silver.
    void cardClickShowsTheTicket()
    {
        showAndDeal();
        const int n = cardsWhere(false).first();
        // The frame colours: hovering gives (183, 255, 255), leaving gives white, clicking gives
        // (0, 255, 255). The chosen colour then stays under the pointer.
        hover(card(n));
        QCOMPARE(cardFrame(n)->brushColor(), QColor(183, 255, 255));
        unhover(card(n));
        QCOMPARE(cardFrame(n)->brushColor(), QColor(255, 255, 255));
        test::click(card(n));
        QCOMPARE(cardFrame(n)->brushColor(), QColor(0, 255, 255));
        // A chosen card keeps its colour under the mouse.
        hover(card(n));
        QCOMPARE(cardFrame(n)->brushColor(), QColor(0, 255, 255));
        // The chosen ticket replaces the message panel. Label80 and Label79 copy the card's
        // caption, and `ticketCard` records the card's number.
        QVERIFY(!shown(QStringLiteral("Panel2")));
        QVERIFY(shown(QStringLiteral("Panel3")));
        QCOMPARE(label(QStringLiteral("Label82"))->text(), QStringLiteral("Нажмите сюда, чтобы выбрать этот билет."));
        QVERIFY(label(QStringLiteral("Label82"))->isClickable());
        QCOMPARE(label(QStringLiteral("Label80"))->text(), card(n)->text());
        QCOMPARE(label(QStringLiteral("Label79"))->text(), card(n)->text());
        QCOMPARE(m_form->state().ticketCard, n);
        // Ticket cells are named ticketCell followed by the row and the column. Cell (1, 1) holds
        // "А", a letter on white with black text, and cell (1, 3) is a "_" blank, empty on silver.
        Shape *letter = shape(QStringLiteral("ticketCell11"));
        QCOMPARE(letter->text(), QStringLiteral("А"));
        QCOMPARE(letter->brushColor(), QColor(255, 255, 255));
        QCOMPARE(letter->textColor(), QColor(0, 0, 0));
        Shape *blank = shape(QStringLiteral("ticketCell13"));
        QCOMPARE(blank->text(), QString());
        QCOMPARE(blank->brushColor(), QColor(192, 192, 192));
        // A lower-case letter is a letter: a white cell.
        Shape *lower = shape(QStringLiteral("ticketCell79"));
        QCOMPARE(lower->text(), QStringLiteral("п"));
        QCOMPARE(lower->brushColor(), QColor(255, 255, 255));
        // An ordinary ticket shows the shared ticket picture, served yellow.
        QCOMPARE(child<Picture>(QStringLiteral("Image1"))->image().pixelColor(0, 0), QColor(Qt::yellow));
    }

    void specialCardShowsItsPicture()
    {
        showAndDeal();
        test::click(card(cardsWhere(true).first()));
        // A special ticket shows its own picture, served magenta.
        QCOMPARE(child<Picture>(QStringLiteral("Image1"))->image().pixelColor(0, 0), QColor(Qt::magenta));
    }

    void specialPictureFails()
    {
        // The deal itself succeeds without the special pictures. The failure text appears only
        // when a special card is clicked.
        for (int n = 3001; n <= 3004; ++n)
            m_fake->failDownload(ownPicturePath(QString::number(n)));
        showAndDeal();
        test::click(card(cardsWhere(true).first()));
        QCOMPARE(host(), QStringLiteral("Ошибка подключения. 142/94."));
        QVERIFY(shown(QStringLiteral("Panel2")));
    }

    // Card 1 opens the number entry; its prompt shows 200 ms later.
    void numberEntryOpens()
    {
        showAndDeal();
        // Card 1 has its own colours: hover (193, 253, 121) and chosen (147, 252, 18). Panel2's
        // background turns (0, 99, 198) while the entry is open.
        hover(card(1));
        QCOMPARE(cardFrame(1)->brushColor(), QColor(193, 253, 121));
        test::click(card(1));
        QCOMPARE(cardFrame(1)->brushColor(), QColor(147, 252, 18));
        QVERIFY(shown(QStringLiteral("Edit2")));
        QVERIFY(shown(QStringLiteral("Label164")));
        QVERIFY(shown(QStringLiteral("Label165")));
        QVERIFY(!shown(QStringLiteral("Panel3")));
        QCOMPARE(widget(QStringLiteral("Panel2"))->palette().color(QPalette::Window), QColor(0, 99, 198));
        QVERIFY(!hostShown());
        // The host stays hidden for 199 ms and the prompt appears at exactly 200 ms.
        m_clock->advance(199);
        QVERIFY(!hostShown());
        m_clock->advance(1);
        QVERIFY(hostShown());
        QCOMPARE(host(), kEnterNumber);
    }

    // Not found: the text 200 ms later, the box emptied, the prompt again
    // 1000 ms after that, once more 200 ms after its label hid.
    void numberNotFound_data()
    {
        // `fetched` says whether the entry makes one download. "0001x" and the path are refused
        // without one. "9999" is fetched and not served. "00011" is fetched, but its file's first
        // line reads 0002.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("no such file") << "9999" << true;
        QTest::newRow("other number in the file") << "0001x" << false;
        QTest::newRow("a path") << "../trial/0001" << false;
        QTest::newRow("a file of another number") << "00011" << true;
    }
    void numberNotFound()
    {
        QFETCH(QString, typed);
        QFETCH(bool, fetched);
        // Served for the last row only. Its first line is ticket 0002's number, not the one typed.
        m_fake->serve(QStringLiteral("trial/00011.txt"), lines(QStringList{number(2)} + kRows));
        showAndDeal();
        test::click(card(1));
        m_clock->advance(200);
        // Counting fetches before typing isolates the downloads this one entry causes.
        const int before = int(m_fake->fetched().size());
        typeNumber(typed);
        QCOMPARE(int(m_fake->fetched().size()) - before, fetched ? 1 : 0);
        // Timeline from typing: Label164 stops taking clicks. At 200 ms the not-found text shows,
        // the box is emptied and clicks return. At 1200 ms the host hides, and at 1400 ms the
        // prompt shows again.
        QVERIFY(!label(QStringLiteral("Label164"))->isClickable());
        QVERIFY(!hostShown());
        m_clock->advance(199);
        QVERIFY(!hostShown());
        m_clock->advance(1);
        QCOMPARE(host(), kNotFound);
        QVERIFY(hostShown());
        QCOMPARE(child<QLineEdit>(QStringLiteral("Edit2"))->text(), QString());
        QVERIFY(label(QStringLiteral("Label164"))->isClickable());
        m_clock->advance(999);
        QVERIFY(hostShown());
        m_clock->advance(1);
        QVERIFY(!hostShown());
        m_clock->advance(200);
        QVERIFY(hostShown());
        QCOMPARE(host(), kEnterNumber);
        // A failed entry leaves no ticket chosen and no step running.
        QCOMPARE(m_form->state().ticketCard, 0);
        QVERIFY(formSteps().isEmpty());
    }

    // Found: the whole typed text shows, and the confirmation logs it.
    void numberFound_data()
    {
        // `typed` is the text entered and also the file name served. `file` is the number written
        // inside that file. "000512" is found through a file whose first line is 0005.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QColor>("picture");
        QTest::newRow("four digits") << "0005" << "0005" << QColor(Qt::yellow);
        QTest::newRow("longer text") << "000512" << "0005" << QColor(Qt::yellow);
        QTest::newRow("special") << "3002" << "3002" << QColor(Qt::magenta);
    }
    void numberFound()
    {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QFETCH(QColor, picture);
        const QStringList content = file.toInt() >= 3000 ? specialFile(file) : QStringList{file} + kRows;
        // Served under the whole typed text, so the fetch path is "trial/" plus that text plus
        // ".txt".
        m_fake->serve(QStringLiteral("trial/") + typed + QStringLiteral(".txt"), lines(content));
        showAndDeal();
        test::click(card(1));
        m_clock->advance(200);
        typeNumber(typed);
        // The caption shows the whole typed text, not the number read from the file, and the
        // console logs that same text on confirming.
        QCOMPARE(label(QStringLiteral("Label80"))->text(), QStringLiteral("№ ") + typed);
        QCOMPARE(m_form->state().ticketCard, 1);
        QVERIFY(!shown(QStringLiteral("Panel2")));
        QVERIFY(label(QStringLiteral("Label82"))->isClickable());
        QCOMPARE(shape(QStringLiteral("ticketCell11"))->text(), QStringLiteral("А"));
        QCOMPARE(child<Picture>(QStringLiteral("Image1"))->image().pixelColor(0, 0), picture);
        test::click(label(QStringLiteral("Label82")));
        QCOMPARE(consoleLines(*m_console).last(), QStringLiteral("Trial.Ticket=") + typed);
    }

    // A number found once and missing later is not found: the letters read
    // the first time are not dealt under it.
    void laterFailedFetchIsNotFound()
    {
        showAndDeal();
        test::click(card(1));
        m_clock->advance(200);
        typeNumber(QStringLiteral("0005"));
        QCOMPARE(m_form->state().ticketCard, 1);
        test::click(card(1));
        m_clock->advance(200);
        // Its first four characters are those of the ticket read before.
        m_fake->failDownload(QStringLiteral("trial/00059.txt"));
        typeNumber(QStringLiteral("00059"));
        m_clock->advance(200);
        QCOMPARE(host(), kNotFound);
        QVERIFY(shown(QStringLiteral("Panel2")));
        QVERIFY(!shown(QStringLiteral("Panel3")));
    }

    // The special picture of a typed number fails: its text, and loading
    // by number still works afterwards.
    void typedSpecialPictureFails()
    {
        // Only 3001's picture fails. The text differs from a failed special card click, and entry
        // stays usable: 0004 loads right after.
        m_fake->failDownload(ownPicturePath(QStringLiteral("3001")));
        showAndDeal();
        test::click(card(1));
        m_clock->advance(200);
        typeNumber(QStringLiteral("3001"));
        QCOMPARE(host(), QStringLiteral("Ошибка подключение 111/1. "));
        QVERIFY(hostShown());
        QVERIFY(label(QStringLiteral("Label164"))->isClickable());
        typeNumber(QStringLiteral("0004"));
        QCOMPARE(label(QStringLiteral("Label80"))->text(), QStringLiteral("№ 0004"));
    }

    void refuseNumberEntry()
    {
        showAndDeal();
        test::click(card(1));
        m_clock->advance(200);
        // Text left in the box is cleared when the entry is refused.
        child<QLineEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("12"));
        test::click(label(QStringLiteral("Label165")));
        QVERIFY(!shown(QStringLiteral("Edit2")));
        QVERIFY(!shown(QStringLiteral("Label164")));
        QCOMPARE(child<QLineEdit>(QStringLiteral("Edit2"))->text(), QString());
        QCOMPARE(cardFrame(1)->brushColor(), QColor(255, 255, 255));
        // Refusing restores card 1 to white and Panel2 to (0, 64, 128). The choose-ticket text
        // returns 200 ms later.
        QCOMPARE(widget(QStringLiteral("Panel2"))->palette().color(QPalette::Window), QColor(0, 64, 128));
        m_clock->advance(200);
        QCOMPARE(host(), kChooseTicket);
    }

    // Confirming: cards locked, the card lime, the trees one after another.
    void confirmShowsTheTrees()
    {
        showAndDeal();
        const int n = cardsWhere(false).first();
        test::click(card(n));
        test::click(label(QStringLiteral("Label82")));
        // Confirming turns Label82 into the tree prompt and stops it taking clicks. Cards 1 to 9
        // all lock, the chosen card turns lime (0, 255, 0), and the ticket's number is logged.
        QCOMPARE(label(QStringLiteral("Label82"))->text(), QStringLiteral("Выберите своё любимое дерево."));
        QVERIFY(!label(QStringLiteral("Label82"))->isClickable());
        for (int c = 1; c <= 9; ++c)
            QVERIFY(!card(c)->isClickable());
        QCOMPARE(cardFrame(n)->brushColor(), QColor(0, 255, 0));
        QCOMPARE(consoleLines(*m_console).last(), QStringLiteral("Trial.Ticket=") + card(n)->text().mid(2));
        QVERIFY(shown(QStringLiteral("Panel4")));
        // The three columns appear at 0, 150 and 300 ms, 182 px apart at x = 368, 550 and 732.
        QCOMPARE(widget(QStringLiteral("Panel4"))->pos(), QPoint(368, 80));
        QVERIFY(!shown(QStringLiteral("Panel5")));
        m_clock->advance(150);
        QVERIFY(shown(QStringLiteral("Panel5")));
        QCOMPARE(widget(QStringLiteral("Panel5"))->pos(), QPoint(550, 80));
        QVERIFY(!shown(QStringLiteral("Panel6")));
        m_clock->advance(150);
        QVERIFY(shown(QStringLiteral("Panel6")));
        QCOMPARE(widget(QStringLiteral("Panel6"))->pos(), QPoint(732, 80));
        for (const char *tree : {"Label83", "Label84", "Label85"})
            QVERIFY(label(QLatin1String(tree))->isClickable());
        // Once the third column is shown the tree labels take clicks and no step is left running.
        QVERIFY(formSteps().isEmpty());
        // Clicking a card now does nothing.
        test::click(card(cardsWhere(false).last()));
        // The cards are locked, so clicking another ordinary card leaves `ticketCard` on the
        // confirmed one.
        QCOMPARE(m_form->state().ticketCard, n);
    }

    // Trees 1 and 2 move to the right-hand place; tree 3 stays.
    void treeChoice_data()
    {
        QTest::addColumn<int>("tree");
        // `listAfter` is measured from the tree click to the hash list, and `strip` is the colour
        // Shape117 must take from the tree's colour line.
        QTest::addColumn<int>("listAfter"); // ms from the click to the hash list
        QTest::addColumn<QColor>("strip");
        QTest::newRow("tree 1") << 1 << 700 << QColor(0, 128, 0);
        QTest::newRow("tree 2") << 2 << 700 << QColor(255, 0, 0);
        QTest::newRow("tree 3") << 3 << 500 << QColor(128, 128, 128);
    }
    void treeChoice()
    {
        QFETCH(int, tree);
        QFETCH(int, listAfter);
        QFETCH(QColor, strip);
        showAndDeal();
        confirmOrdinaryTicket();
        // Trees 1 to 3 sit in Panel4 to Panel6, so tree + 3.
        const QString column = QStringLiteral("Panel%1").arg(tree + 3);
        test::click(label(QStringLiteral("Label8%1").arg(tree + 2)));
        // The clock's time at the click lets the test check the total wait exactly against
        // `listAfter`.
        const int clicked = int(m_clock->now());
        QCOMPARE(consoleLines(*m_console).last(), QStringLiteral("Trial.Tree=%1").arg(tree));
        for (int t = 1; t <= 3; ++t)
            QCOMPARE(shown(QStringLiteral("Panel%1").arg(t + 3)), t == tree);
        QCOMPARE(m_form->state().treeNumber, tree);
        // For 499 ms the column stays and the hash list is hidden. At 500 ms tree 3, already at x
        // = 732, shows the list at once. Trees 1 and 2 hide their column and reappear at (732, 80)
        // with the list 200 ms later, at 700 ms.
        m_clock->advance(499);
        QVERIFY(shown(column));
        QVERIFY(!shown(QStringLiteral("Panel8")));
        m_clock->advance(1);
        QCOMPARE(shown(column), tree == 3);
        QCOMPARE(shown(QStringLiteral("Panel8")), tree == 3);
        if (tree != 3) {
            m_clock->advance(199);
            QVERIFY(!shown(column));
            QVERIFY(!shown(QStringLiteral("Panel8")));
            m_clock->advance(1);
        }
        QCOMPARE(int(m_clock->now()) - clicked, listAfter);
        QVERIFY(shown(column));
        QCOMPARE(widget(column)->pos(), QPoint(732, 80));
        QVERIFY(shown(QStringLiteral("Panel8")));
        QCOMPARE(widget(QStringLiteral("Panel8"))->pos(), QPoint(368, 80));
        QCOMPARE(label(QStringLiteral("Label82"))->text(), QStringLiteral("Выберите один из хешей."));
        QCOMPARE(shape(QStringLiteral("Shape117"))->brushColor(), strip);
        QCOMPARE(label(QStringLiteral("Label108"))->text(), QStringLiteral("Описание дерева %1").arg(tree));
        // Tree t is served with bonus uses t, t + 1 and t + 2 and a row bonus of t × 1000.
        // Label115 shows the second use count, t + 1.
        const std::array<int, 3> uses{tree, tree + 1, tree + 2};
        QCOMPARE(m_form->state().bonusLeft, uses);
        QCOMPARE(label(QStringLiteral("Label115"))->text(), QString::number(tree + 1));
        QCOMPARE(m_form->state().rowBonusAmount, qint64(tree * 1000));
        QVERIFY(label(QStringLiteral("Label107"))->toolTip().startsWith(QStringLiteral("Подсветка ближайших букв.\n")));
    }

    // Nine rows with their digests; each digest is the MD5 of the logged
    // source's Windows-1251 bytes.
    void hashGeneration()
    {
        showAndDeal();
        confirmOrdinaryTicket();
        // The log's length after confirming marks where the tree choice's lines begin.
        const int logged = int(consoleLines(*m_console).size());
        chooseTree(2);
        QCOMPARE(m_form->state().status, TrialStatus::ChoosingHash);
        const QStringList log = consoleLines(*m_console).mid(logged);
        // One tree line, the header, nine source and digest pairs, and eight single-space
        // separators between them: 1 + 1 + 18 + 8 = 28 lines.
        QCOMPARE(log.size(), 1 + 1 + 9 * 2 + 8);
        QCOMPARE(log[1], QStringLiteral("Trial.HashesAre:"));
        int at = 2;
        for (int h = 1; h <= 9; ++h) {
            const QString prefix = QStringLiteral("%1. ").arg(h);
            QVERIFY(log[at].startsWith(prefix));
            const QString source = log[at].mid(prefix.size());
            // Each source is 68 to 71 characters. Its digest is the MD5 of its Windows-1251 bytes
            // in lower-case hex, logged three spaces in and shown on hashText for that hash.
            QVERIFY(source.size() >= 68 && source.size() <= 71);
            const QString digest = QString::fromLatin1(
                QCryptographicHash::hash(test::cp1251(source), QCryptographicHash::Md5).toHex());
            QCOMPARE(log[at + 1], QStringLiteral("   ") + digest);
            QCOMPARE(label(QStringLiteral("hashText%1").arg(h))->text(), digest);
            QCOMPARE(label(QStringLiteral("hashNumber%1").arg(h))->text(), QString::number(h));
            QVERIFY(label(QStringLiteral("hashText%1").arg(h))->isClickable());
            QCOMPARE(shape(QStringLiteral("hashTextFrame%1").arg(h))->penColor(), QColor(233, 233, 233));
            at += 2;
            if (h < 9)
                QCOMPARE(log[at++], QStringLiteral(" "));
        }
        // Hash generation leaves the move at 1, and `hashLetters` holds the letters of the ninth
        // hash, the last one generated.
        QCOMPARE(m_form->state().move, 1);
        QCOMPARE(m_form->state().hashLetters, m_form->state().hashes[8].letters);
    }

    void hashHover()
    {
        showAndDeal();
        confirmOrdinaryTicket();
        chooseTree(1);
        Label *text = label(QStringLiteral("hashText4"));
        hover(text);
        // Hovering blackens the hash's number frame pen and turns the text (0, 128, 255) and bold.
        // Leaving restores the text frame's grey pen and plain black text.
        QCOMPARE(shape(QStringLiteral("hashNumberFrame4"))->penColor(), QColor(0, 0, 0));
        QCOMPARE(text->textColor(), QColor(0, 128, 255));
        QVERIFY(text->font().bold());
        unhover(text);
        QCOMPARE(shape(QStringLiteral("hashTextFrame4"))->penColor(), QColor(233, 233, 233));
        QCOMPARE(text->textColor(), QColor(0, 0, 0));
        QVERIFY(!text->font().bold());
    }

    // The chosen hash: logged, its digest on the board, its row silver 50 ms
    // later, and a second later the board with the first cell blinking.
    void hashClickStartsPlay()
    {
        showAndDeal();
        confirmOrdinaryTicket();
        chooseTree(3);
        test::click(label(QStringLiteral("hashNumber6")));
        // Clicking hash 6 logs it, sets `chosenHash` to 6 and copies its digest to Label199. Every
        // hash text stops taking clicks.
        QCOMPARE(consoleLines(*m_console).last(), QStringLiteral("Trial.Hash=6"));
        QCOMPARE(m_form->state().chosenHash, 6);
        QCOMPARE(label(QStringLiteral("Label82"))->text(), QStringLiteral("Начинаем игру!"));
        QCOMPARE(label(QStringLiteral("Label199"))->text(), label(QStringLiteral("hashText6"))->text());
        for (int h = 1; h <= 9; ++h)
            QVERIFY(!label(QStringLiteral("hashText%1").arg(h))->isClickable());
        // The chosen row flashes (128, 255, 255) and turns silver 50 ms later. Only then is
        // `hashes[5]`, hash 6 as indexed from 0, marked played.
        QCOMPARE(shape(QStringLiteral("hashTextFrame6"))->brushColor(), QColor(128, 255, 255));
        m_clock->advance(50);
        QCOMPARE(shape(QStringLiteral("hashTextFrame6"))->brushColor(), QColor(192, 192, 192));
        QVERIFY(m_form->state().hashes[5].played);
        QCOMPARE(m_form->state().status, TrialStatus::ChoosingHash);
        // Play starts 1000 ms after the click: the board Panel9 replaces the hash list at (368,
        // 80), and Timer5 alone runs.
        m_clock->advance(950);
        QCOMPARE(m_form->state().status, TrialStatus::Playing);
        QVERIFY(shown(QStringLiteral("Panel9")));
        QCOMPARE(widget(QStringLiteral("Panel9"))->pos(), QPoint(368, 80));
        QVERIFY(!shown(QStringLiteral("Panel8")));
        QCOMPARE(formSteps(), QStringList{QStringLiteral("Timer5")});
        // Timer5 blinks the cell to play. trial11 is still silver 500 ms into play and orange
        // (255, 128, 0) at 1000 ms, while trial12 waits silver.
        m_clock->advance(500);
        QCOMPARE(shape(QStringLiteral("trial11"))->brushColor(), QColor(192, 192, 192));
        m_clock->advance(500);
        QCOMPARE(shape(QStringLiteral("trial11"))->brushColor(), QColor(255, 128, 0));
        QCOMPARE(shape(QStringLiteral("trial12"))->brushColor(), QColor(192, 192, 192));
    }

    void spaceDoesNothingBeforePlay()
    {
        showAndDeal();
        confirmOrdinaryTicket();
        chooseTree(1);
        // Space before play starts neither moves nor draws a letter.
        space();
        QCOMPARE(m_form->state().move, 1);
        QVERIFY(!shown(QStringLiteral("Pimpa11")));
    }

    // The first move draws hash 6's first letter onto the board's first cell.
    void firstMove()
    {
        startPlay(2);
        // Hash 6 is index 5. Its letter at index 0 is what move 1 draws.
        const QChar letter = m_form->state().hashes[5].letters[0];
        space();
        QCOMPARE(label(QStringLiteral("Pimpa11"))->text(), QString(letter));
        QVERIFY(shown(QStringLiteral("Pimpa11")));
        QCOMPARE(shape(QStringLiteral("trial11"))->brushColor(), QColor(255, 255, 255));
        // After the move the cell turns white and shows the letter, Label82 announces move 2, and
        // the blink moves on to trial12 a second later.
        QCOMPARE(label(QStringLiteral("Label82"))->text(), QStringLiteral("Ход №2."));
        QVERIFY(consoleLines(*m_console).contains(QStringLiteral("Trial.Round1.Step1=") + letter));
        m_clock->advance(1000);
        QCOMPARE(shape(QStringLiteral("trial12"))->brushColor(), QColor(255, 128, 0));
    }

    // A whole game: each cell whose letter the hash in play draws is
    // crossed out, its row pink; the prize window shows 500 ms after the
    // last move with the game's amount.
    void wholeGame_data()
    {
        QTest::addColumn<quint64>("seed");
        // Seed 1 deals a game with no match; the others one to three.
        for (quint64 seed : {1ULL, 2ULL, 4ULL, 9ULL, 10ULL})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void wholeGame()
    {
        QFETCH(quint64, seed);
        m_fake->random().seed(seed);
        startPlay(3);
        QList<int> matchedCells;
        int marks = 0;
        // Before each move any notice is refused, and whether the drawn letter matches the ticket
        // cell is recorded using the hash in play. The move then advances by exactly one, up to
        // 64.
        for (int s = 1; s <= 63; ++s) {
            if (shown(QStringLiteral("Panel7")))
                test::click(label(QStringLiteral("Label159")));
            const TrialState &state = m_form->state();
            // Move s gives its cell as a 0-based row and column. For example, s = 10 gives row 1,
            // column 0: row 2, column 1 as the board counts.
            const int r = (s - 1) / 9;
            const int c = (s - 1) % 9;
            const QChar drawn = state.hashes[size_t(state.chosenHash - 1)].letters[s - 1];
            if (state.ticket[size_t(r)][size_t(c)] == drawn)
                matchedCells << s;
            space();
            QCOMPARE(m_form->state().move, s + 1);
        }
        // Each mark lies one pixel left of and above its cell: cells at
        // x = 71 + 27 (column - 1), y = 296 + 28 (row - 1).
        QSet<QPoint> markPlaces;
        // Crossed-out marks are told from other pictures by being 8 × 8 children of Panel1 that
        // would be visible.
        for (Picture *p : m_form->findChildren<Picture *>()) {
            if (p->parentWidget() == widget(QStringLiteral("Panel1")) && p->size() == QSize(8, 8)
                && p->isVisibleTo(m_form.get())) {
                ++marks;
                markPlaces.insert(p->pos());
            }
        }
        QCOMPARE(marks, int(matchedCells.size()));
        QSet<QPoint> expectedPlaces;
        for (int s : matchedCells)
            expectedPlaces.insert(QPoint(70 + 27 * ((s - 1) % 9), 295 + 28 * ((s - 1) / 9)));
        QCOMPARE(markPlaces, expectedPlaces);
        QSet<int> rows;
        QList<int> perRow(7, 0);
        for (int s : matchedCells) {
            const int r = (s - 1) / 9 + 1;
            const int c = (s - 1) % 9 + 1;
            rows.insert(r);
            ++perRow[r - 1];
            // Each matched cell has dark grey (25, 25, 25) text on pink (255, 225, 225).
            QCOMPARE(shape(QStringLiteral("ticketCell%1%2").arg(r).arg(c))->textColor(), QColor(25, 25, 25));
            QCOMPARE(shape(QStringLiteral("ticketCell%1%2").arg(r).arg(c))->brushColor(), QColor(255, 225, 225));
        }
        // `lines` counts rows with at least one match, however many matches a row holds.
        QCOMPARE(m_form->state().lines, int(rows.size()));
        // A row with a match is pink where it holds letters; blanks stay
        // silver, and rows without a match white.
        for (int r = 1; r <= 7; ++r) {
            for (int c = 1; c <= 9; ++c) {
                const bool blank = kRows[r - 1][c - 1] == u'_';
                const QColor expected = blank ? QColor(192, 192, 192)
                                        : rows.contains(r) ? QColor(255, 225, 225) : QColor(255, 255, 255);
                QCOMPARE(shape(QStringLiteral("ticketCell%1%2").arg(r).arg(c))->brushColor(), expected);
            }
        }
        // Tree 3: 300 per line count step, 3000 per row of two, five uses.
        const int paidRows = qMin(5, int(std::count_if(perRow.begin(), perRow.end(), [](int n) { return n >= 2; })));
        const qint64 winnings = 300 * qint64(rows.size()) + 3000 * qint64(paidRows);
        const QString amount = QLocale(QLocale::English, QLocale::UnitedStates).toString(winnings);
        QVERIFY(consoleLines(*m_console).contains(QStringLiteral("Trial.Game1.Results=") + amount));
        QCOMPARE(label(QStringLiteral("Label82"))->text(), QStringLiteral("Игра №1 закончена. Новая игра - F2."));
        QCOMPARE(m_form->state().status, TrialStatus::GameOver);
        // At game over Timer5 stops. A further space leaves the move at 64, and the prize window
        // shows at exactly 500 ms.
        QVERIFY(!timer(QStringLiteral("Timer5"))->isEnabled());
        space();
        QCOMPARE(m_form->state().move, 64);
        m_clock->advance(499);
        QVERIFY(!m_prize->isVisible());
        m_clock->advance(1);
        QVERIFY(m_prize->isVisible());
    }

    // After a game the review shows every hash's letters coloured by the
    // moves; a copied source string is the one whose digest was shown.
    void review()
    {
        m_fake->random().seed(4);
        startPlay(3);
        // Seed 4 with hash 6 runs all 63 moves, refusing any notice, to reach game over.
        for (int s = 1; s <= 63; ++s)
            moveOn();
        QVERIFY(shown(QStringLiteral("Label137")));
        test::click(label(QStringLiteral("Label137")));
        QCOMPARE(m_form->state().status, TrialStatus::Reviewing);
        QVERIFY(shown(QStringLiteral("Panel10")));
        QCOMPARE(widget(QStringLiteral("Panel10"))->pos(), QPoint(14, 8));
        // F2 is ignored while the review is open.
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QCOMPARE(m_form->state().status, TrialStatus::Reviewing);
        const TrialState &state = m_form->state();
        // Hash 2, row 1, column 1 is c11 and d11; row 7, column 9 of hash 9 q79 and r79.
        QCOMPARE(label(QStringLiteral("d11"))->text(), QString(state.hashes[1].letters[0]));
        QCOMPARE(label(QStringLiteral("r79"))->text(), QString(state.hashes[8].letters[62]));
        const QColor inPlay = state.ticket[0][0] == state.hashes[5].letters[0] ? QColor(0, 255, 0) : QColor(255, 128, 0);
        QCOMPARE(shape(QStringLiteral("k11"))->brushColor(), inPlay);
        for (int h = 0; h < 9; ++h) {
            const QString frame = QStringLiteral("%1%2%3").arg(QLatin1Char("acegikmoqsuwy"[h]));
            for (int j = 0; j < 63; ++j) {
                const int r = j / 9;
                const int c = j % 9;
                const bool would = state.ticket[size_t(r)][size_t(c)] == state.hashes[size_t(h)].letters[j];
                // A review cell is green where that hash's letter equals the ticket letter at the
                // same place. Otherwise it is orange for hash 6, the hash played, and grey for the
                // others.
                const QColor expected = would ? QColor(0, 255, 0) : h == 5 ? QColor(255, 128, 0) : QColor(128, 128, 128);
                // `frame` is "x%2%3" after its first `arg`, so the next two `arg` calls fill in
                // the row and then the column.
                QCOMPARE(shape(frame.arg(r + 1).arg(c + 1))->brushColor(), expected);
            }
        }
        // Label142 copies hash 3's source to the clipboard. Its MD5 must match the digest the list
        // showed.
        test::click(label(QStringLiteral("Label142")));
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, state.hashes[2].source);
        QVERIFY(copied.size() >= 68 && copied.size() <= 71);
        QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(test::cp1251(copied), QCryptographicHash::Md5).toHex()),
                 label(QStringLiteral("hashText3"))->text());
        // Timer6 runs for exactly 1500 ms after the copy click and then stops by itself.
        m_clock->advance(1499);
        QCOMPARE(timer(QStringLiteral("Timer6"))->isEnabled(), true);
        m_clock->advance(1);
        QVERIFY(!timer(QStringLiteral("Timer6"))->isEnabled());
        // Closing the review with Label150 returns to GameOver and hides Panel10.
        test::click(label(QStringLiteral("Label150")));
        QCOMPARE(m_form->state().status, TrialStatus::GameOver);
        QVERIFY(!shown(QStringLiteral("Panel10")));
    }

    // F2 after a game: everything of that game goes, new cards are dealt,
    // the run's total stays.
    void newGame()
    {
        m_fake->random().seed(4);
        startPlay(3);
        space();
        // F2 after a move, with the game still on, leaves the game number at 1.
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QCOMPARE(m_form->state().gameNumber, 1);
        for (int s = m_form->state().move; s <= 63; ++s) {
            if (shown(QStringLiteral("Panel7")))
                test::click(label(QStringLiteral("Label159")));
            space();
        }
        const qint64 total = m_form->state().totalPrize;
        QVERIFY(total > 0);
        closePrizeWindow();
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        // F2 after the prize window has closed starts the reset at once: status becomes
        // StartingNewGame and the ticket panel hides.
        QCOMPARE(m_form->state().status, TrialStatus::StartingNewGame);
        QVERIFY(!shown(QStringLiteral("Panel3")));
        m_clock->advance(50);
        const TrialLog log = consoleTranscript(*m_console);
        // The new game is marked in the console by a line of 47 asterisks in Progress colour,
        // followed at once by the game's start line in Alert colour.
        const int at = int(log.indexOf({QStringLiteral("*").repeated(47), TrialLogKind::Progress}));
        QVERIFY(at > 0);
        QCOMPARE(log[at + 1], (TrialLogLine{QStringLiteral("Trial.Game2.Start"), TrialLogKind::Alert}));
        QCOMPARE(host(), QStringLiteral("Вам нужно выбрать себе новый билет."));
        QVERIFY(shown(QStringLiteral("Panel2")));
        QVERIFY(!shown(QStringLiteral("Panel9")));
        for (int t = 4; t <= 6; ++t)
            QVERIFY(!shown(QStringLiteral("Panel%1").arg(t)));
        // By 50 ms every trace of the first game is gone: ticket cells are silver blanks, board
        // letters are hidden, cells are silver, and no cross-out marks remain.
        QCOMPARE(shape(QStringLiteral("ticketCell11"))->text(), QString());
        QCOMPARE(shape(QStringLiteral("ticketCell11"))->brushColor(), QColor(192, 192, 192));
        QVERIFY(!shown(QStringLiteral("Pimpa11")));
        QCOMPARE(shape(QStringLiteral("trial11"))->brushColor(), QColor(192, 192, 192));
        for (Picture *p : m_form->findChildren<Picture *>())
            QVERIFY(p->parentWidget() != widget(QStringLiteral("Panel1")) || p->size() != QSize(8, 8));
        // The deal follows 100 ms later. Move and status return to their start values but the
        // run's total stays, the trees are not fetched again, and the new-game text stays over the
        // deal.
        m_clock->advance(100);
        QCOMPARE(m_form->state().status, TrialStatus::ChoosingTicket);
        QCOMPARE(m_form->state().move, 1);
        QCOMPARE(m_form->state().totalPrize, total);
        // The new game's message stays over the deal.
        QCOMPARE(host(), QStringLiteral("Вам нужно выбрать себе новый билет."));
        QVERIFY(card(2)->isClickable());
        QCOMPARE(m_fake->fetchCount(QStringLiteral("trial/trees.txt")), 1);
        confirmOrdinaryTicket();
        chooseTree(1);
        test::click(label(QStringLiteral("hashNumber1")));
        m_clock->advance(1000);
        QCOMPARE(m_form->state().status, TrialStatus::Playing);

        // The second game ends under its own number; its winnings add to
        // the total of the first.
        playToEnd();
        const qint64 winnings = m_form->state().winnings;
        // The transcript's last two lines are the game result and the run total, both in Highlight
        // colour.
        const TrialLog end = consoleTranscript(*m_console).mid(consoleTranscript(*m_console).size() - 2);
        QCOMPARE(end, (TrialLog{{QStringLiteral("Trial.Game2.Results=") + amount(winnings), TrialLogKind::Highlight},
                                {QStringLiteral("Trial.TotalWinnings=") + amount(total + winnings),
                                 TrialLogKind::Highlight}}));
        QCOMPARE(m_form->state().totalPrize, total + winnings);
        QCOMPARE(label(QStringLiteral("Label82"))->text(), QStringLiteral("Игра №2 закончена. Новая игра - F2."));
        // The prize window's Label5 shows the run's total after both games.
        QCOMPARE(m_prize->findChild<Label *>(QStringLiteral("Label5"))->text(), amount(total + winnings));
    }

    // The million picture is fetched at the end of a game whose total is a
    // million or more.
    void millionPicture_data()
    {
        QTest::addColumn<quint64>("seed");
        // `fetches` is how many times the million picture is downloaded, and `total` is the prize
        // window's amount.
        QTest::addColumn<int>("fetches");
        QTest::addColumn<QString>("total");
        // Seed 1 gives hash 6 no match, seed 2 one.
        QTest::newRow("no line, no million") << 1ULL << 0 << QStringLiteral("0");
        QTest::newRow("one line of a million") << 2ULL << 1 << QStringLiteral("1,000,000");
    }
    void millionPicture()
    {
        QFETCH(quint64, seed);
        QFETCH(int, fetches);
        QFETCH(QString, total);
        // Tree 3 pays a million per line.
        QStringList tree = treeFile(3, QStringLiteral("clRed"));
        // Index 5 + n is the n-th prize, so one line pays 1,000,000.
        for (int n = 1; n <= 7; ++n)
            tree[5 + n] = QString::number(1000000 * n);
        m_fake->serve(QStringLiteral("trial/t3.txt"), lines(tree));
        m_fake->serve(QStringLiteral("trial/win_million.png"), png(Qt::red));
        m_fake->random().seed(seed);
        startPlay(3);
        playToEnd();
        // The check comes after the 500 ms pause, when the prize window shows, so the picture's
        // fetch must have happened by then.
        m_clock->advance(500);
        QCOMPARE(m_fake->fetchCount(QStringLiteral("trial/win_million.png")), fetches);
        QCOMPARE(m_prize->findChild<Label *>(QStringLiteral("Label5"))->text(), total);
    }

    // F2 starts a new game only once a game is over and its prize window
    // has been shown and closed; not during play, not with the review open.
    void f2OnlyAfterTheGameAndItsPrizeWindow()
    {
        m_fake->random().seed(1);
        startPlay(3);
        // F2 during play changes nothing.
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QCOMPARE(m_form->state().status, TrialStatus::Playing);
        playToEnd();
        QCOMPARE(m_form->state().status, TrialStatus::GameOver);
        // No letters of a next move after the last: the bonus-2 picture
        // takes no click and nothing refreshes.
        test::click(label(QStringLiteral("Label107")));
        QCOMPARE(m_form->state().status, TrialStatus::GameOver);
        QVERIFY(!shown(QStringLiteral("Panel11")));
        QVERIFY(!timer(QStringLiteral("Timer12"))->isEnabled());
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QCOMPARE(m_form->state().status, TrialStatus::GameOver);
        // Until the prize window appears at 500 ms, and while it is open and application-modal, F2
        // is ignored.
        m_clock->advance(499);
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QCOMPARE(m_form->state().status, TrialStatus::GameOver);
        m_clock->advance(1);
        QVERIFY(m_prize->isVisible());
        QCOMPARE(m_prize->windowModality(), Qt::ApplicationModal);
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QCOMPARE(m_form->state().status, TrialStatus::GameOver);
        // Closing the prize window leaves no step running. Even then F2 waits while the review is
        // open, and it starts the new game only once the review is closed.
        test::click(m_prize->findChild<Label *>(QStringLiteral("Label3")));
        // At rest: no step runs.
        QVERIFY(formSteps().isEmpty());
        test::click(label(QStringLiteral("Label137")));
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QCOMPARE(m_form->state().status, TrialStatus::Reviewing);
        test::click(label(QStringLiteral("Label150")));
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QCOMPARE(m_form->state().status, TrialStatus::StartingNewGame);
        // The reset and deal are done within a second, with the prize window still closed.
        m_clock->advance(1000);
        QVERIFY(!m_prize->isVisible());
        QCOMPARE(m_form->state().status, TrialStatus::ChoosingTicket);
    }

    // A new game's deal that fails is dealt again by F2, for the same game.
    void f2DealsAgainAfterAFailedDeal()
    {
        m_fake->random().seed(1);
        startPlay(3);
        playToEnd();
        closePrizeWindow();
        m_fake->failDownload(QStringLiteral("trial/list.txt"));
        // The reset takes 50 ms, then the deal fails. Status becomes ChoosingTicket with the
        // list's failure text and the cards locked.
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        m_clock->advance(50);  // the reset
        m_clock->advance(200); // the deal and its failure's pause
        QCOMPARE(host(), QStringLiteral("Ошибка подключения. 122/0."));
        QCOMPARE(m_form->state().status, TrialStatus::ChoosingTicket);
        QVERIFY(!card(2)->isClickable());
        serveAll();
        // F2 deals again for the same game. The game number stays 2 and its start line is written
        // once. "Tickets.Loading" appears three times: the first game, the failed deal and this
        // one.
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        m_clock->advance(100);
        QCOMPARE(host(), QStringLiteral("Вам нужно выбрать себе новый билет."));
        QVERIFY(card(2)->isClickable());
        QCOMPARE(m_form->state().gameNumber, 2);
        const QStringList log = consoleLines(*m_console);
        QCOMPARE(log.count(QStringLiteral("Trial.Tickets.Loading")), 3);
        QCOMPARE(log.count(QStringLiteral("Trial.Game2.Start")), 1);
        QVERIFY(formSteps().isEmpty());
        // Once dealt, F2 does nothing until this game is over.
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        m_clock->advance(200);
        QCOMPARE(consoleLines(*m_console).count(QStringLiteral("Trial.Tickets.Loading")), 3);
    }

    // A ticket confirmed from a deal that failed part-way stays: F2 does
    // not deal again under the tree choice.
    void f2KeepsATicketConfirmedFromAFailedDeal()
    {
        // With tickets 7 to 12 failing the deal stops part-way. The dealt ordinary cards number at
        // least one and fewer than eight.
        for (int n = 7; n <= 12; ++n)
            m_fake->failDownload(QStringLiteral("trial/") + number(n) + QStringLiteral(".txt"));
        showAndDeal();
        QVERIFY(!cardsWhere(false).isEmpty());
        QVERIFY(cardsWhere(false).size() < 8);
        confirmOrdinaryTicket();
        // F2 under the tree choice deals nothing: there is still one loading line, and the trees
        // are still shown and clickable.
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        m_clock->advance(200);
        QCOMPARE(consoleLines(*m_console).count(QStringLiteral("Trial.Tickets.Loading")), 1);
        QVERIFY(shown(QStringLiteral("Panel4")));
        QVERIFY(label(QStringLiteral("Label83"))->isClickable());
    }

    // Space, F2 and F12 reach the window past a focused control that would
    // take them.
    void gameKeysPassAFocusedControl()
    {
        m_fake->random().seed(1);
        startPlay(3);
        // The control is a child of the board, Panel9, so while it has focus every key goes to it
        // first.
        auto *taker = new KeyTaker(widget(QStringLiteral("Panel9")));
        taker->setGeometry(0, 0, 10, 10);
        taker->show();
        taker->setFocus();
        // Space moves, F12 shows the console, and F2 later starts the new game, all while the
        // control has focus. The control's count stays 1 from "A", so those three keys never
        // reached it.
        QTest::keyClick(taker, Qt::Key_Space);
        QCOMPARE(m_form->state().move, 2);
        QTest::keyClick(taker, Qt::Key_F12);
        QVERIFY(m_console->isVisible());
        QTest::keyClick(taker, Qt::Key_A);
        QCOMPARE(taker->taken, 1); // other keys are the control's
        while (m_form->state().status == TrialStatus::Playing) {
            QTest::keyClick(taker, Qt::Key_Space);
            if (m_form->state().status == TrialStatus::Notice)
                test::click(label(QStringLiteral("Label159")));
        }
        QCOMPARE(m_form->state().move, 64);
        closePrizeWindow();
        QTest::keyClick(taker, Qt::Key_F2);
        QCOMPARE(m_form->state().status, TrialStatus::StartingNewGame);
        QCOMPARE(taker->taken, 1);
    }

    // While the number entry is shown its box keeps the keys it edits with;
    // F12 still comes up to the window.
    void numberEntryKeepsItsKeys()
    {
        showAndDeal();
        test::click(card(1));
        m_clock->advance(200);
        auto *edit = child<QLineEdit>(QStringLiteral("Edit2"));
        QVERIFY(edit->isVisibleTo(m_form.get()));
        // While the number entry is open, space goes into the box as text instead of a move. F12
        // still shows the console.
        QTest::keyClicks(edit, QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Space);
        QCOMPARE(edit->text(), QStringLiteral("12 "));
        QTest::keyClick(edit, Qt::Key_F12);
        QVERIFY(m_console->isVisible());
    }

    // A whole game's console transcript, line by line with its colour:
    // the moves, the next-move notices (all refused), the row bonus and
    // the results, against a count of the same game made here.
    void wholeGameTranscript()
    {
        // Seed 32 gives hash 6 four matches, two in one row, and notices.
        m_fake->random().seed(32);
        // The expected transcript is built here from the state's hashes and the ticket rows, then
        // compared whole, colours included, with what the console shows.
        startPlay(3);
        const TrialState &state = m_form->state();
        const auto letter = [&state](int hash, int move) { return state.hashes[size_t(hash - 1)].letters[move - 1]; };
        const auto ticket = [](int move) { return kRows[(move - 1) / 9][(move - 1) % 9]; };

        // The ticket line reads Label79's caption without "№ ".
        TrialLog expected{{QStringLiteral("Trial.Start"), TrialLogKind::Progress},
                          {QStringLiteral("Trial.Game1.Start"), TrialLogKind::Alert},
                          {QStringLiteral("Trial.Tickets.Loading"), TrialLogKind::Progress},
                          {QStringLiteral("Trial.Ticket=") + label(QStringLiteral("Label79"))->text().mid(2),
                           TrialLogKind::Progress},
                          {QStringLiteral("Trial.Tree=3"), TrialLogKind::Progress},
                          {QStringLiteral("Trial.HashesAre:"), TrialLogKind::Progress}};
        for (int h = 1; h <= 9; ++h) {
            // Each hash's source is in Highlight colour, its digest in Progress, and a single
            // space in Progress separates them.
            expected.append({QStringLiteral("%1. ").arg(h) + state.hashes[size_t(h - 1)].source, TrialLogKind::Highlight});
            expected.append({QStringLiteral("   ") + label(QStringLiteral("hashText%1").arg(h))->text(),
                             TrialLogKind::Progress});
            if (h < 9)
                expected.append({QStringLiteral(" "), TrialLogKind::Progress});
        }
        expected.append({QStringLiteral("Trial.Hash=6"), TrialLogKind::Progress});

        // Tree 3: three notices, five row bonuses of 3000, 300 per line.
        int noticesLeft = 3;
        int rowBonusesLeft = 5;
        qint64 winnings = 0;
        std::array<int, 7> perRow{};
        int notices = 0;
        for (int s = 1; s <= 63; ++s) {
            const int row = (s - 1) / 9 + 1;
            const int column = (s - 1) % 9 + 1;
            // Move s checks ticket cell s against hash 6's letter s. Every notice is refused, so
            // hash 6 stays in play.
            const bool match = letter(6, s) == ticket(s);
            expected.append({QStringLiteral("Trial.Round%1.Step%2=%3").arg(row).arg(column).arg(letter(6, s)),
                             match ? TrialLogKind::Highlight : TrialLogKind::Progress});
            // The row bonus is paid only at the second match in a row and while uses remain. A
            // third match in the same row does not pay again.
            if (match && ++perRow[size_t(row - 1)] == 2 && rowBonusesLeft > 0) {
                winnings += 3000;
                expected.append({QStringLiteral("Trial.Bonus3.Left=%1").arg(--rowBonusesLeft), TrialLogKind::Highlight});
            }
            // A notice can follow any move but the last. Each other hash whose next letter equals
            // the next cell's ticket letter is logged in Alert colour. A notice is counted, and
            // its use logged, only when at least one hash qualifies.
            if (s < 63 && noticesLeft > 0) {
                QList<int> best;
                for (int i = 1; i <= 9; ++i) {
                    if (i != 6 && letter(i, s + 1) == ticket(s + 1))
                        best.append(i);
                }
                for (int i : best)
                    expected.append({QStringLiteral("Trial.BestHash=%1").arg(i), TrialLogKind::Alert});
                if (!best.isEmpty()) {
                    ++notices;
                    expected.append({QStringLiteral("Trial.Bonus1.Left=%1").arg(--noticesLeft), TrialLogKind::Highlight});
                }
            }
        }
        // Lines are rows with at least one match, at 300 each for tree 3. Results and total are
        // equal in a first game.
        const int lines = int(std::count_if(perRow.begin(), perRow.end(), [](int n) { return n > 0; }));
        winnings += 300 * lines;
        expected.append({QStringLiteral("Trial.Game1.Results=") + amount(winnings), TrialLogKind::Highlight});
        expected.append({QStringLiteral("Trial.TotalWinnings=") + amount(winnings), TrialLogKind::Highlight});
        // Seed 32 must produce all three notices, at least one row bonus and one line, or the
        // trace is checking less than it is meant to.
        QCOMPARE(notices, 3);
        QVERIFY(winnings >= 3000 + 300);

        playToEnd();
        QCOMPARE(consoleTranscript(*m_console), expected);
        QCOMPARE(m_form->state().winnings, winnings);
        QCOMPARE(m_form->state().totalPrize, winnings);
        m_clock->advance(500);
        // The prize window shows the amount on both Label4 and Label5 for a first game.
        QCOMPARE(m_prize->findChild<Label *>(QStringLiteral("Label4"))->text(), amount(winnings));
        QCOMPARE(m_prize->findChild<Label *>(QStringLiteral("Label5"))->text(), amount(winnings));
    }

    // The row bonus shows the tree's bonus picture for 2222 ms and adds to
    // the winnings; its last use hides the counter, which the console's
    // command raises to 63 without showing it again.
    void rowBonusPicture()
    {
        const int second = startWithRowBonus();
        QVERIFY(second > 0);
        Picture *picture = child<Picture>(QStringLiteral("Image13"));
        // Label153 counts bonus-3 uses left, 1 as served by `startWithRowBonus`.
        QCOMPARE(label(QStringLiteral("Label153"))->text(), QStringLiteral("1"));
        QVERIFY(shown(QStringLiteral("Label153")));
        for (int s = 1; s < second; ++s)
            space();
        // Up to the move before the second match the bonus-3 picture is lifeline 3 in state 0, and
        // nothing has been won yet.
        QCOMPARE(picture->image().pixelColor(0, 0), QColor(150, 0, 9)); // state 0
        QCOMPARE(m_form->state().winnings, qint64(0));
        space();
        // The second match pays tree 1's row bonus of 1000 and uses the last use. The picture
        // becomes tree 1's bonus picture, and the counter and its circle hide.
        QCOMPARE(m_form->state().winnings, qint64(1000));
        QCOMPARE(consoleLines(*m_console).last(), QStringLiteral("Trial.Bonus3.Left=0"));
        QCOMPARE(picture->image().pixelColor(0, 0), QColor(0, 10, 200)); // tree 1's bonus picture
        QVERIFY(!shown(QStringLiteral("Label153")));
        QVERIFY(!shown(QStringLiteral("bonusCircle3")));
        // Pointing at the bonus does not change the picture while it is on show. At exactly 2222
        // ms it turns to state 2 and Label109 hides.
        hover(label(QStringLiteral("Label109")));
        QCOMPARE(picture->image().pixelColor(0, 0), QColor(0, 10, 200));
        m_clock->advance(2221);
        QCOMPARE(picture->image().pixelColor(0, 0), QColor(0, 10, 200));
        m_clock->advance(1);
        QCOMPARE(picture->image().pixelColor(0, 0), QColor(150, 100, 9)); // state 2
        QVERIFY(!shown(QStringLiteral("Label109")));

        // 50 ms after the console's request the third bonus has 63 uses, and Label153 reads "63"
        // though it stays hidden.
        Q_EMIT m_console->unlimitedBonusesRequested();
        m_clock->advance(50);
        QCOMPARE(m_form->state().bonusLeft[2], 63);
        QCOMPARE(label(QStringLiteral("Label153"))->text(), QStringLiteral("63"));
        QVERIFY(!shown(QStringLiteral("Label153")));
        QVERIFY(!shown(QStringLiteral("bonusCircle3")));
    }

    // The letters of the next move: a refused offer costs nothing, a
    // cancelled one a use, a confirmed pick switches to that letter's hash.
    void lettersOfTheNextMove()
    {
        startPlay(2);
        // Uses enough for the tries below.
        Q_EMIT m_console->unlimitedBonusesRequested();
        m_clock->advance(50);
        bool refusedSeen = false;
        bool offerSeen = false;
        // The dialog's content is chosen by the game, so this tries up to 60 times. It stops once
        // a refusal (Label181 shown) and an offer of letters have both appeared.
        for (int tries = 0; tries < 60 && !(refusedSeen && offerSeen); ++tries) {
            test::click(label(QStringLiteral("Label107")));
            QCOMPARE(m_form->state().status, TrialStatus::SecondBonus);
            QVERIFY(shown(QStringLiteral("Panel11")));
            // The dialog's content is read after 45 ms, as is the use count it starts from.
            m_clock->advance(45);
            const int left = m_form->state().bonusLeft[1];
            // No move while the dialog is open.
            const int moveBefore = m_form->state().move;
            space();
            QCOMPARE(m_form->state().move, moveBefore);
            if (shown(QStringLiteral("Label181"))) {
                refusedSeen = true;
                QVERIFY(!shown(QStringLiteral("Label178")));
                QVERIFY(!shown(QStringLiteral("bonus2lb_1")));
                // Closing a refusal with Label179 costs no use. The console's last line repeats
                // the count unchanged.
                test::click(label(QStringLiteral("Label179")));
                QCOMPARE(m_form->state().bonusLeft[1], left);
                QCOMPARE(consoleTranscript(*m_console).last(),
                         (TrialLogLine{QStringLiteral("Trial.Bonus2.Left=%1").arg(left), TrialLogKind::Highlight}));
            } else if (!offerSeen) {
                offerSeen = true;
                const int move = m_form->state().move;
                QSet<int> hashes;
                // The offer lists all nine hashes, each once, with each hash's letter for the
                // current move.
                for (int k = 1; k <= 9; ++k) {
                    const int hash = label(QStringLiteral("bonus2n_%1").arg(k))->text().toInt();
                    hashes.insert(hash);
                    QCOMPARE(label(QStringLiteral("bonus2lb_%1").arg(k))->text(),
                             QString(m_form->state().hashes[size_t(hash - 1)].letters[move - 1]));
                }
                QCOMPARE(hashes.size(), 9);
                // Confirming with no pick does nothing.
                test::click(label(QStringLiteral("Label178")));
                QCOMPARE(m_form->state().status, TrialStatus::SecondBonus);
                test::click(label(QStringLiteral("bonus2lb_4")));
                const int picked = label(QStringLiteral("bonus2n_4"))->text().toInt();
                QCOMPARE(shape(QStringLiteral("bonus2_4"))->brushColor(), QColor(128, 255, 255));
                test::click(label(QStringLiteral("Label178")));
                QCOMPARE(consoleTranscript(*m_console).last(),
                         (TrialLogLine{QStringLiteral("Trial.Hash=%1").arg(picked), TrialLogKind::Progress}));
                // After confirming, Panel11 hides at exactly 150 ms. By then the picked hash is in
                // play, one use is gone, and Label199 shows the picked hash's digest.
                m_clock->advance(149);
                QVERIFY(shown(QStringLiteral("Panel11")));
                m_clock->advance(1);
                QVERIFY(!shown(QStringLiteral("Panel11")));
                QCOMPARE(m_form->state().chosenHash, picked);
                QCOMPARE(m_form->state().bonusLeft[1], left - 1);
                QCOMPARE(consoleTranscript(*m_console).last(),
                         (TrialLogLine{QStringLiteral("Trial.Bonus2.Left=%1").arg(left - 1), TrialLogKind::Highlight}));
                QCOMPARE(label(QStringLiteral("Label199"))->text(), label(QStringLiteral("hashText%1").arg(picked))->text());
                const QChar next = m_form->state().hashes[size_t(picked - 1)].letters[move - 1];
                moveOn();
                // The next move draws the picked hash's letter at that move onto the cell named
                // Pimpa by row and column. Move 14, for example, is Pimpa25.
                QCOMPARE(label(QStringLiteral("Pimpa%1%2").arg((move - 1) / 9 + 1).arg((move - 1) % 9 + 1))->text(),
                         QString(next));
                continue;
            } else {
                // Cancelled with the letters on show: a use goes.
                test::click(label(QStringLiteral("Label179")));
                QCOMPARE(m_form->state().bonusLeft[1], left - 1);
            }
            QCOMPARE(m_form->state().status, TrialStatus::Playing);
            moveOn();
        }
        QVERIFY(refusedSeen);
        QVERIFY(offerSeen);
    }

    // The next-move notice: the hash list offers the hashes not yet played;
    // a new one goes on with the game.
    void noticeChangesTheHash()
    {
        startPlay(1);
        int s = 0;
        // Moves until a notice appears or 62 moves are made. The test is skipped if the deal
        // brings no notice.
        while (!shown(QStringLiteral("Panel7")) && s < 62) {
            space();
            ++s;
        }
        if (!shown(QStringLiteral("Panel7")))
            QSKIP("no notice in this deal");
        QCOMPARE(m_form->state().status, TrialStatus::Notice);
        // During a notice the board is hidden and space does not move.
        QVERIFY(!shown(QStringLiteral("Panel9")));
        space();
        QCOMPARE(m_form->state().move, s + 1);
        // Accepting with Label158 reopens the hash list. Hash 6, already played, takes no clicks,
        // while hash 2 does.
        test::click(label(QStringLiteral("Label158")));
        QCOMPARE(m_form->state().status, TrialStatus::ChoosingHash);
        QVERIFY(shown(QStringLiteral("Panel8")));
        QVERIFY(!label(QStringLiteral("hashText6"))->isClickable());
        QVERIFY(label(QStringLiteral("hashText2"))->isClickable());
        test::click(label(QStringLiteral("hashText2")));
        // Choosing hash 2 changes Label82's text, and the console's last line reads
        // "Trial.Bonus2.Left=2".
        QCOMPARE(label(QStringLiteral("Label82"))->text(), QStringLiteral("Хэш изменён. Игра продолжается."));
        QCOMPARE(consoleTranscript(*m_console).last(),
                 (TrialLogLine{QStringLiteral("Trial.Bonus2.Left=2"), TrialLogKind::Highlight}));
        // A second later play resumes on the board with hash 2.
        m_clock->advance(1000);
        QCOMPARE(m_form->state().status, TrialStatus::Playing);
        QVERIFY(shown(QStringLiteral("Panel9")));
        QCOMPARE(m_form->state().chosenHash, 2);
    }

    // Pointing at a bonus shows its picture of state 1, leaving it that of
    // state 0; a bonus 2 or 3 with no use left shows state 2 either way.
    void bonusPictureHover_data()
    {
        QTest::addColumn<int>("bonus");
        // `pointed` and `left` are the lifeline states shown while pointing and after leaving.
        // Without uses, bonus 1 still shows states 1 and 0, while bonuses 2 and 3 show state 2
        // both times.
        QTest::addColumn<int>("uses");
        QTest::addColumn<int>("pointed");
        QTest::addColumn<int>("left");
        QTest::newRow("bonus 1") << 1 << 2 << 1 << 0;
        QTest::newRow("bonus 2") << 2 << 2 << 1 << 0;
        QTest::newRow("bonus 3") << 3 << 2 << 1 << 0;
        QTest::newRow("bonus 1 with no use") << 1 << 0 << 1 << 0;
        QTest::newRow("bonus 2 with no use") << 2 << 0 << 2 << 2;
        QTest::newRow("bonus 3 with no use") << 3 << 0 << 2 << 2;
    }
    void bonusPictureHover()
    {
        QFETCH(int, bonus);
        QFETCH(int, uses);
        QFETCH(int, pointed);
        QFETCH(int, left);
        serveTree1(uses, uses, uses);
        startPlay(1);
        // The bonuses' labels in order 1 to 3. Their pictures are Image11 to Image13, so "Image1"
        // plus the bonus number.
        static const char *const labels[] = {"Label106", "Label107", "Label109"};
        Picture *picture = child<Picture>(QStringLiteral("Image1%1").arg(bonus));
        // Lifeline picture (b, s) is served as RGB(50b, 50s, 9).
        const auto lifeline = [bonus](int state) { return QColor(50 * bonus, 50 * state, 9); };
        QCOMPARE(picture->image().pixelColor(0, 0), lifeline(0));
        hover(label(QLatin1String(labels[bonus - 1])));
        QCOMPARE(picture->image().pixelColor(0, 0), lifeline(pointed));
        unhover(label(QLatin1String(labels[bonus - 1])));
        QCOMPARE(picture->image().pixelColor(0, 0), lifeline(left));
    }

    // A row bonus's picture still on show when the game ends goes with it:
    // the next game's board has the bonus at rest and its label shown.
    void rowBonusPictureEndsWithItsGame()
    {
        const int second = startWithRowBonus();
        QVERIFY(second > 0);
        for (int s = 1; s <= second; ++s)
            space();
        // Right after the second match Timer7 runs while the bonus picture is on show, and the
        // game is ended before it finishes.
        QVERIFY(timer(QStringLiteral("Timer7"))->isEnabled());
        playToEnd(); // at once: the picture is still on show
        closePrizeWindow();
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        // `isHidden` is used because the board itself is hidden between games. The label's own
        // flag must be clear, and the picture back at state 0, with no step left over.
        m_clock->advance(2222);
        // The board itself is hidden until the next game's play starts.
        QVERIFY(!label(QStringLiteral("Label109"))->isHidden());
        QCOMPARE(child<Picture>(QStringLiteral("Image13"))->image().pixelColor(0, 0), QColor(150, 0, 9));
        QVERIFY(formSteps().isEmpty());
    }

    void unlimitedBonuses()
    {
        startPlay(1);
        Q_EMIT m_console->unlimitedBonusesRequested();
        m_clock->advance(50);
        const QStringList log = consoleLines(*m_console);
        // The console request writes its own line. Label136 and Label153 both show 63, and the
        // state's flag is set.
        QVERIFY(log.contains(QStringLiteral("* АКТИВИРОВАН ЧИТ-КОД *")));
        QCOMPARE(label(QStringLiteral("Label136"))->text(), QStringLiteral("63"));
        QCOMPARE(label(QStringLiteral("Label153"))->text(), QStringLiteral("63"));
        QVERIFY(m_form->state().unlimitedBonuses);
    }

    void f12ShowsTheConsole()
    {
        showAndDeal();
        QVERIFY(!m_console->isVisible());
        // F12 shows the console, which stays hidden until then.
        QTest::keyClick(m_form.get(), Qt::Key_F12);
        QVERIFY(m_console->isVisible());
    }
};

// `QTEST_MAIN` creates the application and runs every private slot as a test. The moc file is
// included because the test class is declared in this source file.
QTEST_MAIN(TForm7Test)
#include "tst_tform7.moc"
