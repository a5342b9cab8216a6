/*
 * Drives the TForm10 results window against FakeServices. init gives each test a fresh fake and
 * form, and tests serve cp1251 short and full files under results/. They then call openGame and
 * tick Timer1 by hand, so the load runs at a point the test controls. Outcomes are read back from
 * children found by object name (Label70, Label71, Memo1, the 7x9 Cell grid, copy and link
 * labels), along with the fake's record of fetched and opened addresses, the program folder and
 * the clipboard. Failure and cancel cases load game one first, then break one file of a second
 * game and check what the window keeps.
 */
#include "core/timerstep.h"
#include "tests/support/fakeservices.h"
#include "widgets/controls.h"
#include "windows/tform10.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace voreravu;
using test::FakeServices;

namespace {

// Prefix the fake puts before every served path; entries of fetched() are compared as this root
// plus a results path.
const QString kRoot = QString::fromLatin1(FakeServices::kContentRoot);
// Fill and text colours a cell must take when its grid character is "=".
const QColor kEmptyCellFill(192, 192, 192);
const QColor kEmptyCellText(128, 128, 128);

// Row 2 opens with "К", the last cell holds "Я", row 3 is empty.
const QString kGridLine = QStringLiteral("АБВГДЕЖЗИ" "КЛМНОПРСТ" "=========" "УФХЦЧШЩЪЫ"
                                         "ЬЭЮЯАБВГД" "ЕЖЗИЙКЛМН" "ОПРСТУФХЯ");
// Longer than the 79 characters the desktop call once took.
const QString kLongDiscussion = QStringLiteral(
    "http://forum.example.org/viewtopic.php?forum=zozaza&topic=1234567&start=40&highlight=results#post98765");
// Second forum address in the short file; a click on Label81 must open it.
const QString kLog = QStringLiteral("http://forum.example.org/log/1");

QByteArray shortFile(const QString &title, const QString &gridLine)
{
    return test::cp1251(title + QStringLiteral("\r\n\r\n11 февраля 2018\r\n\r\n") + kLongDiscussion
                        + QStringLiteral("\r\n\r\n") + kLog + QStringLiteral("\r\n\r\nисходная строка 1\r\n\r\n")
                        + gridLine + QStringLiteral("\r\n"));
}
// Only the title and the date: no addresses, source line or grid line.
QByteArray fewLinesFile()
{
    // Three lines only, so every value after the date is absent.
    return test::cp1251("Игра №9\r\n\r\n4 марта 2018\r\n");
}

// Full text of game one spans three lines, and Memo1 must reproduce it with its line breaks.
const QString kFullText = QStringLiteral("Результаты игры №1\nПервая строка итогов\nВторая строка итогов");
const QString kFullText2 = QStringLiteral("Полный текст игры №2");

// Every results file is served under this folder of the content root.
QString resultPath(const QString &name)
{
    return QStringLiteral("results/") + name;
}

// The three ways a test can make one results file go wrong; breakFile maps each to a method of the
// fake.
enum class Breakage { NoDownload, Unreadable, Cancelled };

} // namespace

class TForm10Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_fake;
    // Created in init and destroyed in cleanup, so no window state carries over between tests.
    std::unique_ptr<TForm10> m_form;

    template <typename T>
    T *child(const QString &name) const
    {
        // qFatal stops the whole run when a name is missing, so a wrong object name fails loudly
        // instead of dereferencing null.
        T *found = m_form->findChild<T *>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    Label *label(const char *name) const { return child<Label>(QLatin1String(name)); }
    TimerStep *timer(const char *name) const { return child<TimerStep>(QLatin1String(name)); }
    QPlainTextEdit *memo1() const { return child<QPlainTextEdit>(QStringLiteral("Memo1")); }
    // Board cell by row 1..7 and column 1..9.
    Shape *cell(int row, int column) const { return child<Shape>(QStringLiteral("Cell%1%2").arg(row).arg(column)); }

    // Serves body under results/name.
    void serve(const QString &name, const QByteArray &body) { m_fake->serve(resultPath(name), body); }

    // NoDownload and Unreadable both end in the same error text in failures_data; Cancelled must
    // show no error at all.
    void breakFile(const QString &name, Breakage breakage)
    {
        switch (breakage) {
        case Breakage::NoDownload:
            m_fake->failDownload(resultPath(name));
            break;
        case Breakage::Unreadable:
            m_fake->leaveNoFile(resultPath(name));
            break;
        case Breakage::Cancelled:
            m_fake->cancelDownload(resultPath(name));
            break;
        }
    }

    // The main window's hand-off, then one tick of the load step.
    void open(const QString &shortName, const QString &fullName)
    {
        // openGame must show the window and enable Timer1; nothing is fetched until the explicit
        // tick below.
        m_form->openGame(shortName, fullName);
        QVERIFY(m_form->isVisible());
        QVERIFY(timer("Timer1")->isEnabled());
        timer("Timer1")->tick();
    }

    // Game 1 with its full grid, loaded.
    void openGameOne()
    {
        // Both files must be served, since the load fetches the full file before the short one.
        serve(QStringLiteral("short1.txt"), shortFile(QStringLiteral("Игра №1"), kGridLine));
        serve(QStringLiteral("entire1.txt"), test::cp1251(kFullText));
        open(QStringLiteral("short1.txt"), QStringLiteral("entire1.txt"));
    }

    // What a click on the copy link leaves on the clipboard.
    QString copiedBy(const char *link)
    {
        // Seeding the clipboard with "old" shows whether a click wrote to it at all, even when the
        // copied text is empty.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        QTest::mouseClick(label(link), Qt::LeftButton);
        return QGuiApplication::clipboard()->text();
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeServices>();
        // The form gets the fake's services at construction, so all its downloads and desktop
        // calls go through the fake.
        m_form = std::make_unique<TForm10>(m_fake->services());
    }

    void cleanup()
    {
        // The form is released before the fake whose services it was built with.
        m_form.reset();
        m_fake.reset();
    }

    void titleBeforeTheFirstLoad()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Результаты"));
    }

    void loadFillsTheWindow()
    {
        openGameOne();

        QCOMPARE(m_form->windowTitle(), QStringLiteral("Результаты | Игра №1"));
        QCOMPARE(label("Label70")->text(), QStringLiteral("Игра №1"));
        QCOMPARE(label("Label71")->text(), QStringLiteral("11 февраля 2018"));
        QCOMPARE(memo1()->toPlainText(), kFullText);
        // Character 10 lands in row 2 column 1, character 63 in row 7 column 9.
        QCOMPARE(cell(2, 1)->text(), QStringLiteral("К"));
        QCOMPARE(cell(7, 9)->text(), QStringLiteral("Я"));
        // A filled cell is white with black text.
        QCOMPARE(cell(2, 1)->brushColor(), QColor(Qt::white));
        QCOMPARE(cell(2, 1)->textColor(), QColor(Qt::black));
        // Row 3 is empty: silver, gray, keeping the column digits of the design.
        for (int column = 1; column <= 9; ++column) {
            QCOMPARE(cell(3, column)->brushColor(), kEmptyCellFill);
            QCOMPARE(cell(3, column)->textColor(), kEmptyCellText);
            // An empty cell shows its column number as text when no earlier game put a letter
            // there.
            QCOMPARE(cell(3, column)->text(), QString::number(column));
        }
        // The full file first, then the short one; both local files are gone.
        QCOMPARE(m_fake->fetched(), (QStringList{kRoot + resultPath(QStringLiteral("entire1.txt")),
                                                 kRoot + resultPath(QStringLiteral("short1.txt"))}));
        // Both downloaded files have been removed from the program folder.
        QCOMPARE(QDir(m_fake->programFolder()).entryList(QDir::Files), QStringList{});
    }

    // 63 "=" give 63 silver cells with gray text, each keeping the text its
    // label had: here the letters of the game shown before.
    void emptyGridKeepsTheTextsOfTheGameBefore()
    {
        openGameOne();
        // The full file is still entire1.txt, already served, so only the grid changes from game
        // one.
        serve(QStringLiteral("short2.txt"), shortFile(QStringLiteral("Игра №2"), QString(63, QLatin1Char('='))));
        open(QStringLiteral("short2.txt"), QStringLiteral("entire1.txt"));

        QCOMPARE(label("Label70")->text(), QStringLiteral("Игра №2"));
        int silver = 0;
        for (int row = 1; row <= 7; ++row) {
            for (int column = 1; column <= 9; ++column) {
                // Counts cells whose fill and text colour are both those of an empty cell.
                if (cell(row, column)->brushColor() == kEmptyCellFill && cell(row, column)->textColor() == kEmptyCellText)
                    ++silver;
            }
        }
        // All 63 cells count as empty.
        QCOMPARE(silver, 63);
        // Row 3 of game one was empty, so cell (3,4) still shows its column digit "4".
        QCOMPARE(cell(2, 1)->text(), QStringLiteral("К"));
        QCOMPARE(cell(7, 9)->text(), QStringLiteral("Я"));
        QCOMPARE(cell(3, 4)->text(), QStringLiteral("4"));
    }

    // Fewer than eleven lines: the values that are there, empty ones for
    // the rest; a missing grid line gives 63 white cells with no text, and
    // the forum links have no address to open.
    void shortFileWithFewLines()
    {
        // Only the title and the date reach the window; every other line is treated as empty.
        serve(QStringLiteral("s.txt"), fewLinesFile());
        serve(QStringLiteral("e.txt"), test::cp1251(kFullText));
        open(QStringLiteral("s.txt"), QStringLiteral("e.txt"));

        QCOMPARE(m_form->windowTitle(), QStringLiteral("Результаты | Игра №9"));
        QCOMPARE(label("Label71")->text(), QStringLiteral("4 марта 2018"));
        for (int row = 1; row <= 7; ++row) {
            for (int column = 1; column <= 9; ++column) {
                // With no grid line there is nothing to mark as empty, so every cell is white with
                // empty text.
                QCOMPARE(cell(row, column)->brushColor(), QColor(Qt::white));
                QCOMPARE(cell(row, column)->text(), QString());
            }
        }
        // The discussion and log links are clicked with no stored address.
        QTest::mouseClick(label("Label77"), Qt::LeftButton);
        QTest::mouseClick(label("Label81"), Qt::LeftButton);
        // Neither click may reach the desktop.
        QCOMPARE(m_fake->opened(), QStringList{});
    }

    void failures_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<int>("breakage");
        QTest::addColumn<QString>("error");
        // The suffix after the code tells the files apart: /0 for the full file, /1 for the short
        // file, whichever way it broke.
        QTest::newRow("full file: no download") << QStringLiteral("entire2.txt") << int(Breakage::NoDownload)
                                                << QStringLiteral("Ошибка подключения. 832/0.");
        QTest::newRow("full file: unreadable") << QStringLiteral("entire2.txt") << int(Breakage::Unreadable)
                                               << QStringLiteral("Ошибка подключения. 832/0.");
        QTest::newRow("short file: no download") << QStringLiteral("short2.txt") << int(Breakage::NoDownload)
                                                 << QStringLiteral("Ошибка подключения. 832/1.");
        QTest::newRow("short file: unreadable") << QStringLiteral("short2.txt") << int(Breakage::Unreadable)
                                                << QStringLiteral("Ошибка подключения. 832/1.");
    }
    // Memo1 holds only the error line; what the earlier game showed stays,
    // its links included. The short file is not fetched after a failed full
    // file.
    void failures()
    {
        QFETCH(QString, broken);
        QFETCH(int, breakage);
        QFETCH(QString, error);
        // Game one is loaded first so the test can check what survives the failed second load.
        openGameOne();
        serve(QStringLiteral("entire2.txt"), test::cp1251(kFullText2));
        // A grid of "Ж" differs from game one in every cell, so a partly applied grid would show.
        serve(QStringLiteral("short2.txt"), shortFile(QStringLiteral("Игра №2"), QString(63, QChar(u'Ж'))));
        breakFile(broken, Breakage(breakage));
        open(QStringLiteral("short2.txt"), QStringLiteral("entire2.txt"));

        QCOMPARE(memo1()->toPlainText(), error);
        // One block means the earlier full text is gone completely, not kept with the error
        // appended.
        QCOMPARE(memo1()->document()->blockCount(), 1);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Результаты | Игра №1"));
        QCOMPARE(label("Label70")->text(), QStringLiteral("Игра №1"));
        QCOMPARE(cell(2, 1)->text(), QStringLiteral("К"));
        // The one-line copy still yields game one's grid line, so the stored grid was not replaced
        // either.
        QCOMPARE(copiedBy("Label74"), kGridLine);
        // The short file is fetched only when it is the broken one; after a broken full file the
        // load stops before it.
        QCOMPARE(m_fake->fetchCount(resultPath(QStringLiteral("short2.txt"))),
                 broken == QStringLiteral("short2.txt") ? 1 : 0);
    }

    void cancelledDownloadShowsNothing_data()
    {
        QTest::addColumn<QString>("cancelled");
        QTest::addColumn<QString>("memo");
        // Cancelling the full file leaves game one's text; cancelling the short file leaves game
        // two's full text, which had already loaded.
        QTest::newRow("full file") << QStringLiteral("entire2.txt") << kFullText;
        QTest::newRow("short file") << QStringLiteral("short2.txt") << kFullText2;
    }
    // The player closed the window during the download: no error line, and
    // the earlier game stays.
    void cancelledDownloadShowsNothing()
    {
        QFETCH(QString, cancelled);
        QFETCH(QString, memo);
        openGameOne();
        serve(QStringLiteral("entire2.txt"), test::cp1251(kFullText2));
        serve(QStringLiteral("short2.txt"), shortFile(QStringLiteral("Игра №2"), kGridLine));
        breakFile(cancelled, Breakage::Cancelled);
        open(QStringLiteral("short2.txt"), QStringLiteral("entire2.txt"));

        QCOMPARE(memo1()->toPlainText(), memo);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Результаты | Игра №1"));
        // The cancelled file is the last thing fetched, so the load went no further.
        QCOMPARE(m_fake->fetched().last(), kRoot + resultPath(cancelled));
    }

    void copies_data()
    {
        QTest::addColumn<bool>("fewLines");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("clipboard");
        // Label73 copies the grid split into seven rows of nine, each row followed by CR LF.
        QTest::newRow("grid: seven lines of nine, CR LF after each")
            << false << QStringLiteral("Label73")
            << QStringLiteral("АБВГДЕЖЗИ\r\nКЛМНОПРСТ\r\n=========\r\nУФХЦЧШЩЪЫ\r\n"
                              "ЬЭЮЯАБВГД\r\nЕЖЗИЙКЛМН\r\nОПРСТУФХЯ\r\n");
        QTest::newRow("one line: the 63 characters") << false << QStringLiteral("Label74") << kGridLine;
        QTest::newRow("source line") << false << QStringLiteral("Label78") << QStringLiteral("исходная строка 1");
        // Nothing to copy still replaces what the clipboard held.
        QTest::newRow("one line, none in the file") << true << QStringLiteral("Label74") << QString();
        QTest::newRow("source line, none in the file") << true << QStringLiteral("Label78") << QString();
    }
    void copies()
    {
        QFETCH(bool, fewLines);
        QFETCH(QString, link);
        QFETCH(QString, clipboard);
        if (fewLines) {
            serve(QStringLiteral("s.txt"), fewLinesFile());
            serve(QStringLiteral("e.txt"), test::cp1251(kFullText));
            open(QStringLiteral("s.txt"), QStringLiteral("e.txt"));
        } else {
            openGameOne();
        }

        QCOMPARE(copiedBy(qPrintable(link)), clipboard);
        Label *notice = label("Label80");
        // The notice appears after every copy, even one of empty text.
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Скопировано в буфер!"));
        QVERIFY(timer("Timer2")->isEnabled());
        // Timer2 is set to 2000 ms, and a single tick hides the notice and stops the timer.
        QCOMPARE(timer("Timer2")->interval(), 2000);
        timer("Timer2")->tick();
        QVERIFY(!notice->isVisible());
        QVERIFY(!timer("Timer2")->isEnabled());
    }

    // The whole stored address goes to the desktop, however long it is.
    void forumLinksOpenTheStoredAddresses()
    {
        openGameOne();
        QTest::mouseClick(label("Label77"), Qt::LeftButton);
        QTest::mouseClick(label("Label81"), Qt::LeftButton);
        // Both addresses are opened whole and in click order: discussion first, then log.
        QCOMPARE(m_fake->opened(), (QStringList{kLongDiscussion, kLog}));
    }

    void linksUnderlineOnHover()
    {
        // The five clickable labels: two grid copies, the source-line copy and the two forum
        // links.
        for (const char *name : {"Label73", "Label74", "Label77", "Label78", "Label81"}) {
            Label *link = label(name);
            QVERIFY(link->isClickable());
            // Enter event at (1,1) in local, scene and global coordinates; only its delivery
            // matters.
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(link, &enter);
            // The underline comes on with the enter event and goes off with the leave event.
            QVERIFY2(link->font().underline(), name);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(link, &leave);
            QVERIFY2(!link->font().underline(), name);
        }
    }
};

QTEST_MAIN(TForm10Test)
#include "tst_tform10.moc"
