#include "core/contentfetch.h"
#include "core/cp1251.h"
#include "core/utilities.h"
#include "tests/support/httpfixture.h"
#include "windows/tform10.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace voreravu;
using test::HttpFixture;

namespace {

const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);

// Row 2 opens with "К", the last cell holds "Я", row 3 is empty.
const QString kGridLine = QStringLiteral("АБВГДЕЖЗИ" "КЛМНОПРСТ" "=========" "УФХЦЧШЩЪЫ"
                                         "ЬЭЮЯАБВГД" "ЕЖЗИЙКЛМН" "ОПРСТУФХЯ");
// Longer than the 79 characters the desktop call once took.
const QString kLongDiscussion = QStringLiteral(
    "http://forum.example.org/viewtopic.php?forum=zozaza&topic=1234567&start=40&highlight=results#post98765");

QByteArray Cp1251(const QString &text)
{
    return ToCp1251(text).value();
}

QByteArray ShortFile(const QString &title, const QString &gridLine)
{
    return Cp1251(title + QStringLiteral("\r\n\r\n11 февраля 2018\r\n\r\n") + kLongDiscussion
                  + QStringLiteral("\r\n\r\nhttp://forum.example.org/log/1\r\n\r\nисходная строка 1\r\n\r\n")
                  + gridLine + QStringLiteral("\r\n"));
}

const QString kFullText = QStringLiteral("Результаты игры №1\nПервая строка итогов\nВторая строка итогов");

} // namespace

class TForm10Test : public QObject
{
    Q_OBJECT

    QTemporaryDir m_programFolder;
    HttpFixture *m_server = nullptr;
    TForm10 *m_form = nullptr;

    void serve(const QString &name, const QByteArray &body, int status = 200)
    {
        m_server->route(QStringLiteral("/results/") + name, {status, body});
    }

    // The main window's hand-off, then one tick of the load step.
    void open(const QString &shortName, const QString &fullName)
    {
        m_form->Label83->setText(shortName);
        m_form->Label84->setText(fullName);
        m_form->show();
        m_form->Timer1->start();
        m_form->Timer1->tick();
    }

    bool localFileExists(const QString &name) const
    {
        return QFile::exists(m_programFolder.filePath(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_programFolder.isValid());
        SetProgramFolderForTesting(m_programFolder.path());
    }

    void init()
    {
        m_server = new HttpFixture;
        SetContentRootForTesting(m_server->url(QStringLiteral("/")));
        m_form = new TForm10;
        QDir(m_programFolder.path()).removeRecursively();
        QDir().mkpath(m_programFolder.path());
    }

    void cleanup()
    {
        delete m_form;
        delete m_server;
        SetDocumentOpenerForTesting({});
    }

    void loadFillsTheWindow()
    {
        serve(QStringLiteral("short1.txt"), ShortFile(QStringLiteral("Игра №1"), kGridLine));
        serve(QStringLiteral("entire1.txt"), Cp1251(kFullText));
        open(QStringLiteral("short1.txt"), QStringLiteral("entire1.txt"));

        QCOMPARE(m_form->windowTitle(), QStringLiteral("Результаты | Игра №1"));
        QCOMPARE(m_form->Label70->text(), QStringLiteral("Игра №1"));
        QCOMPARE(m_form->Label71->text(), QStringLiteral("11 февраля 2018"));
        QCOMPARE(m_form->Memo1->toPlainText(), kFullText);
        QCOMPARE(m_form->Hints().gridLine, kGridLine);
        QCOMPARE(m_form->Hints().sourceLine, QStringLiteral("исходная строка 1"));
        // Character 10 lands in row 2 column 1, character 63 in row 7 column 9.
        QCOMPARE(m_form->Cell(2, 1)->text(), QStringLiteral("К"));
        QCOMPARE(m_form->Cell(7, 9)->text(), QStringLiteral("Я"));
        QCOMPARE(m_form->Cell(2, 1)->brushColor(), QColor(Qt::white));
        QCOMPARE(m_form->Cell(2, 1)->textColor(), QColor(Qt::black));
        // Row 3 is empty: silver, gray, keeping the column digits of the design.
        for (int column = 1; column <= 9; ++column) {
            QCOMPARE(m_form->Cell(3, column)->brushColor(), kSilver);
            QCOMPARE(m_form->Cell(3, column)->textColor(), kGray);
            QCOMPARE(m_form->Cell(3, column)->text(), QString::number(column));
        }
        // Both local files are gone.
        QVERIFY(!localFileExists(QStringLiteral("entire.txt")));
        QVERIFY(!localFileExists(QStringLiteral("short.txt")));
        QCOMPARE(m_server->requests(QStringLiteral("/results/entire1.txt")), 1);
        QCOMPARE(m_server->requests(QStringLiteral("/results/short1.txt")), 1);
    }

    // 63 "=" give 63 silver cells with gray text, each keeping the text its
    // label had: here the letters of the game shown before.
    void emptyGridKeepsTheTextsOfTheGameBefore()
    {
        serve(QStringLiteral("short1.txt"), ShortFile(QStringLiteral("Игра №1"), kGridLine));
        serve(QStringLiteral("short2.txt"), ShortFile(QStringLiteral("Игра №2"), QString(63, QLatin1Char('='))));
        serve(QStringLiteral("entire.txt"), Cp1251(kFullText));
        open(QStringLiteral("short1.txt"), QStringLiteral("entire.txt"));
        open(QStringLiteral("short2.txt"), QStringLiteral("entire.txt"));

        QCOMPARE(m_form->Label70->text(), QStringLiteral("Игра №2"));
        int silver = 0;
        for (int row = 1; row <= 7; ++row) {
            for (int column = 1; column <= 9; ++column) {
                const Shape *cell = m_form->Cell(row, column);
                if (cell->brushColor() == kSilver && cell->textColor() == kGray)
                    ++silver;
            }
        }
        QCOMPARE(silver, 63);
        QCOMPARE(m_form->Cell(2, 1)->text(), QStringLiteral("К"));
        QCOMPARE(m_form->Cell(7, 9)->text(), QStringLiteral("Я"));
        QCOMPARE(m_form->Cell(3, 4)->text(), QStringLiteral("4"));
    }

    // Fewer than eleven lines: the values that are there, empty ones for
    // the rest, and a missing grid line gives 63 white cells with no text.
    void shortFileWithFewLines()
    {
        serve(QStringLiteral("s.txt"), Cp1251(QStringLiteral("Игра №9\r\n\r\n4 марта 2018\r\n")));
        serve(QStringLiteral("e.txt"), Cp1251(kFullText));
        open(QStringLiteral("s.txt"), QStringLiteral("e.txt"));

        QCOMPARE(m_form->windowTitle(), QStringLiteral("Результаты | Игра №9"));
        QCOMPARE(m_form->Label71->text(), QStringLiteral("4 марта 2018"));
        QCOMPARE(m_form->Hints().discussionAddress, QString());
        QCOMPARE(m_form->Hints().gridLine, QString());
        for (int row = 1; row <= 7; ++row) {
            for (int column = 1; column <= 9; ++column) {
                QCOMPARE(m_form->Cell(row, column)->brushColor(), QColor(Qt::white));
                QCOMPARE(m_form->Cell(row, column)->text(), QString());
            }
        }
    }

    void failures_data()
    {
        QTest::addColumn<bool>("fullOk");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("leftBehind");
        QTest::newRow("full file missing") << false << QStringLiteral("Ошибка подключения. 832/0.")
                                           << QStringLiteral("entire.txt");
        QTest::newRow("short file missing after a good full file")
            << true << QStringLiteral("Ошибка подключения. 832/1.") << QStringLiteral("short.txt");
    }
    // Memo1 holds only the error line; what an earlier game showed stays.
    void failures()
    {
        QFETCH(bool, fullOk);
        QFETCH(QString, error);
        QFETCH(QString, leftBehind);
        serve(QStringLiteral("short1.txt"), ShortFile(QStringLiteral("Игра №1"), kGridLine));
        serve(QStringLiteral("entire1.txt"), Cp1251(kFullText));
        open(QStringLiteral("short1.txt"), QStringLiteral("entire1.txt"));

        if (fullOk)
            serve(QStringLiteral("entire2.txt"), Cp1251(QStringLiteral("Полный текст игры №2")));
        open(QStringLiteral("short2.txt"), QStringLiteral("entire2.txt"));

        QCOMPARE(m_form->Memo1->toPlainText(), error);
        QCOMPARE(m_form->Memo1->document()->blockCount(), 1);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Результаты | Игра №1"));
        QCOMPARE(m_form->Label70->text(), QStringLiteral("Игра №1"));
        QCOMPARE(m_form->Cell(2, 1)->text(), QStringLiteral("К"));
        QCOMPARE(m_form->Hints().gridLine, kGridLine);
        QVERIFY(localFileExists(leftBehind));
        QCOMPARE(m_server->requests(QStringLiteral("/results/short2.txt")), fullOk ? 1 : 0);
    }

    void copies_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("grid: seven lines of nine, CR LF after each")
            << 73
            << QStringLiteral("АБВГДЕЖЗИ\r\nКЛМНОПРСТ\r\n=========\r\nУФХЦЧШЩЪЫ\r\n"
                              "ЬЭЮЯАБВГД\r\nЕЖЗИЙКЛМН\r\nОПРСТУФХЯ\r\n");
        QTest::newRow("one line: the 63 characters") << 74 << kGridLine;
        QTest::newRow("source line") << 78 << QStringLiteral("исходная строка 1");
    }
    void copies()
    {
        QFETCH(int, link);
        QFETCH(QString, clipboard);
        serve(QStringLiteral("short1.txt"), ShortFile(QStringLiteral("Игра №1"), kGridLine));
        serve(QStringLiteral("entire1.txt"), Cp1251(kFullText));
        open(QStringLiteral("short1.txt"), QStringLiteral("entire1.txt"));
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));

        Label *target = link == 73 ? m_form->Label73 : link == 74 ? m_form->Label74 : m_form->Label78;
        QTest::mouseClick(target, Qt::LeftButton);

        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QVERIFY(m_form->Label80->isVisible());
        QCOMPARE(m_form->Label80->text(), QStringLiteral("Скопировано в буфер!"));
        QVERIFY(m_form->Timer2->isEnabled());
        QCOMPARE(m_form->Timer2->interval(), 2000);
        m_form->Timer2->tick();
        QVERIFY(!m_form->Label80->isVisible());
        QVERIFY(!m_form->Timer2->isEnabled());
    }

    // The whole stored address goes to the desktop, however long it is.
    void forumLinksOpenTheStoredAddresses()
    {
        QStringList opened;
        SetDocumentOpenerForTesting([&](const QString &address) { opened << address; });
        serve(QStringLiteral("short1.txt"), ShortFile(QStringLiteral("Игра №1"), kGridLine));
        serve(QStringLiteral("entire1.txt"), Cp1251(kFullText));
        open(QStringLiteral("short1.txt"), QStringLiteral("entire1.txt"));

        QTest::mouseClick(m_form->Label77, Qt::LeftButton);
        QTest::mouseClick(m_form->Label81, Qt::LeftButton);
        QCOMPARE(opened, (QStringList{kLongDiscussion, QStringLiteral("http://forum.example.org/log/1")}));
    }

    void linksUnderlineOnHover()
    {
        for (Label *link : {m_form->Label73, m_form->Label74, m_form->Label77, m_form->Label78, m_form->Label81}) {
            QVERIFY(link->isClickable());
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(link, &enter);
            QVERIFY2(link->font().underline(), qPrintable(link->text()));
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(link, &leave);
            QVERIFY2(!link->font().underline(), qPrintable(link->text()));
        }
    }
};

QTEST_MAIN(TForm10Test)
#include "tst_tform10.moc"
