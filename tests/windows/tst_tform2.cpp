#include "core/contentfetch.h"
#include "tests/support/httpfixture.h"
#include "windows/tform2.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace voreravu;
using test::HttpFixture;

namespace {

QByteArray Encode(const QSize &size, const QColor &colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

const QString kError107 = QStringLiteral("Ошибка подключения. 107/0.");

} // namespace

class TForm2Test : public QObject
{
    Q_OBJECT

    QTemporaryDir m_programFolder;
    HttpFixture *m_server = nullptr;
    TForm2 *m_form = nullptr;

    QString photo(const QString &name) const { return m_server->url(QStringLiteral("/g/") + name); }

    // Serves a list of the given lines and three photos of different sizes.
    void serveGallery(const QStringList &lines)
    {
        m_server->route(QStringLiteral("/list.txt"), {200, lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"});
        m_server->route(QStringLiteral("/g/p1.jpg"), {200, Encode(QSize(40, 30), Qt::red, "JPEG")});
        m_server->route(QStringLiteral("/g/p2.jpg"), {200, Encode(QSize(50, 20), Qt::green, "JPEG")});
        m_server->route(QStringLiteral("/g/p3.jpg"), {200, Encode(QSize(60, 70), Qt::blue, "JPEG")});
    }

    // The main window's hand-off, then the load step and the picture step.
    void open()
    {
        m_form->Label5->setText(QStringLiteral("Бэкстейджи"));
        m_form->Label6->setText(m_server->url(QStringLiteral("/list.txt")));
        m_form->show();
        QVERIFY(m_form->Timer1->isEnabled());
        m_form->Timer1->tick();
        if (m_form->Timer2->isEnabled())
            m_form->Timer2->tick();
    }

    void go(void (TForm2::*click)())
    {
        (m_form->*click)();
        QVERIFY(m_form->Timer2->isEnabled());
        m_form->Timer2->tick();
    }

    QStringList programFiles() const
    {
        return QDir(m_programFolder.path()).entryList(QDir::Files);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_programFolder.isValid());
        SetProgramFolderForTesting(m_programFolder.path());
    }

    void init()
    {
        QDir(m_programFolder.path()).removeRecursively();
        QDir().mkpath(m_programFolder.path());
        m_server = new HttpFixture;
        SetContentRootForTesting(m_server->url(QStringLiteral("/")));
        m_server->route(QStringLiteral("/navigation/back1.png"), {200, Encode(QSize(48, 33), Qt::darkRed, "PNG")});
        m_server->route(QStringLiteral("/navigation/back2.png"), {200, Encode(QSize(48, 33), Qt::red, "PNG")});
        m_server->route(QStringLiteral("/navigation/next1.png"), {200, Encode(QSize(48, 33), Qt::darkBlue, "PNG")});
        m_server->route(QStringLiteral("/navigation/next2.png"), {200, Encode(QSize(48, 33), Qt::blue, "PNG")});
        m_form = new TForm2;
    }

    void cleanup()
    {
        delete m_form;
        delete m_server;
    }

    void loadShowsTheFirstPicture()
    {
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg")), photo(QStringLiteral("p3.jpg"))});
        open();
        QCOMPARE(m_form->ListBox1.count(), 3);
        QCOMPARE(m_form->ListBox1.itemIndex(), 0);
        QCOMPARE(m_form->Image1->image().size(), QSize(40, 30));
        QVERIFY(!m_form->Label1->isVisible());
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из 3"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | 1 из 3"));
        QCOMPARE(m_form->Image6->image(), m_form->Image2->image());
        QCOMPARE(m_form->Image7->image(), m_form->Image4->image());
        QVERIFY(!m_form->Image2->image().isNull() && !m_form->Image5->image().isNull());
        // The list, the navigation pictures and the photo are all deleted.
        QCOMPARE(programFiles(), QStringList{});
    }

    // Next on the last picture shows the first; previous on the first the last.
    void navigationWrapsAround()
    {
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg")), photo(QStringLiteral("p3.jpg"))});
        open();
        QTest::mouseClick(m_form->Label3, Qt::LeftButton);
        m_form->Timer2->tick();
        QCOMPARE(m_form->Label2->text(), QStringLiteral("3 из 3"));
        QCOMPARE(m_form->Image1->image().size(), QSize(60, 70));
        QTest::mouseClick(m_form->Label4, Qt::LeftButton);
        m_form->Timer2->tick();
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из 3"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | 1 из 3"));
        QCOMPARE(m_server->requests(QStringLiteral("/g/p1.jpg")), 2);
        QCOMPARE(m_server->requests(QStringLiteral("/g/p2.jpg")), 0);
    }

    // With one picture, next and previous both download it again.
    void onePictureReloadsItself()
    {
        serveGallery({photo(QStringLiteral("p2.jpg"))});
        open();
        go(&TForm2::Label4Click);
        QCOMPARE(m_server->requests(QStringLiteral("/g/p2.jpg")), 2);
        go(&TForm2::Label3Click);
        QCOMPARE(m_server->requests(QStringLiteral("/g/p2.jpg")), 3);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из 1"));
        QVERIFY(!m_form->Label1->isVisible());
    }

    // An empty line is an entry that fails; counter and caption keep their
    // values until a picture loads, and the next one still does.
    void emptyLineFailsAndTheNextPictureLoads()
    {
        serveGallery({photo(QStringLiteral("p1.jpg")), QString(), photo(QStringLiteral("p3.jpg"))});
        open();
        QCOMPARE(m_form->ListBox1.count(), 3);
        go(&TForm2::Label4Click);
        QVERIFY(m_form->Label1->isVisible());
        QCOMPARE(m_form->Label1->text(), kError107);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из 3"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | 1 из 3"));
        go(&TForm2::Label4Click);
        QVERIFY(!m_form->Label1->isVisible());
        QCOMPARE(m_form->Label2->text(), QStringLiteral("3 из 3"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | 3 из 3"));
    }

    // Photos are decoded as JPEG whatever the server sent or the address says.
    void photosAreDecodedAsJpeg()
    {
        m_server->route(QStringLiteral("/list.txt"), {200, (photo(QStringLiteral("a.png")) + QStringLiteral("\n")
                                                            + photo(QStringLiteral("b.jpg")))
                                                               .toLatin1()});
        m_server->route(QStringLiteral("/g/a.png"), {200, Encode(QSize(30, 30), Qt::yellow, "JPEG")});
        m_server->route(QStringLiteral("/g/b.jpg"), {200, Encode(QSize(30, 30), Qt::yellow, "PNG")});
        open();
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из 2"));
        QCOMPARE(m_form->Image1->image().size(), QSize(30, 30));
        go(&TForm2::Label4Click);
        QCOMPARE(m_form->Label1->text(), kError107);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из 2"));
        // The failed picture's local file stays behind.
        QCOMPARE(programFiles().size(), 1);
        QVERIFY(programFiles().first().startsWith(QStringLiteral("backstage-")));
    }

    void secondShowWithoutResetDownloadsNothing()
    {
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg"))});
        open();
        go(&TForm2::Label4Click);
        m_form->hide();
        m_form->show();
        QVERIFY(m_form->Timer1->isEnabled());
        m_form->Timer1->tick();
        QVERIFY(!m_form->Timer2->isEnabled());
        QCOMPARE(m_server->requests(QStringLiteral("/list.txt")), 1);
        QCOMPARE(m_server->requests(QStringLiteral("/navigation/back1.png")), 1);
        QCOMPARE(m_server->requests(QStringLiteral("/g/p2.jpg")), 1);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("2 из 2"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | 2 из 2"));
    }

    // A reset empties the list and the picture; the next show loads from scratch.
    void resetLoadsFromScratch()
    {
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg"))});
        open();
        go(&TForm2::Label4Click);
        m_form->hide();
        m_form->Reset();
        QCOMPARE(m_form->ListBox1.count(), 0);
        QVERIFY(m_form->Image1->image().isNull());
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из ..."));
        QVERIFY(!m_form->Label1->isHidden());
        QVERIFY(!m_form->Timer1->isEnabled());
        open();
        QCOMPARE(m_server->requests(QStringLiteral("/list.txt")), 2);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из 2"));
        QCOMPARE(m_form->Image1->image().size(), QSize(40, 30));
    }

    // The menu item resets an open gallery too: the load starts without a
    // new show.
    void resetOfAVisibleGalleryLoadsAgain()
    {
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg"))});
        open();
        go(&TForm2::Label4Click);
        m_form->Reset();
        QVERIFY(m_form->Timer1->isEnabled());
        m_form->Timer1->tick();
        m_form->Timer2->tick();
        QCOMPARE(m_server->requests(QStringLiteral("/list.txt")), 2);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из 2"));
    }

    void loadFailures_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("entries");
        QTest::newRow("list file") << QStringLiteral("/list.txt") << QStringLiteral("Ошибка подключения. 105/0.") << 0;
        QTest::newRow("back1") << QStringLiteral("/navigation/back1.png") << QStringLiteral("Ошибка подключения. 106/1.") << 2;
        QTest::newRow("back2") << QStringLiteral("/navigation/back2.png") << QStringLiteral("Ошибка подключения. 106/2.") << 2;
        QTest::newRow("next1") << QStringLiteral("/navigation/next1.png") << QStringLiteral("Ошибка подключения. 106/3.") << 2;
        QTest::newRow("next2") << QStringLiteral("/navigation/next2.png") << QStringLiteral("Ошибка подключения. 106/4.") << 2;
    }
    // The failing step's text; no photo is loaded and the buttons stay empty.
    void loadFailures()
    {
        QFETCH(QString, missing);
        QFETCH(QString, error);
        QFETCH(int, entries);
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg"))});
        m_server->route(missing, {404, "<html>not here</html>"});
        open();
        QCOMPARE(m_form->Label1->text(), error);
        QVERIFY(m_form->Label1->isVisible());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | Идёт загрузка..."));
        QCOMPARE(m_form->ListBox1.count(), entries);
        QVERIFY(m_form->Image6->image().isNull());
        QVERIFY(m_form->Image7->image().isNull());
        QCOMPARE(m_server->requests(QStringLiteral("/g/p1.jpg")), 0);
        QCOMPARE(m_form->Label2->text(), QStringLiteral("1 из ..."));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("counter");
        QTest::newRow("Space: next") << int(Qt::Key_Space) << QStringLiteral("2 из 3");
        QTest::newRow("Right: next") << int(Qt::Key_Right) << QStringLiteral("2 из 3");
        QTest::newRow("Backspace: previous") << int(Qt::Key_Backspace) << QStringLiteral("3 из 3");
        QTest::newRow("Left: previous") << int(Qt::Key_Left) << QStringLiteral("3 из 3");
        QTest::newRow("Enter: nothing") << int(Qt::Key_Return) << QStringLiteral("1 из 3");
        QTest::newRow("letter: nothing") << int(Qt::Key_A) << QStringLiteral("1 из 3");
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(QString, counter);
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg")), photo(QStringLiteral("p3.jpg"))});
        open();
        QTest::keyClick(m_form, Qt::Key(key));
        if (m_form->Timer2->isEnabled())
            m_form->Timer2->tick();
        QCOMPARE(m_form->Label2->text(), counter);
    }

    void buttonsHighlightOnHover()
    {
        serveGallery({photo(QStringLiteral("p1.jpg"))});
        open();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_form->Label3, &enter);
        QCOMPARE(m_form->Image6->image(), m_form->Image3->image());
        QApplication::sendEvent(m_form->Label3, &leave);
        QCOMPARE(m_form->Image6->image(), m_form->Image2->image());
        QApplication::sendEvent(m_form->Label4, &enter);
        QCOMPARE(m_form->Image7->image(), m_form->Image5->image());
        QApplication::sendEvent(m_form->Label4, &leave);
        QCOMPARE(m_form->Image7->image(), m_form->Image4->image());
        QVERIFY(m_form->Label3->isClickable() && m_form->Label4->isClickable());
    }

    void fitSwitches()
    {
        QCOMPARE(m_form->Image1->fit(), Picture::Fit::Proportional);
        m_form->N1->trigger();
        QCOMPARE(m_form->Image1->fit(), Picture::Fit::Original);
        m_form->N2->trigger();
        QCOMPARE(m_form->Image1->fit(), Picture::Fit::Proportional);
    }

    void copyLinkPutsTheAddressOnTheClipboard()
    {
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg"))});
        open();
        go(&TForm2::Label4Click);
        m_form->N4->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), photo(QStringLiteral("p2.jpg")));
        QVERIFY(m_form->Label7->isVisible());
        QCOMPARE(m_form->Label7->text(), QStringLiteral("Скопировано в буфер."));
        QCOMPARE(m_form->Label7->pos(), QPoint(16, 16));
        QVERIFY(m_form->Timer3->isEnabled());
        QCOMPARE(m_form->Timer3->interval(), 2000);
        m_form->Timer3->tick();
        QVERIFY(!m_form->Label7->isVisible());
    }

    void save_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("saved") << false;
        QTest::newRow("cancelled") << true;
    }
    // Proposes the part after the last "/" and writes JPEG data.
    void save()
    {
        QFETCH(bool, cancel);
        m_server->route(QStringLiteral("/list.txt"), {200, photo(QStringLiteral("photo7.jpg")).toLatin1()});
        m_server->route(QStringLiteral("/g/photo7.jpg"), {200, Encode(QSize(64, 48), Qt::cyan, "JPEG")});
        open();
        QTemporaryDir saveFolder;
        const QString target = saveFolder.filePath(QStringLiteral("saved.jpg"));
        QStringList asked;
        m_form->SetSaveFileChooser([&](QWidget *, const QString &title, const QString &filter, const QString &name) {
            asked << title << filter << name;
            return cancel ? QString() : target;
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        m_form->N5->trigger();
        QCOMPARE(asked, (QStringList{QStringLiteral("Сохранить картинку"), QStringLiteral("JPEG Image File (*.jpg)"),
                                     QStringLiteral("photo7.jpg")}));
        if (cancel) {
            QVERIFY(!QFile::exists(target));
            QVERIFY(m_form->Label7->isHidden());
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("old"));
            return;
        }
        QImageReader reader(target);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(64, 48));
        QCOMPARE(m_form->Label7->text(), QStringLiteral("Сохранено в файл."));
        QVERIFY(m_form->Label7->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), photo(QStringLiteral("photo7.jpg")));
    }

    // The navigation group sits at half the outer width less 108 less 15.
    void layout()
    {
        m_form->show();
        QCOMPARE(m_form->width() + 8, 928);
        QCOMPARE(m_form->Panel3->x(), 341);
        QCOMPARE(m_form->Panel3->width(), 217);
        QCOMPARE(m_form->Panel1->geometry(), QRect(0, m_form->height() - 41, m_form->width(), 41));
        QCOMPARE(m_form->Image1->geometry(), QRect(0, 0, m_form->width(), m_form->height() - 41));
        m_form->resize(1280, 700);
        QCOMPARE(m_form->Panel3->x(), 521);
        QCOMPARE(m_form->Panel1->y(), 659);
    }
};

QTEST_MAIN(TForm2Test)
#include "tst_tform2.moc"
