/*
 * Builds the borderless prize window and runs it through three one-shot steps. loadGlyphs starts
 * Timer1 once per run; it fetches twelve medium and twelve large digit pictures into hidden store
 * pictures. showAmounts keeps the two amount texts in hidden labels and starts Timer2, which reads
 * the stores' widths and images and copies glyphs into the winnings and total rows; with million
 * it also starts Timer3, which fetches a new background. A background, whether handed in or
 * fetched, also sets the window's mask, failed steps leave through the failure signal, and a click
 * on the full-window Label3 closes the window.
 */
#include "trial/tform8.h"

#include "core/timerstep.h"
#include "trial/prizelayout.h"
#include "widgets/controls.h"
#include "widgets/pictures.h"
#include "widgets/stepfeedback.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QPixmap>
#include <QRegion>

namespace voreravu {

namespace {

constexpr QSize kClientSize{568, 357};

// Names the design gives a run of pictures: Image<first>, Image<first + 1>...
template <size_t N>
void makePictures(std::array<Picture *, N> &pictures, int first, QWidget *parent)
{
    // makePictures(m_medium, 2, ...) names the twelve medium stores Image2 to Image13, and the
    // later calls continue the run from 14, 26 and 38.
    for (size_t i = 0; i < N; ++i) {
        pictures[i] = new Picture(parent);
        pictures[i]->setObjectName(QStringLiteral("Image%1").arg(first + int(i)));
        pictures[i]->hide();
    }
}

PrizeGlyphWidths widthsOf(const std::array<Picture *, kPrizeGlyphCount> &stores)
{
    PrizeGlyphWidths widths{};
    for (size_t i = 0; i < stores.size(); ++i)
        widths[i] = stores[i]->image().width();
    return widths;
}

} // namespace

TForm8::TForm8(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QString(), kClientSize, true});

    Image1 = named(new Picture(this), "Image1");
    Image1->setFit(Picture::Fit::Stretch);
    Image1->setGeometry(rect());

    // The medium and large pictures only hold glyphs, and the winnings and total pictures only
    // show once Timer2 places them, so all four runs start hidden.
    makePictures(m_medium, 2, this);
    makePictures(m_large, 14, this);
    makePictures(m_winnings, 26, this);
    makePictures(m_total, 38, this);

    Label4 = named(new Label(this), "Label4");
    Label4->hide();
    Label5 = named(new Label(this), "Label5");
    Label5->hide();

    // Over everything else, so that a click anywhere lands on it.
    Label3 = named(new Label(this), "Label3");
    // Label3 covers the full client rect and is raised above every sibling created before it, so
    // any click reaches Label3Click.
    Label3->setGeometry(rect());
    Label3->setClickable(true);
    Label3->raise();
    connect(Label3, &Label::clicked, this, &TForm8::Label3Click);

    Timer1 = named(new TimerStep(155, true, [this](int) { Timer1Timer(); }, this), "Timer1");
    Timer2 = named(new TimerStep(155, true, [this](int) { Timer2Timer(); }, this), "Timer2");
    Timer3 = named(new TimerStep(112, true, [this](int) { Timer3Timer(); }, this), "Timer3");
}

void TForm8::loadGlyphs()
{
    // The flag is set before the step starts, so a second call never queues another load, even
    // while the first is still running.
    if (m_glyphLoadingStarted)
        return;
    m_glyphLoadingStarted = true;
    Timer1->start();
}

void TForm8::setBackground(const QPixmap &picture)
{
    // Goes through QImage so that this picture and the million picture from Timer3 take the same
    // path to the mask.
    applyBackground(picture.toImage());
}

void TForm8::applyBackground(const QImage &picture)
{
    Image1->setImage(picture);
    // A null picture removes the mask, and the whole rectangular window shows again.
    if (picture.isNull()) {
        clearMask();
        return;
    }
    // Pure black is the window's transparent colour: the window keeps only
    // the background's other pixels, as the picture lies stretched over it.
    const QImage covering = picture.size() == size()
        ? picture
        : picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // RGB32 forces every pixel to full alpha, so a pixel matches black by its colour alone,
    // whatever its alpha was.
    const QImage opaque = covering.convertToFormat(QImage::Format_RGB32);
    const QImage mask = opaque.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor);
    setMask(QRegion(QBitmap::fromImage(mask)));
}

void TForm8::showAmounts(const QString &winnings, const QString &total, bool million)
{
    // The texts wait in hidden labels, and Timer2 reads them back when it runs.
    Label4->setText(winnings);
    Label5->setText(total);
    if (million)
        Timer3->start();
    Timer2->start();
}

void TForm8::Timer1Timer()
{
    // Glyph failures pass false, so the trial window shows only its message label; Timer3's
    // failure passes true and shows the panel too.
    const auto show = [this](const QString &text) { Q_EMIT failure(text, false); };
    // Medium glyphs first, then large; each through the same local file.
    std::vector<PictureRow> rows;
    const auto addSet = [&](const QString &folder, std::array<Picture *, kGlyphs> &stores, const QString &error) {
        for (int g = 1; g <= kGlyphs; ++g) {
            Picture *store = stores[g - 1];
            // Glyph g, counted from 1 to 12, goes to stores[g - 1], from the folder's
            // PrizeGlyphFileName(g) with ".png" appended.
            rows.push_back({m_services.contentAddress(folder + PrizeGlyphFileName(g) + QStringLiteral(".png")),
                            m_services.programFilePath(QStringLiteral("fon.png")), error,
                            [store](const QImage &image) { store->setImage(image); }});
        }
    };
    addSet(QStringLiteral("trial/digits_m/"), m_medium, QStringLiteral("Ошибка подключения. 999/0."));
    addSet(QStringLiteral("trial/digits_xl/"), m_large, QStringLiteral("Ошибка подключения. 998/0."));
    const PictureTableResult table = loadPictureTable(m_services, rows, PictureFormat::Png);
    if (!table.ok())
        showStepFailure(table.failure, table.errorText, show);
}

void TForm8::Timer2Timer()
{
    // Both rows are hidden first, because a layout may use fewer than twelve places, and places
    // left over from a longer amount would otherwise still show.
    for (Picture *place : m_winnings)
        place->hide();
    for (Picture *place : m_total)
        place->hide();

    const PrizeGlyphWidths medium = widthsOf(m_medium);
    const PrizeGlyphWidths large = widthsOf(m_large);
    const auto fill = [this](const PrizeRow &row, std::array<Picture *, kPlaces> &places) {
        // Each row picks its glyph set itself; only the total row is given the large widths to lay
        // out with.
        const std::array<Picture *, kGlyphs> &stores = row.set == PrizeGlyphSet::Large ? m_large : m_medium;
        for (int p = 0; p < int(row.places.size()); ++p) {
            const PrizePlace &at = row.places[p];
            // at.glyph counts from 1, so glyph 1 is read from stores[0].
            const QImage &glyph = stores[at.glyph - 1]->image();
            places[p]->setImage(glyph);
            // Each place takes its glyph's own size at the position the layout computed, so glyphs
            // of different widths sit side by side.
            places[p]->setGeometry(at.left, at.top, glyph.width(), glyph.height());
            places[p]->show();
        }
    };
    fill(LayoutWinningsRow(PrizeRowText(Label4->text()), medium, width()), m_winnings);
    fill(LayoutTotalRow(PrizeRowText(Label5->text()), medium, large, width()), m_total);
    // Keeps the click area above the newly shown places.
    Label3->raise();
}

void TForm8::Timer3Timer()
{
    const StepResult<QImage> picture =
        fetchPictureStep(m_services, m_services.contentAddress(QStringLiteral("trial/win_million.png")),
                         m_services.programFilePath(QStringLiteral("million.png")), PictureFormat::Png);
    if (!picture) {
        // On failure the background and the mask stay as they were.
        showStepFailure(picture.failure, QStringLiteral("Ошибка подключения. 899/0."),
                        [this](const QString &text) { Q_EMIT failure(text, true); });
        return;
    }
    applyBackground(*picture);
}

void TForm8::Label3Click()
{
    close();
}

void TForm8::closeEvent(QCloseEvent *event)
{
    FormWindow::closeEvent(event);
    // Emitted after FormWindow's own handling, whatever closed the window.
    Q_EMIT closed();
}

} // namespace voreravu
