/*
 * Drives the TForm2 gallery window against FakeServices. init serves the four navigation PNGs,
 * wraps the fake's save-file chooser to record what the window asks, then builds the form. Tests
 * serve a cp1251 list of photo addresses with JPEG photos, call openGallery and run the steps by
 * hand: Timer1 for the list and navigation pictures, Timer2 for a photo, so every fetch happens at
 * a known point. The checks read the status text (Label1), the counter (Label2), the photo
 * (Image1), the button pictures, the window title, fetch counts and the program folder.
 * Label3/Label4 clicks and keys move through the list, and actions N1, N2, N4 and N5 switch the
 * fit, copy and save.
 */
#include "core/timerstep.h"
#include "tests/support/fakeservices.h"
#include "widgets/controls.h"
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

#include <memory>

using namespace voreravu;
using test::FakeServices;

namespace {

// Prefix the fake puts before every served path; list and photo addresses are built from it.
const QString kRoot = QString::fromLatin1(FakeServices::kContentRoot);
const QString kListPath = QStringLiteral("list.txt");
// Status text shown until the list and navigation pictures have loaded; it also stays in the
// title.
const QString kLoading = QStringLiteral("Идёт загрузка...");
// One error text covers every kind of photo failure.
const QString kError107 = QStringLiteral("Ошибка подключения. 107/0.");

// Encodes a solid-colour image of the given size in the named Qt format, as served bytes.
QByteArray encode(const QSize &size, const QColor &colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The full address of a photo, as a gallery list names it, and its path
// under the content root.
QString photoPath(const QString &name)
{
    // Photos are served under "g/"; photo() adds the content root, giving the full address a list
    // line holds.
    return QStringLiteral("g/") + name;
}
QString photo(const QString &name)
{
    return kRoot + photoPath(name);
}

// How a content path is broken for a failure case.
enum class Breakage { NoDownload, Unreadable, Undecodable, JpegNotPng, Cancelled };

} // namespace

class TForm2Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_fake;
    std::unique_ptr<TForm2> m_form;
    // What the window asked the save dialog: parent, then title, filter and
    // proposed name.
    QObject *m_askedParent = nullptr;
    // Filled by the chooser wrapper installed in init, and cleared per test so a dialog that was
    // never asked leaves it empty.
    QStringList m_asked;

    template <typename T>
    T *child(const char *name) const
    {
        // qFatal stops the run on a missing child name instead of returning null.
        T *found = m_form->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    Label *label(const char *name) const { return child<Label>(name); }
    Picture *picture(const char *name) const { return child<Picture>(name); }
    TimerStep *timer(const char *name) const { return child<TimerStep>(name); }
    QAction *action(const char *name) const { return child<QAction>(name); }

    // Undecodable serves HTML in place of the picture; JpegNotPng serves a valid JPEG where a
    // navigation PNG is required.
    void breakPath(const QString &path, Breakage breakage)
    {
        switch (breakage) {
        case Breakage::NoDownload:
            m_fake->failDownload(path);
            break;
        case Breakage::Unreadable:
            m_fake->leaveNoFile(path);
            break;
        case Breakage::Undecodable:
            m_fake->serve(path, QByteArrayLiteral("<html>not a picture</html>"));
            break;
        case Breakage::JpegNotPng:
            m_fake->serve(path, encode(QSize(48, 33), Qt::darkRed, "JPEG"));
            break;
        case Breakage::Cancelled:
            m_fake->cancelDownload(path);
            break;
        }
    }

    // Serves a list of the given lines and three photos of different sizes.
    void serveGallery(const QStringList &lines)
    {
        // Lines are joined with CR LF plus a final CR LF. The three photos differ in size (40x30,
        // 50x20, 60x70), so Image1's size shows which one is displayed.
        m_fake->serve(kListPath, test::cp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        m_fake->serve(photoPath(QStringLiteral("p1.jpg")), encode(QSize(40, 30), Qt::red, "JPEG"));
        m_fake->serve(photoPath(QStringLiteral("p2.jpg")), encode(QSize(50, 20), Qt::green, "JPEG"));
        m_fake->serve(photoPath(QStringLiteral("p3.jpg")), encode(QSize(60, 70), Qt::blue, "JPEG"));
    }
    void serveThreePhotos()
    {
        // Three lines naming p1, p2 and p3, in that order.
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg")), photo(QStringLiteral("p3.jpg"))});
    }

    // Runs the steps that are due: the list step, then the picture step.
    void runSteps()
    {
        // Timer1 is ticked before Timer2, so a picture step due after the list step runs in the
        // same call. A timer that is not enabled is skipped, so the call is harmless when nothing
        // is due.
        if (timer("Timer1")->isEnabled())
            timer("Timer1")->tick();
        if (timer("Timer2")->isEnabled())
            timer("Timer2")->tick();
    }

    // The main window's hand-off, then the load step and the picture step.
    void open(const QString &title = QStringLiteral("Бэкстейджи"),
              TForm2::ResetWhen resetWhen = TForm2::ResetWhen::Always)
    {
        // openGallery must show the window; nothing is fetched until runSteps.
        m_form->openGallery(title, kRoot + kListPath, resetWhen);
        QVERIFY(m_form->isVisible());
        runSteps();
    }

    // A click on a navigation button, then the picture step it starts.
    void go(const char *button)
    {
        // The click itself only enables Timer2; the photo is fetched on the tick.
        QTest::mouseClick(label(button), Qt::LeftButton);
        QVERIFY(timer("Timer2")->isEnabled());
        timer("Timer2")->tick();
    }
    // Label4 moves forward and Label3 moves back.
    void next() { go("Label4"); }
    void previous() { go("Label3"); }

    QStringList programFiles() const
    {
        // Files left in the program folder; every test that loads expects the downloads deleted,
        // except an undecodable photo.
        return QDir(m_fake->programFolder()).entryList(QDir::Files);
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeServices>();
        // All four navigation pictures are 48x33 PNGs in distinct colours, so the shown button
        // picture can be identified by one pixel.
        m_fake->serve(QStringLiteral("navigation/back1.png"), encode(QSize(48, 33), Qt::darkRed, "PNG"));
        m_fake->serve(QStringLiteral("navigation/back2.png"), encode(QSize(48, 33), Qt::red, "PNG"));
        m_fake->serve(QStringLiteral("navigation/next1.png"), encode(QSize(48, 33), Qt::darkBlue, "PNG"));
        m_fake->serve(QStringLiteral("navigation/next2.png"), encode(QSize(48, 33), Qt::blue, "PNG"));
        m_askedParent = nullptr;
        m_asked.clear();
        Services::Parts parts = m_fake->parts();
        // The fake's own chooser is kept and still called, so the answer set with setSaveAnswer
        // comes back unchanged.
        const Services::SaveFileChooser answer = parts.chooseSaveFile;
        parts.chooseSaveFile = [this, answer](QObject *parent, const QString &title, const QString &filter,
                                              const QString &proposedName) {
            m_askedParent = parent;
            m_asked = QStringList{title, filter, proposedName};
            return answer(parent, title, filter, proposedName);
        };
        // The form is built from the altered parts, so its save dialog goes through the recording
        // wrapper.
        m_form = std::make_unique<TForm2>(Services(parts));
    }

    void cleanup()
    {
        m_form.reset();
        m_fake.reset();
    }

    void titleBeforeTheFirstLoad()
    {
        // Before any load the title is the default gallery title followed by the loading text.
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | Идёт загрузка..."));
    }

    void loadShowsTheFirstPicture()
    {
        serveThreePhotos();
        open();
        // The list is the first thing fetched.
        QCOMPARE(m_fake->fetched().first(), kRoot + kListPath);
        QCOMPARE(picture("Image1")->image().size(), QSize(40, 30));
        QVERIFY(!label("Label1")->isVisible());
        QCOMPARE(label("Label2")->text(), QStringLiteral("1 из 3"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | 1 из 3"));
        QCOMPARE(m_form->title(), QStringLiteral("Бэкстейджи"));
        // When not hovered, the back button shows Image2's picture and the forward button
        // Image4's.
        QCOMPARE(picture("Image6")->image(), picture("Image2")->image());
        QCOMPARE(picture("Image7")->image(), picture("Image4")->image());
        // Image2 holds back1 (dark red) and Image5 holds next2 (blue), so the four stored pictures
        // keep the order they were loaded in.
        QCOMPARE(picture("Image2")->image().pixelColor(0, 0), QColor(Qt::darkRed));
        QCOMPARE(picture("Image5")->image().pixelColor(0, 0), QColor(Qt::blue));
        // The list, the navigation pictures and the photo are all deleted.
        QCOMPARE(programFiles(), QStringList{});
    }

    // Next on the last picture shows the first; previous on the first the last.
    void navigationWrapsAround()
    {
        serveThreePhotos();
        open();
        // Previous from picture 1 wraps to picture 3 (60x70).
        previous();
        QCOMPARE(label("Label2")->text(), QStringLiteral("3 из 3"));
        QCOMPARE(picture("Image1")->image().size(), QSize(60, 70));
        next();
        QCOMPARE(label("Label2")->text(), QStringLiteral("1 из 3"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | 1 из 3"));
        // p1 was fetched on the load and again on the wrap; p2 never, since navigation went round
        // the list the other way.
        QCOMPARE(m_fake->fetchCount(photoPath(QStringLiteral("p1.jpg"))), 2);
        QCOMPARE(m_fake->fetchCount(photoPath(QStringLiteral("p2.jpg"))), 0);
    }

    // With one picture, next and previous both download it again.
    void onePictureReloadsItself()
    {
        serveGallery({photo(QStringLiteral("p2.jpg"))});
        open();
        next();
        // With one photo, next and previous each download it again, so the count rises by one per
        // click.
        QCOMPARE(m_fake->fetchCount(photoPath(QStringLiteral("p2.jpg"))), 2);
        previous();
        QCOMPARE(m_fake->fetchCount(photoPath(QStringLiteral("p2.jpg"))), 3);
        QCOMPARE(label("Label2")->text(), QStringLiteral("1 из 1"));
        QVERIFY(!label("Label1")->isVisible());
    }

    // A photo is decoded as JPEG whatever its address says.
    void aJpegUnderAnotherNameLoads()
    {
        // A one-line list with no trailing line end, under a .png name.
        m_fake->serve(kListPath, photo(QStringLiteral("a.png")).toLatin1());
        m_fake->serve(photoPath(QStringLiteral("a.png")), encode(QSize(30, 30), Qt::yellow, "JPEG"));
        open();
        QCOMPARE(label("Label2")->text(), QStringLiteral("1 из 1"));
        // The JPEG loads whatever its name says, at its own 30x30 size.
        QCOMPARE(picture("Image1")->image().size(), QSize(30, 30));
    }

    void pictureFailures_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("breakage");
        QTest::addColumn<int>("leftBehind");
        const QString p2 = photo(QStringLiteral("p2.jpg"));
        QTest::newRow("no download") << p2 << int(Breakage::NoDownload) << 0;
        QTest::newRow("unreadable") << p2 << int(Breakage::Unreadable) << 0;
        QTest::newRow("not a picture") << p2 << int(Breakage::Undecodable) << 1;
        // Breakage -1 leaves p2 alone; the second line names b.jpg instead, which holds PNG data
        // and so fails as a JPEG.
        QTest::newRow("a PNG under a .jpg name") << photo(QStringLiteral("b.jpg")) << -1 << 1;
        // An empty second line fails like a broken photo and leaves no file behind.
        QTest::newRow("empty line") << QString() << -1 << 0;
    }
    // 107/0 whatever the stage; counter and caption keep their values until
    // a picture loads, and the next one still does. A picture that did not
    // decode leaves its local file behind.
    void pictureFailures()
    {
        QFETCH(QString, second);
        QFETCH(int, breakage);
        QFETCH(int, leftBehind);
        serveGallery({photo(QStringLiteral("p1.jpg")), second, photo(QStringLiteral("p3.jpg"))});
        // b.jpg is served in every row but is named in the list only by its own row.
        m_fake->serve(photoPath(QStringLiteral("b.jpg")), encode(QSize(30, 30), Qt::yellow, "PNG"));
        // Rows with breakage -1 break nothing through breakPath.
        if (breakage >= 0)
            breakPath(photoPath(QStringLiteral("p2.jpg")), Breakage(breakage));
        open();
        QCOMPARE(label("Label2")->text(), QStringLiteral("1 из 3"));

        // Moving to the broken second photo shows the error, while the counter and title stay at
        // picture 1.
        next();
        QVERIFY(label("Label1")->isVisible());
        QCOMPARE(label("Label1")->text(), kError107);
        QCOMPARE(label("Label2")->text(), QStringLiteral("1 из 3"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | 1 из 3"));
        const QStringList files = programFiles();
        QCOMPARE(files.size(), leftBehind);
        // A left-behind file keeps the name the window gave its download, starting with
        // "backstage-".
        if (leftBehind)
            QVERIFY(files.first().startsWith(QStringLiteral("backstage-")));

        // The next click skips past the failed entry to picture 3 and hides the error.
        next();
        QVERIFY(!label("Label1")->isVisible());
        QCOMPARE(label("Label2")->text(), QStringLiteral("3 из 3"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | 3 из 3"));
    }

    void loadFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("breakage");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("listKept");
        // List failures report 105/0 or 105/1; the four navigation pictures report 106/1 to 106/4
        // in the order back1, back2, next1, next2.
        QTest::newRow("list: no download") << kListPath << int(Breakage::NoDownload)
                                           << QStringLiteral("Ошибка подключения. 105/0.") << false;
        QTest::newRow("list: unreadable") << kListPath << int(Breakage::Unreadable)
                                          << QStringLiteral("Ошибка подключения. 105/1.") << false;
        QTest::newRow("back1: no download") << QStringLiteral("navigation/back1.png") << int(Breakage::NoDownload)
                                            << QStringLiteral("Ошибка подключения. 106/1.") << true;
        QTest::newRow("back2: unreadable") << QStringLiteral("navigation/back2.png") << int(Breakage::Unreadable)
                                           << QStringLiteral("Ошибка подключения. 106/2.") << true;
        QTest::newRow("next1: not a picture") << QStringLiteral("navigation/next1.png") << int(Breakage::Undecodable)
                                              << QStringLiteral("Ошибка подключения. 106/3.") << true;
        QTest::newRow("next2: a JPEG, not a PNG") << QStringLiteral("navigation/next2.png") << int(Breakage::JpegNotPng)
                                                  << QStringLiteral("Ошибка подключения. 106/4.") << true;
    }
    // The failing stage's text; no photo is loaded and the buttons stay
    // empty. A list that did load is kept: showing the window again fetches
    // nothing until a reset.
    void loadFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, breakage);
        QFETCH(QString, error);
        QFETCH(bool, listKept);
        serveGallery({photo(QStringLiteral("p1.jpg")), photo(QStringLiteral("p2.jpg"))});
        breakPath(path, Breakage(breakage));
        open();
        QCOMPARE(label("Label1")->text(), error);
        QVERIFY(label("Label1")->isVisible());
        // The title keeps the loading text, because no counter ever got set.
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | Идёт загрузка..."));
        QVERIFY(picture("Image6")->image().isNull());
        QVERIFY(picture("Image7")->image().isNull());
        // No photo is fetched after a failed load stage.
        QCOMPARE(m_fake->fetchCount(photoPath(QStringLiteral("p1.jpg"))), 0);
        // The counter shows "..." in place of the total until a list is known.
        QCOMPARE(label("Label2")->text(), QStringLiteral("1 из ..."));

        // Showing the window again reruns the steps: a list that failed is fetched again, while
        // one that loaded is reused.
        m_form->hide();
        m_form->show();
        runSteps();
        QCOMPARE(m_fake->fetchCount(kListPath), listKept ? 1 : 2);
    }

    void cancelledDownloadShowsNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("whileBrowsing");
        // The list and a navigation picture are cancelled during the load; the photo p2 is
        // cancelled only after moving to it.
        QTest::newRow("list") << kListPath << false;
        QTest::newRow("navigation picture") << QStringLiteral("navigation/next1.png") << false;
        QTest::newRow("photo") << photoPath(QStringLiteral("p2.jpg")) << true;
    }
    // The player closed the window during the download: no error text.
    void cancelledDownloadShowsNothing()
    {
        QFETCH(QString, path);
        QFETCH(bool, whileBrowsing);
        serveThreePhotos();
        m_fake->cancelDownload(path);
        open();
        if (whileBrowsing) {
            next();
            // After a cancelled photo, picture 1 and its counter stay, with no status text.
            QVERIFY(label("Label1")->isHidden());
            QCOMPARE(label("Label2")->text(), QStringLiteral("1 из 3"));
            QCOMPARE(picture("Image1")->image().size(), QSize(40, 30));
        } else {
            // A load cancelled before the counter is known leaves the loading text in the label
            // and in the title.
            QCOMPARE(label("Label1")->text(), kLoading);
            QCOMPARE(m_form->windowTitle(), QStringLiteral("Бэкстейджи | Идёт загрузка..."));
        }
        // The cancelled path is the last one fetched, so nothing was fetched after the cancel.
        QCOMPARE(m_fake->fetched().last(), kRoot + path);
    }

    void openGalleryResets_data()
    {
        QTest::addColumn<int>("resetWhen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hiddenBefore");
        QTest::addColumn<bool>("reset");
        const int always = int(TForm2::ResetWhen::Always);
        const int titleDiffers = int(TForm2::ResetWhen::TitleDiffers);
        // TitleDiffers resets only for a new title, whether the window was showing or hidden;
        // Always resets every time.
        QTest::newRow("title differs: same title, showing") << titleDiffers << QStringLiteral("Бэкстейджи") << false << false;
        QTest::newRow("title differs: same title, hidden") << titleDiffers << QStringLiteral("Бэкстейджи") << true << false;
        QTest::newRow("title differs: other title") << titleDiffers << QStringLiteral("Фоточки") << false << true;
        QTest::newRow("always: same title, showing") << always << QStringLiteral("Бэкстейджи") << false << true;
        QTest::newRow("always: same title, hidden") << always << QStringLiteral("Бэкстейджи") << true << true;
    }
    // A gallery opened again keeps its list, picture and counter unless
    // reset; a reset loads it from scratch, with the window showing or not.
    void openGalleryResets()
    {
        QFETCH(int, resetWhen);
        QFETCH(QString, title);
        QFETCH(bool, hiddenBefore);
        QFETCH(bool, reset);
        serveThreePhotos();
        open();
        // Moving to picture 2 makes state that was kept distinguishable from a fresh load.
        next();
        if (hiddenBefore)
            m_form->hide();

        // This call is made without runSteps, so the checks that follow see the state before any
        // fetch.
        m_form->openGallery(title, kRoot + kListPath, TForm2::ResetWhen(resetWhen));
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_form->title(), title);
        // A reset at once clears Image1 and puts "..." back in the counter; without one, picture 2
        // and its counter stay.
        QCOMPARE(label("Label2")->text(), reset ? QStringLiteral("1 из ...") : QStringLiteral("2 из 3"));
        QCOMPARE(picture("Image1")->image().isNull(), reset);
        runSteps();
        QCOMPARE(m_fake->fetchCount(kListPath), reset ? 2 : 1);
        // p2 is fetched once in every row: a reset reloads from p1, and a kept gallery fetches no
        // photo.
        QCOMPARE(m_fake->fetchCount(photoPath(QStringLiteral("p2.jpg"))), 1);
        const QString counter = reset ? QStringLiteral("1 из 3") : QStringLiteral("2 из 3");
        QCOMPARE(label("Label2")->text(), counter);
        QCOMPARE(m_form->windowTitle(), title + QStringLiteral(" | ") + counter);
    }

    // An error shown before goes with the reset: the loading text is back.
    void resetShowsTheLoadingTextAgain()
    {
        serveThreePhotos();
        // The first load fails at the list stage.
        m_fake->failDownload(kListPath);
        open();
        QCOMPARE(label("Label1")->text(), QStringLiteral("Ошибка подключения. 105/0."));

        serveThreePhotos();
        // The reset replaces the earlier error with the loading text and enables Timer1 again.
        m_form->openGallery(QStringLiteral("Бэкстейджи"), kRoot + kListPath, TForm2::ResetWhen::Always);
        QCOMPARE(label("Label1")->text(), kLoading);
        QVERIFY(label("Label1")->isVisible());
        QVERIFY(timer("Timer1")->isEnabled());
        runSteps();
        QCOMPARE(label("Label2")->text(), QStringLiteral("1 из 3"));
        QVERIFY(!label("Label1")->isVisible());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("counter");
        // Space and Right move forward; Backspace and Left move back, wrapping from 1 to 3; Return
        // and letters do nothing.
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
        serveThreePhotos();
        open();
        // The key goes to the form itself, and runSteps runs any picture step the key started.
        QTest::keyClick(m_form.get(), Qt::Key(key));
        runSteps();
        QCOMPARE(label("Label2")->text(), counter);
    }

    void buttonsHighlightOnHover()
    {
        serveGallery({photo(QStringLiteral("p1.jpg"))});
        open();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QEvent leave(QEvent::Leave);
        // Hovering Label3 swaps Image6 to Image3's picture and leaving restores Image2's; Label4
        // does the same with Image7 between Image5 and Image4.
        QApplication::sendEvent(label("Label3"), &enter);
        QCOMPARE(picture("Image6")->image(), picture("Image3")->image());
        QApplication::sendEvent(label("Label3"), &leave);
        QCOMPARE(picture("Image6")->image(), picture("Image2")->image());
        QApplication::sendEvent(label("Label4"), &enter);
        QCOMPARE(picture("Image7")->image(), picture("Image5")->image());
        QApplication::sendEvent(label("Label4"), &leave);
        QCOMPARE(picture("Image7")->image(), picture("Image4")->image());
        QVERIFY(label("Label3")->isClickable() && label("Label4")->isClickable());
    }

    void fitSwitches()
    {
        // The default fit is Proportional; N1 switches to Original and N2 switches back. No
        // gallery is loaded for this.
        QCOMPARE(picture("Image1")->fit(), Picture::Fit::Proportional);
        action("N1")->trigger();
        QCOMPARE(picture("Image1")->fit(), Picture::Fit::Original);
        action("N2")->trigger();
        QCOMPARE(picture("Image1")->fit(), Picture::Fit::Proportional);
    }

    void copyLinkPutsTheAddressOnTheClipboard()
    {
        serveThreePhotos();
        open();
        next();
        // N4 copies the address of the photo on show, here p2.
        action("N4")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), photo(QStringLiteral("p2.jpg")));
        Label *notice = label("Label7");
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Скопировано в буфер."));
        // The copy notice sits at (16,16) and hides on the first tick of the 2000 ms Timer3.
        QCOMPARE(notice->pos(), QPoint(16, 16));
        QVERIFY(timer("Timer3")->isEnabled());
        QCOMPARE(timer("Timer3")->interval(), 2000);
        timer("Timer3")->tick();
        QVERIFY(!notice->isVisible());
    }

    void save_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saved");
        // Rows: a file in an existing folder, a cancelled dialog (empty answer) and a file in a
        // folder that does not exist, which cannot be written.
        QTest::newRow("saved") << QStringLiteral("saved.jpg") << true;
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("folder missing") << QStringLiteral("missing/saved.jpg") << false;
    }
    // Asks the window's own dialog with the part after the last "/" and
    // writes JPEG data; only a written file is reported, with the address
    // going to the clipboard.
    void save()
    {
        QFETCH(QString, answer);
        QFETCH(bool, saved);
        m_fake->serve(kListPath, photo(QStringLiteral("photo7.jpg")).toLatin1());
        m_fake->serve(photoPath(QStringLiteral("photo7.jpg")), encode(QSize(64, 48), Qt::cyan, "JPEG"));
        open();
        QTemporaryDir saveFolder;
        // An empty answer stays empty, so the chooser returns nothing, as a cancelled dialog
        // would.
        const QString target = answer.isEmpty() ? QString() : saveFolder.filePath(answer);
        m_fake->setSaveAnswer(target);
        // Seeding "old" shows that a failed or cancelled save leaves the clipboard untouched.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));

        action("N5")->trigger();

        // The dialog is asked with the form as its parent.
        QCOMPARE(m_askedParent, static_cast<QObject *>(m_form.get()));
        // The proposed name is the part of the address after its last "/".
        QCOMPARE(m_asked, (QStringList{QStringLiteral("Сохранить картинку"), QStringLiteral("JPEG Image File (*.jpg)"),
                                       QStringLiteral("photo7.jpg")}));
        if (!saved) {
            QVERIFY(target.isEmpty() || !QFile::exists(target));
            QVERIFY(label("Label7")->isHidden());
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("old"));
            return;
        }
        // The written file is checked through QImageReader, which must see JPEG data of the
        // photo's 64x48 size.
        QImageReader reader(target);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(64, 48));
        QCOMPARE(label("Label7")->text(), QStringLiteral("Сохранено в файл."));
        QVERIFY(label("Label7")->isVisible());
        // On a written file the photo's address also goes to the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), photo(QStringLiteral("photo7.jpg")));
    }

    // The navigation group sits at half the outer width less 108 less 15.
    void layout()
    {
        m_form->show();
        auto *panel1 = child<QWidget>("Panel1");
        auto *panel3 = child<QWidget>("Panel3");
        // The outer width is the form's width plus 8, here 928.
        QCOMPARE(m_form->width() + 8, 928);
        // Example: 928 / 2 − 108 − 15 = 341. After resize(1280, 700) the outer width is 1288, so
        // 644 − 123 = 521.
        QCOMPARE(panel3->x(), 341);
        QCOMPARE(panel3->width(), 217);
        // Panel1 is a 41 px strip along the bottom, and Image1 fills everything above it.
        QCOMPARE(panel1->geometry(), QRect(0, m_form->height() - 41, m_form->width(), 41));
        QCOMPARE(picture("Image1")->geometry(), QRect(0, 0, m_form->width(), m_form->height() - 41));
        m_form->resize(1280, 700);
        QCOMPARE(panel3->x(), 521);
        // 700 − 41 = 659: the bottom strip follows the new height.
        QCOMPARE(panel1->y(), 659);
    }
};

QTEST_MAIN(TForm2Test)
#include "tst_tform2.moc"
