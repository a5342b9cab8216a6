// The program draws with its own colours whatever the desktop's theme: each
// window in each of its states looks the same, pixel for pixel, under the
// default palette and under a dark one.
#include "app/application.h"
#include "app/tform1.h"
#include "core/timerstep.h"
#include "tests/support/fakeservices.h"
#include "tests/support/windowtest.h"
#include "widgets/controls.h"
#include "windows/tform10.h"
#include "windows/tform2.h"

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QTest>

using namespace voreravu;
using namespace voreravu::test;

namespace {

// Builds a dark palette: the two-colour constructor derives every role from the button and window
// colours, and the calls below then reset the text, base, highlight and tooltip roles, so any
// widget still painting from the application palette changes its pixels.
QPalette darkPalette()
{
    QPalette p(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Highlight, QColor(0xAA, 0x22, 0x88));
    p.setColor(QPalette::ToolTipBase, QColor(0x10, 0x10, 0x10));
    return p;
}

// Returns a solid image of the given size, encoded in memory in the named format such as "JPEG" or
// "PNG", ready to be served as a file's bytes.
QByteArray picture(const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x40, 0x90, 0x60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Serves every file the visited states read: a two-game results list and the first game's texts in
// CP1251, a backstage list naming one photo by its full fake-service address, the photo itself and
// four navigation pictures.
void serveEverything(FakeServices &content)
{
    content.serve(QStringLiteral("results/list.txt"),
                  cp1251("Игра №1|11 февраля 2018|short1.txt|entire1.txt\r\nИгра №2|18 февраля 2018|s2|e2\r\n"));
    content.serve(QStringLiteral("results/entire1.txt"), cp1251("Результаты игры №1\r\nПобедители: все"));
    content.serve(QStringLiteral("results/short1.txt"),
                  cp1251("Игра №1\r\n\r\n11 февраля 2018\r\n\r\nhttp://a/\r\n\r\nhttp://b/\r\n\r\nисходная строка\r\n\r\n"
                         "АБВ=ГДЕЖЗ" "ИЙКЛМНОПР" "СТУФХЦЧШЩ" "ЪЫЬЭЮЯ===" "АБВГДЕЖЗИ" "ЙКЛМНОПРС" "ТУФХЦЧШЩЪ"));
    const QString photo = QString::fromLatin1(FakeServices::kContentRoot) + QStringLiteral("photo1.jpg");
    content.serve(QStringLiteral("backstages.txt"), cp1251(photo));
    content.serve(QStringLiteral("photo1.jpg"), picture(QSize(300, 200), "JPEG"));
    for (const char *name : {"back1", "back2", "next1", "next2"})
        content.serve(QStringLiteral("navigation/%1.png").arg(QLatin1String(name)), picture(QSize(48, 33), "PNG"));
}

// Every state a window shows, each as one picture.
QList<QImage> renderStates()
{
    FakeServices content;
    serveEverything(content);
    Registry registry(content.parts());
    TForm1 &window = registry.form1();
    window.show();
    // Each click is followed by settle() before its grab, so both runs take every shot at the same
    // point of the window's timer steps.
    StepClock clock({&window});
    QList<QImage> shots;
    shots << window.grab().toImage();

    click(child<Label>(&window, QStringLiteral("menuCaption1")));
    clock.settle();
    child<QLineEdit>(&window, QStringLiteral("checkerEntry"))->setText(QStringLiteral("abc"));
    shots << window.grab().toImage();
    click(child<Label>(&window, QStringLiteral("menuLink")));
    clock.settle();

    click(child<Label>(&window, QStringLiteral("menuCaption2")));
    clock.settle();
    shots << window.grab().toImage();
    click(child<Label>(&window, QStringLiteral("menuLink")));
    clock.settle();

    click(child<Label>(&window, QStringLiteral("menuCaption4")));
    // Advancing 23 × 40 + 2 × 100 = 1120 ms grabs this section midway; settle() then lets it
    // finish for the next shot.
    clock.advance(23 * 40 + 2 * 100); // "Идёт подключение..."
    shots << window.grab().toImage();
    clock.settle();
    shots << window.grab().toImage();

    // The results window of the first game, and the gallery.
    click(child<QWidget>(&window, QStringLiteral("resultSlot1"))->findChildren<Label *>().first());
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<TForm10 *>(top)) {
            StepClock(QList<QObject *>{top}).settle();
            shots << top->grab().toImage();
        }
    }
    click(child<Label>(&window, QStringLiteral("menuLink")));
    clock.settle();
    click(child<Label>(&window, QStringLiteral("menuCaption3")));
    clock.settle();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *gallery = qobject_cast<TForm2 *>(top)) {
            StepClock(QList<QObject *>{top}).settle();
            shots << gallery->grab().toImage();
            // The second gallery shot follows a failed list download: backstages.txt is set to
            // fail, and the gallery is reopened on a list address the fake service does not serve.
            content.failDownload(QStringLiteral("backstages.txt"));
            gallery->openGallery(QStringLiteral("Фоточки"), QStringLiteral("http://content.test/none.txt"),
                                 TForm2::ResetWhen::Always);
            StepClock(QList<QObject *>{top}).settle();
            shots << gallery->grab().toImage();
        }
    }
    // Eight shots in all: the start, the first and second sections, the fourth midway and settled,
    // the results window, and the gallery twice.
    return shots;
}

} // namespace

class PaletteTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowsLookTheSameUnderADarkDesktopTheme()
    {
        QApplication::setCursorFlashTime(0); // a text cursor that does not blink
        // Each call builds a new registry over freshly served files, so the second run repeats the
        // first under the dark palette.
        const QList<QImage> light = renderStates();
        QApplication::setPalette(darkPalette());
        const QList<QImage> dark = renderStates();
        QCOMPARE(dark.size(), light.size());
        // Checking the count as well as the pictures catches a state that neither run grabbed.
        QCOMPARE(light.size(), 8);
        for (qsizetype i = 0; i < light.size(); ++i) {
            // The pictures must match pixel for pixel; the first pair that differs is saved as
            // PNGs in the working folder before the test fails.
            if (light[i] != dark[i]) {
                light[i].save(QStringLiteral("palette-%1-light.png").arg(i));
                dark[i].save(QStringLiteral("palette-%1-dark.png").arg(i));
                QFAIL(qPrintable(QStringLiteral("state %1 differs (pictures saved beside the test)").arg(i)));
            }
        }
    }
};

QTEST_MAIN(PaletteTest)
#include "tst_palette.moc"
