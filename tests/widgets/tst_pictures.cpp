/*
 * Checks fetchPictureStep against a fake service set. Each data row chooses how the content "p" is
 * served: with the row's bytes, as a failed download or as a cancelled one. The step then runs
 * with the row's requested PictureFormat. The test compares the result's failure code and its
 * truth value with the row, checks the size and colour of any decoded picture, and checks whether
 * the local target file is still on disk.
 */
#include "tests/support/fakeservices.h"
#include "widgets/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

using namespace voreravu;
using test::FakeServices;

namespace {

// Writes the image into an in-memory byte array in the named Qt image format, giving the exact
// bytes the fake service hands out for a row.
QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 3x2 solid red image: the small fixed size lets a decoded picture's size be compared exactly,
// and one sampled pixel shows the colour came through.
QImage redPicture()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// How a row has the fake treat content "p": serve the row's body, make its download fail, or make
// its download report a cancel.
enum class Serve { Body, FailDownload, Cancel };

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A picture step decodes only PNG or JPEG (or just the one format asked
    // for), deletes the file of a step that succeeded and keeps the file of
    // one that failed to decode. A failed or cancelled download never gets
    // to decoding.
    void pictureStepDecodesOnlyPngOrJpeg_data()
    {
        // The enum values travel as plain int columns and are cast back in the test function.
        QTest::addColumn<int>("serve");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("failure");
        const QByteArray png = encode(redPicture(), "PNG");
        const QByteArray jpeg = encode(redPicture(), "JPEG");
        const QByteArray bmp = encode(redPicture(), "BMP");
        // any, none and read are shorthands so that each row below fits on one line.
        const int any = int(PictureFormat::PngOrJpeg);
        const int none = int(StepFailure::None);
        const int read = int(StepFailure::Read);
        QTest::newRow("png") << int(Serve::Body) << png << any << none;
        QTest::newRow("jpeg") << int(Serve::Body) << jpeg << any << none;
        QTest::newRow("png asked as png") << int(Serve::Body) << png << int(PictureFormat::Png) << none;
        QTest::newRow("jpeg asked as jpeg") << int(Serve::Body) << jpeg << int(PictureFormat::Jpeg) << none;
        // BMP is a valid picture but not one of the two accepted formats, so it must come back as
        // a Read failure.
        QTest::newRow("bmp") << int(Serve::Body) << bmp << any << read;
        QTest::newRow("png asked as jpeg") << int(Serve::Body) << png << int(PictureFormat::Jpeg) << read;
        QTest::newRow("jpeg asked as png") << int(Serve::Body) << jpeg << int(PictureFormat::Png) << read;
        // The first half of a PNG keeps its signature but loses the rest of its data, so decoding
        // must still fail.
        QTest::newRow("cut-off png") << int(Serve::Body) << png.left(png.size() / 2) << any << read;
        QTest::newRow("text") << int(Serve::Body) << QByteArray("<html>not found</html>") << any << read;
        // A zero-byte body also ends as a Read failure, not as a download failure.
        QTest::newRow("empty file") << int(Serve::Body) << QByteArray() << any << read;
        // In the failed and cancelled rows the body is never served, because the switch below
        // calls only the breaking method.
        QTest::newRow("download failed") << int(Serve::FailDownload) << png << any << int(StepFailure::Download);
        QTest::newRow("download cancelled") << int(Serve::Cancel) << png << any << int(StepFailure::Cancelled);
    }
    void pictureStepDecodesOnlyPngOrJpeg()
    {
        QFETCH(int, serve);
        QFETCH(QByteArray, body);
        QFETCH(int, format);
        QFETCH(int, failure);
        FakeServices fake;
        switch (Serve(serve)) {
        case Serve::Body:
            fake.serve(QStringLiteral("p"), body);
            break;
        case Serve::FailDownload:
            fake.failDownload(QStringLiteral("p"));
            break;
        case Serve::Cancel:
            fake.cancelDownload(QStringLiteral("p"));
            break;
        }
        const Services services = fake.services();
        // The step writes the download to this file in the fake's program folder, and the last
        // check tests whether it still exists.
        const QString target = fake.programFolder() + QStringLiteral("/p.img");

        const StepResult<QImage> picture =
            fetchPictureStep(services, services.contentAddress(QStringLiteral("p")), target, PictureFormat(format));

        // The failure code must match the row exactly, and the result is true only when that code
        // is None.
        QCOMPARE(int(picture.failure), failure);
        QCOMPARE(bool(picture), failure == int(StepFailure::None));
        if (picture) {
            QCOMPARE(picture->size(), QSize(3, 2));
            const QColor pixel = picture->pixelColor(1, 1);
            // JPEG is lossy, so red is checked within ranges rather than as an exact colour.
            QVERIFY2(pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60, "the picture is red");
        }
        // Only a decoded picture's file is deleted; a failed read keeps it.
        QCOMPARE(QFile::exists(target), failure == int(StepFailure::Read));
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
