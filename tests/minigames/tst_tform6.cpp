// The forty-two questions window against served content, on the virtual
// clock: loading and its failures, a question drawn, hover and clicks, right
// and wrong answers, lost questions, the bank display, game over, victory,
// files that cannot be played and a question file that cannot be had.
#include "core/timerstep.h"
#include "minigames/tform6.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"

#include <QDir>
#include <QEnterEvent>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace voreravu;
using test::FakeServices;

namespace {

const QString kRoot = QString::fromLatin1(FakeServices::kContentRoot);

// Every picture of the window, in the order the first loading fetches them,
// then the final ones.
QStringList loadedPictures()
{
    QStringList names = {QStringLiteral("bg.png"),    QStringLiteral("clear.png"), QStringLiteral("rouble.png"),
                         QStringLiteral("zpt.png"),   QStringLiteral("empty.png"), QStringLiteral("tree_empty.png")};
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("symb%1.png").arg(i);
    for (int i = 0; i < 7; ++i)
        names << QStringLiteral("tree%1.png").arg(i);
    return names;
}
QStringList finalPictures()
{
    return {QStringLiteral("pobeda0.png"), QStringLiteral("pobeda1.png"), QStringLiteral("pobeda2.png"),
            QStringLiteral("pobeda3.png"), QStringLiteral("end.png"), QStringLiteral("potracheno.png")};
}

// Each picture is one colour of its own, so what a control shows names it.
QColor colourOf(const QString &name)
{
    const int i = int((loadedPictures() + finalPictures()).indexOf(name));
    return QColor(20 + 7 * i, 250 - 7 * i, 90);
}

QByteArray png(const QColor &colour)
{
    return test::png(QSize(6, 6), colour);
}

// The served questions: file qN.txt asks "Вопрос N?" with the same seven
// options; its right option depends on N.
constexpr int kQuestionCount = 48;
const QStringList kOptions = {QStringLiteral("луна"),   QStringLiteral("звезда"),    QStringLiteral("ёж-ко"),
                              QStringLiteral("астероиды"), QStringLiteral("кот"),   QStringLiteral("Ту 154"),
                              QStringLiteral("мир")};
QString fileName(int n)
{
    return QStringLiteral("q%1.txt").arg(n);
}
int rightOptionOf(int n)
{
    return n % 7 + 1;
}
QByteArray questionFile(int n)
{
    const QStringList lines =
        QStringList{QStringLiteral("Вопрос %1?").arg(n)} + kOptions + QStringList{QString::number(rightOptionOf(n))};
    return test::cp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

const QString kFirstPrompt = QStringLiteral("Вопрос №1.\r\r\nНажмите пробел для начала игры.");
QString nextPrompt(int number)
{
    return QStringLiteral("Вопрос №%1.\r\r\nДля продолжения нажмите пробел.").arg(number);
}

} // namespace

class TForm6Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_fake;
    std::unique_ptr<TForm6> m_form;
    std::unique_ptr<test::StepClock> m_clock;

    template <typename T>
    T *child(const QString &name) const
    {
        return test::require<T>(m_form.get(), name);
    }
    Label *label(const char *name) const { return child<Label>(QLatin1String(name)); }
    Picture *picture(const char *name) const { return child<Picture>(QLatin1String(name)); }
    Shape *cell(int row, int column) const { return child<Shape>(QStringLiteral("Cell%1_%2").arg(row).arg(column)); }
    Label *strip(int row) const { return child<Label>(QStringLiteral("OptionRow%1").arg(row)); }
    Picture *slot(int n) const { return child<Picture>(QStringLiteral("Slot%1").arg(n)); }
    QString state() const { return label("StateTag")->text(); }

    // The name of the served picture a control shows, or "" when none.
    static QString shown(const Picture *p)
    {
        if (p->image().isNull())
            return QString();
        const QColor seen = p->image().pixelColor(0, 0);
        for (const QString &name : loadedPictures() + finalPictures()) {
            if (colourOf(name) == seen)
                return name;
        }
        return QStringLiteral("?");
    }
    // What slots 0..7 show, as symbol pictures.
    QStringList bank() const
    {
        QStringList shownSlots;
        for (int i = 0; i < 8; ++i)
            shownSlots << shown(slot(i));
        return shownSlots;
    }
    static QStringList bankOf(const char *text)
    {
        // Right-aligned in slots 0..6, empty pictures to the left, the
        // rouble sign in slot 7.
        QStringList shownSlots;
        const QString s = QString::fromLatin1(text);
        for (int i = 0; i < 7 - s.size(); ++i)
            shownSlots << QStringLiteral("empty.png");
        for (QChar c : s)
            shownSlots << (c == QLatin1Char(',') ? QStringLiteral("zpt.png") : QStringLiteral("symb%1.png").arg(c));
        shownSlots << QStringLiteral("rouble.png");
        return shownSlots;
    }

    QColor fill(int row, int column) const { return cell(row, column)->brushColor(); }
    QColor ink(int row, int column) const { return cell(row, column)->textColor(); }
    QString rowText(int row) const
    {
        QString text;
        for (int column = 1; column <= 9; ++column)
            text += cell(row, column)->text();
        return text;
    }

    void serveAll(int questions = kQuestionCount)
    {
        for (const QString &name : loadedPictures() + finalPictures())
            m_fake->serve(QStringLiteral("darivur/") + name, png(colourOf(name)));
        QStringList index;
        for (int n = 1; n <= questions; ++n) {
            index << fileName(n);
            m_fake->serve(QStringLiteral("darivur/") + fileName(n), questionFile(n));
        }
        serveIndex(index);
    }
    void serveIndex(const QStringList &names)
    {
        m_fake->serve(QStringLiteral("darivur/list.txt"), test::cp1251(names.join(QStringLiteral("\r\n"))));
    }

    void load()
    {
        m_form->show();
        QVERIFY(m_clock->settle());
        QCOMPARE(state(), QStringLiteral("ждём начала"));
    }
    void space() { QTest::keyClick(m_form.get(), Qt::Key_Space); }
    // Space, then the question drawn; its number, taken from its text.
    int ask()
    {
        space();
        m_clock->settle();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Вопрос (\\d+)\\?$")).match(label("QuestionText")->text());
        if (!m.hasMatch() || state() != QStringLiteral("время пошло"))
            return 0;
        return m.captured(1).toInt();
    }
    void clickRow(int row) { test::click(strip(row)); }
    // The first untried row that is not the right one.
    int wrongRow(int n) const
    {
        for (int row = 1; row <= 7; ++row) {
            if (row != rightOptionOf(n) && strip(row)->isClickable())
                return row;
        }
        return 0;
    }
    // A wrong click and its judging, up to the next try or the next prompt.
    void answerWrong(int n)
    {
        clickRow(wrongRow(n));
        m_clock->settle();
    }
    void answerRight(int n)
    {
        clickRow(rightOptionOf(n));
        m_clock->settle();
    }
    void loseQuestion()
    {
        const int n = ask();
        QVERIFY(n > 0);
        // At most five tries, whatever the window does with them.
        for (int i = 0; i < 5 && state() == QStringLiteral("время пошло"); ++i)
            answerWrong(n);
    }

    static void enter(QWidget *widget)
    {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(widget, &event);
    }
    static void leave(QWidget *widget)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &event);
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeServices>();
        m_form = std::make_unique<TForm6>(m_fake->services());
        m_clock = std::make_unique<test::StepClock>(QList<QObject *>{m_form.get()});
    }
    void cleanup()
    {
        m_clock.reset();
        m_form.reset();
        m_fake.reset();
    }

    // Pictures in the order of their table, the index last; the prompt
    // 500 ms after the loading and Space 200 ms after the prompt.
    void firstLoading()
    {
        serveAll();
        QCOMPARE(state(), QStringLiteral("статус"));
        m_form->show();
        m_clock->advance(200);
        QCOMPARE(state(), QStringLiteral("загрузка дерева"));
        QStringList expected;
        for (const QString &name : loadedPictures() + QStringList{QStringLiteral("list.txt")})
            expected << kRoot + QStringLiteral("darivur/") + name;
        QCOMPARE(m_fake->fetched(), expected);
        QVERIFY(!label("Message")->isVisible());
        QCOMPARE(shown(picture("LeftArea")), QStringLiteral("clear.png"));
        QCOMPARE(shown(picture("Tree")), QStringLiteral("tree6.png"));
        QCOMPARE(bank(), bankOf("0"));
        m_clock->advance(499);
        QVERIFY(!label("Message")->isVisible());
        m_clock->advance(1);
        QCOMPARE(label("Message")->text(), kFirstPrompt);
        QVERIFY(label("Message")->isVisible());
        space();
        m_clock->advance(199);
        QCOMPARE(state(), QStringLiteral("загрузка дерева"));
        m_clock->advance(1);
        QCOMPARE(state(), QStringLiteral("ждём начала"));
        QVERIFY(m_clock->settle(0));
        QCOMPARE(QDir(m_fake->programFolder()).entryList(QDir::Files), QStringList());
        // A later showing loads nothing again.
        m_form->hide();
        m_form->show();
        QVERIFY(m_clock->settle(0));
        QCOMPARE(m_fake->fetchCount(QStringLiteral("darivur/list.txt")), 1);
    }

    void loadingFailure_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        const QString background = QStringLiteral("загрузка фона");
        const QString symbols = QStringLiteral("загрузка символов");
        const QString tree = QStringLiteral("загрузка дерева");
        QTest::newRow("bg") << "bg.png" << false << "Ошибка подключения. 122/0." << background;
        QTest::newRow("clear, unreadable") << "clear.png" << true << "Ошибка подключения. 122/1." << background;
        QTest::newRow("rouble") << "rouble.png" << false << "Ошибка подключения. 122/9." << symbols;
        QTest::newRow("zpt") << "zpt.png" << false << "Ошибка подключения. 122/8." << symbols;
        QTest::newRow("empty") << "empty.png" << false << "Ошибка подключения. 122/7." << symbols;
        QTest::newRow("tree_empty") << "tree_empty.png" << false << "Ошибка подключения. 122/6." << symbols;
        QTest::newRow("digit 0") << "symb0.png" << false << "Ошибка подключения. 123/10." << symbols;
        QTest::newRow("digit 9, unreadable") << "symb9.png" << true << "Ошибка подключения. 123/19." << symbols;
        QTest::newRow("tree 3") << "tree3.png" << false << "Ошибка подключения. 122/10." << tree;
        QTest::newRow("index") << "list.txt" << false << "Ошибка подключения. 132/1." << tree;
    }
    // The failed stage's text; no Space is taken; the next showing tries
    // the loading again.
    void loadingFailure()
    {
        QFETCH(QString, path);
        QFETCH(bool, unreadable);
        QFETCH(QString, text);
        QFETCH(QString, tag);
        serveAll();
        const QString full = QStringLiteral("darivur/") + path;
        if (unreadable)
            m_fake->leaveNoFile(full);
        else
            m_fake->failDownload(full);
        m_form->show();
        QVERIFY(m_clock->settle());
        QCOMPARE(label("Message")->text(), text);
        QVERIFY(label("Message")->isVisible());
        QCOMPARE(state(), tag);
        space();
        QCOMPARE(m_clock->running(), QStringList());

        serveAll();
        m_form->hide();
        m_form->show();
        QVERIFY(m_clock->settle());
        QCOMPARE(state(), QStringLiteral("ждём начала"));
        QCOMPARE(label("Message")->text(), kFirstPrompt);
    }

    // Space draws a question: its text, the background, the tree of its
    // level, then one row per 100 ms after a second, each option at a place
    // of its own; then the rows take clicks.
    void questionIsDrawn()
    {
        serveAll();
        load();
        space();
        QCOMPARE(state(), QStringLiteral("поиск вопроса"));
        QVERIFY(!label("Message")->isVisible());
        QCOMPARE(label("Message")->text(), QString());
        m_clock->advance(100);
        QVERIFY(label("QuestionText")->text().startsWith(QStringLiteral("Вопрос ")));
        QCOMPARE(shown(picture("LeftArea")), QStringLiteral("bg.png"));
        QCOMPARE(shown(picture("Tree")), QStringLiteral("tree5.png"));
        QVERIFY(!cell(1, 0)->isVisible());
        m_clock->advance(1000);
        QVERIFY(cell(1, 0)->isVisible());
        QVERIFY(!cell(2, 0)->isVisible());
        m_clock->advance(600);
        QVERIFY(cell(7, 0)->isVisible());
        QCOMPARE(state(), QStringLiteral("поиск вопроса"));
        QVERIFY(!strip(1)->isVisible());
        m_clock->advance(100);
        QCOMPARE(state(), QStringLiteral("время пошло"));
        QCOMPARE(m_clock->running(), QStringList());
        for (int row = 1; row <= 7; ++row) {
            QVERIFY(strip(row)->isVisible());
            QVERIFY(strip(row)->isClickable());
            QCOMPARE(cell(row, 0)->text(), QString::number(row));
            QCOMPARE(fill(row, 0), QColor(0xFF, 0xFF, 0x80));
            QCOMPARE(rowText(row).trimmed(), kOptions.at(row - 1).toUpper());
        }
        // Nine letters fill the row from column 1.
        QCOMPARE(rowText(4), QStringLiteral("АСТЕРОИДЫ"));
        // Three letters stand together somewhere in columns 1 to 7.
        const int start = int(rowText(5).indexOf(QStringLiteral("КОТ"))) + 1;
        QVERIFY2(start >= 1 && start <= 7, qPrintable(rowText(5)));
        QCOMPARE(fill(5, start), QColor(Qt::white));
        QCOMPARE(ink(5, start), QColor(Qt::black));
        // Ё and the hyphen are no letters of the game: grey on silver; so is
        // the space inside "ТУ 154" and every cell outside an option.
        const int yo = int(rowText(3).indexOf(QChar(0x0401))) + 1;
        for (int column : {yo, yo + 2}) {
            QCOMPARE(fill(3, column), QColor(0xC0, 0xC0, 0xC0));
            QCOMPARE(ink(3, column), QColor(0x80, 0x80, 0x80));
        }
        const int gap = int(rowText(6).indexOf(QStringLiteral("ТУ 154"))) + 3;
        QCOMPARE(cell(6, gap)->text(), QStringLiteral(" "));
        QCOMPARE(fill(6, gap), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(ink(6, gap), QColor(0x80, 0x80, 0x80));
    }

    // 10 at the first try, 5 at the second: 15; then 10 more make 25,000.
    void rightAnswerAtFirstTryAddsTen()
    {
        serveAll();
        load();
        int n = ask();
        clickRow(rightOptionOf(n));
        const int right = rightOptionOf(n);
        QCOMPARE(state(), QStringLiteral("ответ принят"));
        const int letter = int(rowText(right).indexOf(QRegularExpression(QStringLiteral("[А-Я]")))) + 1;
        QCOMPARE(fill(right, letter), QColor(0xFF, 0x80, 0x00));
        m_clock->advance(1000);
        QCOMPARE(fill(right, letter), QColor(0x47, 0xDD, 0x22));
        QCOMPARE(ink(right, letter), QColor(0xDD, 0xFF, 0xEE));
        m_clock->settle();
        QCOMPARE(bank(), bankOf("10,000"));
        QCOMPARE(label("Message")->text(), nextPrompt(2));
        n = ask();
        answerWrong(n);
        answerRight(n);
        QCOMPARE(bank(), bankOf("15,000"));
        n = ask();
        answerRight(n);
        QCOMPARE(bank(), bankOf("25,000"));
        QCOMPARE(label("Message")->text(), nextPrompt(4));
        QCOMPARE(state(), QStringLiteral("ждём начала"));
    }

    // Each wrong click turns the row red and announces the next try over
    // 1111 ms with the tree of the level left; the fifth try still earns 1.
    void fourWrongClicksThenRightEarnOne()
    {
        serveAll();
        load();
        const int n = ask();
        const QString question = label("QuestionText")->text();
        QStringList announced;
        for (int tree = 4; tree >= 1; --tree) {
            const int row = wrongRow(n);
            clickRow(row);
            m_clock->advance(1000);
            const int letter = int(rowText(row).indexOf(QRegularExpression(QStringLiteral("[А-Я]")))) + 1;
            QCOMPARE(fill(row, letter), QColor(0xDF, 0x00, 0x00));
            QCOMPARE(ink(row, letter), QColor(0xFF, 0xE1, 0xE1));
            m_clock->advance(100);
            announced << label("QuestionText")->text();
            QCOMPARE(shown(picture("Tree")), QStringLiteral("tree%1.png").arg(tree));
            QCOMPARE(state(), QStringLiteral("ответ принят"));
            m_clock->advance(1111);
            QCOMPARE(label("QuestionText")->text(), question);
            QCOMPARE(state(), QStringLiteral("время пошло"));
            QCOMPARE(m_clock->running(), QStringList());
        }
        QCOMPARE(announced, (QStringList{QStringLiteral("Вторая попытка."), QStringLiteral("Третья попытка."),
                                         QStringLiteral("Четвёртая попытка."), QStringLiteral("Пятая попытка.")}));
        answerRight(n);
        QCOMPARE(bank(), bankOf("1,000"));
    }

    // The fifth wrong click loses the question: tree 0, the right row turns
    // green, then the top level falls to 4 with its message; the number of
    // the question stays, and the next one starts at level 4 and pays 5.
    void fifthWrongClickLosesTheQuestion()
    {
        serveAll();
        load();
        const int n = ask();
        for (int i = 0; i < 4; ++i)
            answerWrong(n);
        clickRow(wrongRow(n));
        m_clock->advance(1000 + 100);
        QCOMPARE(shown(picture("Tree")), QStringLiteral("tree0.png"));
        m_clock->advance(100);
        const int right = rightOptionOf(n);
        for (int column = 1; column <= 9; ++column) {
            const bool letter = cell(right, column)->text().contains(QRegularExpression(QStringLiteral("[А-Я]")));
            QCOMPARE(fill(right, column), letter ? QColor(0x47, 0xDD, 0x22) : QColor(0xC0, 0xC0, 0xC0));
        }
        QVERIFY(!label("PrizeMessage")->isVisible());
        m_clock->advance(1000);
        QCOMPARE(shown(picture("Tree")), QStringLiteral("tree_empty.png"));
        QVERIFY(label("PrizeMessage")->isVisible());
        QCOMPARE(label("PrizeMessage")->text(),
                 QStringLiteral("Ваш максимальный приз за каждый вопрос снижен до 5,000 руб."));
        m_clock->settle();
        QCOMPARE(label("Message")->text(), nextPrompt(1));
        QCOMPARE(bank(), bankOf("0"));

        const int next = ask();
        QVERIFY(!label("PrizeMessage")->isVisible());
        QCOMPARE(shown(picture("Tree")), QStringLiteral("tree4.png"));
        answerRight(next);
        QCOMPARE(bank(), bankOf("5,000"));
    }

    // Four lost questions bring the top level to 1; one wrong click then
    // ends the game on a loss picture, and nothing is taken after it.
    void wrongClickAtTopLevelOneEndsTheGame()
    {
        serveAll();
        load();
        const QStringList messages = {
            QStringLiteral("Ваш максимальный приз за каждый вопрос снижен до 5,000 руб."),
            QStringLiteral("Максимальный приз за каждый вопрос снова уменьшен. Теперь он составляет 3,000 руб."),
            QStringLiteral("Приз за верный ответ теперь равен 2,000 руб."),
            QStringLiteral("В случае неверного ответа на любой из последующих вопросов, ваша игра закончится."),
        };
        for (const QString &message : messages) {
            loseQuestion();
            QCOMPARE(label("PrizeMessage")->text(), message);
        }
        const int n = ask();
        QCOMPARE(shown(picture("Tree")), QStringLiteral("tree1.png"));
        answerWrong(n);
        QCOMPARE(state(), QStringLiteral("потрачено"));
        const QString ending = shown(picture("LeftArea"));
        QVERIFY2(ending == QStringLiteral("end.png") || ending == QStringLiteral("potracheno.png"),
                 qPrintable(ending));
        QCOMPARE(m_fake->fetched().last(), kRoot + QStringLiteral("darivur/") + ending);
        QVERIFY(!label("QuestionText")->isVisible());
        QVERIFY(!cell(1, 1)->isVisible());
        const qsizetype fetches = m_fake->fetched().size();
        space();
        clickRow(1);
        QCOMPARE(m_clock->running(), QStringList());
        QCOMPARE(m_fake->fetched().size(), fetches);
        QCOMPARE(state(), QStringLiteral("потрачено"));
    }

    // A loss picture that cannot be had leaves the plain picture, with the
    // text of the picture that was drawn.
    void missingLossPictureLeavesThePlainPicture()
    {
        serveAll();
        m_fake->failDownload(QStringLiteral("darivur/end.png"));
        m_fake->failDownload(QStringLiteral("darivur/potracheno.png"));
        load();
        for (int question = 0; question < 5; ++question)
            loseQuestion();
        QCOMPARE(state(), QStringLiteral("потрачено"));
        QCOMPARE(shown(picture("LeftArea")), QStringLiteral("clear.png"));
        const bool end = m_fake->fetched().last() == kRoot + QStringLiteral("darivur/end.png");
        QVERIFY(end || m_fake->fetched().last() == kRoot + QStringLiteral("darivur/potracheno.png"));
        QCOMPARE(label("Message")->text(), end ? QStringLiteral("Ошибка подключения. 125/1.")
                                               : QStringLiteral("Ошибка подключения. 125/0."));
        QVERIFY(label("Message")->isVisible());
    }

    // A tried row keeps its red at the next try, does not light up under the
    // mouse and takes no click; an untried row lights up and goes back.
    void triedRowNeitherHighlightsNorTakesClicks()
    {
        serveAll();
        load();
        const int n = ask();
        const int tried = wrongRow(n);
        answerWrong(n);
        QCOMPARE(state(), QStringLiteral("время пошло"));
        const int letter = int(rowText(tried).indexOf(QRegularExpression(QStringLiteral("[А-Я]")))) + 1;
        QVERIFY(strip(tried)->isVisible());
        QVERIFY(!strip(tried)->isClickable());
        enter(strip(tried));
        QCOMPARE(fill(tried, letter), QColor(0xDF, 0x00, 0x00));
        clickRow(tried);
        QCOMPARE(state(), QStringLiteral("время пошло"));
        QCOMPARE(m_clock->running(), QStringList());
        leave(strip(tried));

        const int other = wrongRow(n);
        const int otherLetter = int(rowText(other).indexOf(QRegularExpression(QStringLiteral("[А-Я]")))) + 1;
        const int blank = int(rowText(other).indexOf(QLatin1Char(' '))) + 1;
        enter(strip(other));
        QCOMPARE(fill(other, otherLetter), QColor(0xE6, 0xFF, 0xFF));
        QCOMPARE(fill(other, blank), QColor(0xE1, 0xE1, 0xE1));
        QCOMPARE(ink(other, blank), QColor(0x80, 0x80, 0x80));
        leave(strip(other));
        QCOMPARE(fill(other, otherLetter), QColor(Qt::white));
        QCOMPARE(fill(other, blank), QColor(0xC0, 0xC0, 0xC0));
    }

    // 42 right answers at the first try: 420,000 in slots 0 to 6, then a
    // victory picture in place of a prompt.
    void fortySecondRightAnswerWins()
    {
        serveAll();
        load();
        for (int i = 1; i <= 42; ++i) {
            const int n = ask();
            QVERIFY2(n > 0, qPrintable(QString::number(i)));
            answerRight(n);
            if (i == 41)
                QCOMPARE(label("Message")->text(), nextPrompt(42));
        }
        QCOMPARE(bank(), bankOf("420,000"));
        QCOMPARE(state(), QStringLiteral("победа"));
        const QString ending = shown(picture("LeftArea"));
        QVERIFY2(ending.startsWith(QStringLiteral("pobeda")), qPrintable(ending));
        QVERIFY(!label("Message")->isVisible());
        QVERIFY(!label("QuestionText")->isVisible());
        QVERIFY(!cell(7, 9)->isVisible());
        space();
        QCOMPARE(m_clock->running(), QStringList());
    }

    // Files that cannot be played leave the index and another question is
    // drawn; with none left the window says so and takes no more Space.
    void brokenQuestionFilesAreSkipped()
    {
        serveAll(1);
        QStringList shortFile = QString::fromUtf8(questionFile(1)).split(QStringLiteral("\r\n")).mid(0, 8);
        m_fake->serve(QStringLiteral("darivur/short.txt"), test::cp1251(shortFile.join(QStringLiteral("\r\n"))));
        QByteArray tooLong = questionFile(1);
        tooLong.replace(test::cp1251("астероиды"), test::cp1251("астероиды!"));
        m_fake->serve(QStringLiteral("darivur/long.txt"), tooLong);
        QByteArray badRight = questionFile(1);
        badRight.replace("\r\n2\r\n", "\r\n8\r\n");
        m_fake->serve(QStringLiteral("darivur/right.txt"), badRight);
        serveIndex({QStringLiteral("short.txt"), QStringLiteral("long.txt"), fileName(1), QStringLiteral("right.txt")});
        load();
        QCOMPARE(ask(), 1);
        answerRight(1);
        space();
        m_clock->settle();
        QCOMPARE(label("Message")->text(), QStringLiteral("Вопросы закончились. Продолжить игру нельзя."));
        QVERIFY(label("Message")->isVisible());
        QCOMPARE(state(), QStringLiteral("поиск вопроса"));
        for (const char *name : {"short.txt", "long.txt", "right.txt", "q1.txt"})
            QCOMPARE(m_fake->fetchCount(QStringLiteral("darivur/") + QLatin1String(name)), 1);
        QCOMPARE(label("QuestionText")->isVisible(), false);
    }

    void emptyIndexTakesNoSpace()
    {
        serveAll();
        serveIndex({});
        load();
        space();
        m_clock->settle();
        QCOMPARE(label("Message")->text(), QStringLiteral("Вопросы закончились. Продолжить игру нельзя."));
        QCOMPARE(state(), QStringLiteral("поиск вопроса"));
        const qsizetype fetches = m_fake->fetched().size();
        space();
        QCOMPARE(m_clock->running(), QStringList());
        QCOMPARE(m_fake->fetched().size(), fetches);
    }

    void failedQuestionFile_data()
    {
        QTest::addColumn<int>("breakage"); // 0 download, 1 unreadable, 2 cancelled
        QTest::addColumn<QString>("text");
        QTest::newRow("download") << 0 << QStringLiteral("Ошибка подключения. 132/2.");
        QTest::newRow("unreadable") << 1 << QStringLiteral("Ошибка подключения. 132/2.");
        QTest::newRow("cancelled") << 2 << nextPrompt(2);
    }
    // A question file that cannot be had costs nothing: the game waits for
    // Space again with the bank kept, and the name stays to be drawn.
    void failedQuestionFile()
    {
        QFETCH(int, breakage);
        QFETCH(QString, text);
        serveAll(3);
        load();
        answerRight(ask());
        QCOMPARE(bank(), bankOf("10,000"));
        for (int n = 1; n <= 3; ++n) {
            const QString path = QStringLiteral("darivur/") + fileName(n);
            if (breakage == 0)
                m_fake->failDownload(path);
            else if (breakage == 1)
                m_fake->leaveNoFile(path);
            else
                m_fake->cancelDownload(path);
        }
        space();
        m_clock->settle();
        QCOMPARE(label("Message")->text(), text);
        QVERIFY(label("Message")->isVisible());
        QCOMPARE(state(), QStringLiteral("ждём начала"));
        QCOMPARE(bank(), bankOf("10,000"));
        const QString failed = m_fake->fetched().last();

        serveAll(3);
        const int n = ask();
        QVERIFY(n > 0);
        answerRight(n);
        QCOMPARE(bank(), bankOf("20,000"));
        // Both names left are still drawn: the failed one among them.
        answerRight(ask());
        QCOMPARE(m_fake->fetched().filter(failed).size(), 2);
        QCOMPARE(bank(), bankOf("30,000"));
    }
};

QTEST_MAIN(TForm6Test)
#include "tst_tform6.moc"
