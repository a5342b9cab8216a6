/*
 * Shows the photos of one gallery, one at a time, in a resizable window with previous and next
 * buttons, a counter and a context menu. openGallery keeps the title and list address in hidden
 * labels and may reset the list. Loading starts when the program shows the window, or when a reset
 * happens while it is visible: Timer1 downloads the list and the four navigation pictures, then
 * starts Timer2, which downloads the current photo. Clicks and arrow keys move ListBox1's index
 * and start Timer2 again. notify puts the current address on the clipboard and shows a notice that
 * Timer3 hides.
 */
#include "windows/tform2.h"

#include "core/fetchstep.h"
#include "core/timerstep.h"
#include "core/wait.h"
#include "widgets/controls.h"
#include "widgets/formwindow.h"
#include "widgets/pictures.h"
#include "widgets/stepfeedback.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace voreravu {

namespace {

// The window's outer size, frame included; clientSizeOf turns it into the client size that
// setUpWindow is given.
constexpr QSize kOuterSize{928, 549};

constexpr int kBarHeight = 41;
constexpr int kGroupWidth = 217;
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 33;

const QString kLoading = QStringLiteral("Идёт загрузка...");

// Without setAutoFillBackground a plain QWidget does not paint its Window palette colour, so the
// colour would not show.
void fill(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// The navigation pictures: server path and local file, in loading order.
struct NavigationPicture {
    const char *serverPath;
    const char *localName;
};
// The order must match the holders Image2, Image3, Image4 and Image5 in Timer1Timer: previous
// normal, previous highlighted, next normal, next highlighted.
const NavigationPicture kNavigationPictures[] = {
    {"navigation/back1.png", "back1.png"},
    {"navigation/back2.png", "back2.png"},
    {"navigation/next1.png", "next1.png"},
    {"navigation/next2.png", "next2.png"},
};

} // namespace

TForm2::TForm2(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    // A photo viewer: the player may resize or maximise it.
    setUpWindow(this, {QStringLiteral("Бэкстейджи | ") + kLoading, clientSizeOf(kOuterSize), false, true, kGray});
    setMinimumSize(480, 320);
    setFocusPolicy(Qt::StrongFocus);

    // The photo starts fitted to the window; N1 and N2 switch it between its own size and the
    // fitted view.
    Image1 = named(new Picture(this), "Image1");
    Image1->setFit(Picture::Fit::Proportional);
    Image1->setCentered(true);

    Label1 = named(new Label(kLoading, this), "Label1");
    Label1->setFont(uiFont(19));
    Label1->setTextColor(kWhite);
    Label1->setAlignment(Qt::AlignCenter);

    Panel1 = named(new QWidget(this), "Panel1");
    fill(Panel1, kSilver);
    Panel3 = named(new QWidget(Panel1), "Panel3");
    fill(Panel3, kGray);
    Panel3->resize(kGroupWidth, kBarHeight);
    // Centres the 33-pixel buttons in the 41-pixel bar: (41 - 33) / 2 = 4 pixels above and below.
    const int buttonTop = (kBarHeight - kButtonHeight) / 2;
    Image6 = named(new Picture(Panel3), "Image6");
    Image6->setGeometry(0, buttonTop, kButtonWidth, kButtonHeight);
    Label3 = named(new Label(Panel3), "Label3");
    // The label lies over the button picture with the same geometry and takes its clicks and
    // hover.
    Label3->setGeometry(Image6->geometry());
    Label3->setClickable(true);
    Label2 = named(new Label(QStringLiteral("1 из ..."), Panel3), "Label2");
    // Fills the space between the two buttons: x = 48, width = 217 - 2 * 48 = 121.
    Label2->setGeometry(kButtonWidth, 0, kGroupWidth - 2 * kButtonWidth, kBarHeight);
    Label2->setFont(uiFont(19));
    Label2->setTextColor(kCounterGray);
    Label2->setAlignment(Qt::AlignCenter);
    Image7 = named(new Picture(Panel3), "Image7");
    Image7->setGeometry(kGroupWidth - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    Label4 = named(new Label(Panel3), "Label4");
    Label4->setGeometry(Image7->geometry());
    Label4->setClickable(true);

    Image2 = named(new Picture(this), "Image2");
    Image3 = named(new Picture(this), "Image3");
    Image4 = named(new Picture(this), "Image4");
    Image5 = named(new Picture(this), "Image5");
    Image8 = named(new Picture(this), "Image8");
    // These holders only store images: the buttons copy from them on hover, and Image8 stays
    // empty.
    for (Picture *holder : {Image2, Image3, Image4, Image5, Image8})
        holder->hide();

    Panel2 = named(new QWidget(this), "Panel2");
    Panel2->hide();
    Label5 = named(new Label(Panel2), "Label5");
    Label6 = named(new Label(Panel2), "Label6");
    // Edit1 is made at the first copy (notify): a line edit lays its text
    // out, and so loads a font, as soon as it is made.

    Label7 = named(new Label(this), "Label7");
    Label7->setFont(uiFont(16, true));
    Label7->setTextColor(kCream);
    Label7->hide();

    Timer1 = named(new TimerStep(100, true, [this](int) { Timer1Timer(); }, this), "Timer1");
    Timer2 = named(new TimerStep(100, true, [this](int) { Timer2Timer(); }, this), "Timer2");
    // The notice stays for 2000 ms after the last start.
    Timer3 = named(new TimerStep(2000, true, [this](int) { Label7->hide(); }, this), "Timer3");

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    PopupMenu1->setPalette(fixedPalette());
    N1 = named(PopupMenu1->addAction(QStringLiteral("Исходный размер")), "N1");
    N2 = named(PopupMenu1->addAction(QStringLiteral("Вписать в экран")), "N2");
    PopupMenu1->addSeparator();
    N4 = named(PopupMenu1->addAction(QStringLiteral("Копировать ссылку")), "N4");
    N5 = named(PopupMenu1->addAction(QStringLiteral("Сохранить картинку")), "N5");
    connect(N1, &QAction::triggered, this, [this] { Image1->setFit(Picture::Fit::Original); });
    connect(N2, &QAction::triggered, this, [this] { Image1->setFit(Picture::Fit::Proportional); });
    connect(N4, &QAction::triggered, this, [this] { notify(QStringLiteral("Скопировано в буфер.")); });
    connect(N5, &QAction::triggered, this, &TForm2::savePicture);
    // The custom policy is what makes the widget emit customContextMenuRequested. The point it
    // sends is in Image1's coordinates, so it is mapped to screen coordinates before the popup.
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Image1->mapToGlobal(at)); });

    connect(Label3, &Label::clicked, this, &TForm2::Label3Click);
    connect(Label4, &Label::clicked, this, &TForm2::Label4Click);
    // Hover swaps the button's picture between its normal and highlighted copies.
    connect(Label3, &Label::entered, this, [this] { Image6->setImage(Image3->image()); });
    connect(Label3, &Label::left, this, [this] { Image6->setImage(Image2->image()); });
    connect(Label4, &Label::entered, this, [this] { Image7->setImage(Image5->image()); });
    connect(Label4, &Label::left, this, [this] { Image7->setImage(Image4->image()); });

    // Keeps the status text and the notice above the photo and any sibling made after them.
    Label1->raise();
    Label7->raise();
}

QString TForm2::title() const
{
    return Label5->text();
}

void TForm2::openGallery(const QString &title, const QString &listAddress, ResetWhen resetWhen)
{
    // With TitleDiffers, opening the same gallery again keeps the loaded list and the current
    // position.
    const bool resetFirst = resetWhen == ResetWhen::Always || Label5->text() != title;
    Label5->setText(title);
    Label6->setText(listAddress);
    // A hidden window does not start the load in reset; the show() below starts it through
    // showEvent. A visible window gets no new show event, so reset starts Timer1 itself.
    if (resetFirst)
        reset();
    show();
    raise();
    activateWindow();
}

void TForm2::reset()
{
    ListBox1.clear();
    ListBox1.setItemIndex(0);
    // The loading text, not an error left from the gallery shown before.
    Label1->setText(kLoading);
    Label1->show();
    Label2->setText(QStringLiteral("1 из ..."));
    // Image8 is never given an image, so this clears the photo left from the gallery shown before.
    Image1->setImage(Image8->image());
    // Showing a visible window shows nothing new, so the load starts here.
    if (isVisible())
        Timer1->start();
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on a restore from
    // minimised. They do not start a load; only a show by the program does.
    if (!event->spontaneous())
        Timer1->start();
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The photo and the status label share the area above the bottom bar.
    const int pictureHeight = height() - kBarHeight;
    Image1->setGeometry(0, 0, width(), pictureHeight);
    Label1->setGeometry(0, 0, width(), pictureHeight);
    Panel1->setGeometry(0, pictureHeight, width(), kBarHeight);
    FormResize();
}

void TForm2::FormResize()
{
    // Passes the client width plus kWindowFrame's width, along with the group's width, to
    // NavigationGroupLeft.
    Panel3->move(NavigationGroupLeft(width() + kWindowFrame.width(), Panel3->width()), 0);
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Space and Right go to the next photo; Backspace and Left go to the previous one. Any other
    // key goes to QWidget.
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Right:
        Label4Click();
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
        Label3Click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TForm2::showError(const QString &text)
{
    Label1->setText(text);
    Label1->show();
}

void TForm2::Timer1Timer()
{
    // A list loaded before stays, with its current picture, counter and
    // caption: nothing is downloaded again until a reset.
    if (ListBox1.count() > 0)
        return;
    setWindowTitle(title() + QStringLiteral(" | ") + kLoading);

    const auto show = [this](const QString &text) { showError(text); };
    // The list file is downloaded to filefromnet.txt in the program's folder and read back as
    // lines.
    const StepResult<QStringList> lines =
        fetchTextStep(m_services, Label6->text(), m_services.programFilePath(QStringLiteral("filefromnet.txt")));
    if (!lines) {
        // showStepFailure picks between these two texts by the failure kind; the list stays empty,
        // so a later show tries again.
        showStepFailure(lines.failure, {QStringLiteral("Ошибка подключения. 105/0."),
                                        QStringLiteral("Ошибка подключения. 105/1.")}, show);
        return;
    }
    // Every line is an entry, an empty one too.
    ListBox1.clear();
    for (const QString &line : *lines)
        ListBox1.append(line);

    const std::array<Picture *, 4> holders = {Image2, Image3, Image4, Image5};
    std::vector<PictureRow> rows;
    // i + 1 numbers the picture errors 106/1 to 106/4, in the order of kNavigationPictures.
    for (size_t i = 0; i < holders.size(); ++i) {
        Picture *holder = holders[i];
        rows.push_back({m_services.contentAddress(QString::fromLatin1(kNavigationPictures[i].serverPath)),
                        m_services.programFilePath(QString::fromLatin1(kNavigationPictures[i].localName)),
                        QStringLiteral("Ошибка подключения. 106/%1.").arg(i + 1),
                        [holder](const QImage &image) { holder->setImage(image); }});
    }
    const PictureTableResult table = loadPictureTable(m_services, rows, PictureFormat::Png);
    if (!table.ok()) {
        showStepFailure(table.failure, table.errorText, show);
        return;
    }
    // The buttons start from their normal pictures.
    Image6->setImage(Image2->image());
    Image7->setImage(Image4->image());
    FormResize();
    // The first photo is loaded after the list and the buttons are ready.
    ListBox1.setItemIndex(0);
    Timer2->start();
}

void TForm2::Timer2Timer()
{
    const auto show = [this](const QString &text) { showError(text); };
    const QString error = QStringLiteral("Ошибка подключения. 107/0.");
    // An empty list has no picture to load: reported like a failed one.
    if (!ListBox1.hasCurrent()) {
        showStepFailure(StepFailure::Download, error, show);
        return;
    }
    // The local name ends in ".jpg": the photo is decoded as JPEG, whatever
    // the server sent.
    const StepResult<QImage> image = fetchPictureStep(
        m_services, ListBox1.current(), m_services.programFilePath(PictureFileName(m_services.now())),
        PictureFormat::Jpeg);
    if (!image) {
        showStepFailure(image.failure, error, show);
        return;
    }
    Image1->setImage(*image);
    Label1->hide();
    // The counter and the window title are updated only after the photo has loaded; a failed load
    // leaves the old counter.
    Label2->setText(CounterText(ListBox1.itemIndex(), ListBox1.count()));
    setWindowTitle(title() + QStringLiteral(" | ") + Label2->text());
}

void TForm2::Label4Click()
{
    // Moves the index first, so Timer2 loads the new current photo; the keys use this same path.
    ListBox1.next();
    Timer2->start();
}

void TForm2::Label3Click()
{
    ListBox1.previous();
    Timer2->start();
}

void TForm2::notify(const QString &text)
{
    Label7->setText(text);
    // The label is sized to its new text before it is placed.
    Label7->adjustSize();
    Label7->move(16, 16);
    // The selected address goes to the clipboard by way of Edit1.
    if (!Edit1)
        Edit1 = named(new QLineEdit(Panel2), "Edit1");
    Edit1->setText(ListBox1.current());
    Edit1->selectAll();
    // After selectAll the selected text is the whole address, so the clipboard gets the current
    // photo's address.
    QGuiApplication::clipboard()->setText(Edit1->selectedText());
    Label7->show();
    // A notice already showing keeps its time.
    Timer3->start();
}

void TForm2::savePicture()
{
    // The proposed file name is derived from the current photo's address.
    const QString chosen = m_services.chooseSaveFile(QStringLiteral("Сохранить картинку"),
                                                     QStringLiteral("JPEG Image File (*.jpg)"),
                                                     ProposedSaveName(ListBox1.current()));
    if (chosen.isEmpty())
        return;
    // The picture is written as JPEG whatever suffix the player chose.
    QImageWriter writer(chosen, "jpeg");
    // A picture that could not be written is not reported as saved.
    if (!writer.write(Image1->image()))
        return;
    // notify also copies the current address to the clipboard, so a save replaces the clipboard's
    // contents as well.
    notify(QStringLiteral("Сохранено в файл."));
}

} // namespace voreravu
