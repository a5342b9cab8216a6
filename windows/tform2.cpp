#include "windows/tform2.h"

#include "app/core/contentfetch.h"
#include "app/core/download.h"
#include "app/core/utilities.h"
#include "app/widgets/formwindow.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace voreravu {

namespace {

// Client area of the 928 x 549 window once its frame is taken off; the
// window's outer width is its client width plus this.
constexpr int kClientWidth = 920;
constexpr int kClientHeight = 515;
constexpr int kFrameWidth = 8;

constexpr int kBarHeight = 41;
constexpr int kGroupWidth = 217;
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 33;

const QString kLoading = QStringLiteral("Идёт загрузка...");

void Fill(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QString ChooseSaveFileWithDialog(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &proposedName)
{
    return QFileDialog::getSaveFileName(parent, title, proposedName, filter);
}

// The navigation pictures: server path, local file, holder.
struct NavigationPicture {
    const char *serverPath;
    const char *localName;
    Picture *TForm2::*holder;
};
const NavigationPicture kNavigationPictures[] = {
    {"navigation/back1.png", "back1.png", &TForm2::Image2},
    {"navigation/back2.png", "back2.png", &TForm2::Image3},
    {"navigation/next1.png", "next1.png", &TForm2::Image4},
    {"navigation/next2.png", "next2.png", &TForm2::Image5},
};

} // namespace

TForm2::TForm2(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_chooseSaveFile(ChooseSaveFileWithDialog)
{
    SetUpFormWindow(this, QStringLiteral("Бэкстейджи | ") + kLoading, kClientWidth, kClientHeight);
    // A photo viewer: the player may resize or maximise it.
    setMinimumSize(480, 320);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Fill(this, QColor(128, 128, 128));
    setFocusPolicy(Qt::StrongFocus);

    Image1 = new Picture(this);
    Image1->setFit(Picture::Fit::Proportional);
    Image1->setCentered(true);

    Label1 = new Label(kLoading, this);
    Label1->setFont(UiFont(19));
    Label1->setTextColor(Qt::white);
    Label1->setAlignment(Qt::AlignCenter);

    Panel1 = new QWidget(this);
    Fill(Panel1, QColor(192, 192, 192));
    Panel3 = new QWidget(Panel1);
    Fill(Panel3, QColor(128, 128, 128));
    Panel3->resize(kGroupWidth, kBarHeight);
    const int buttonTop = (kBarHeight - kButtonHeight) / 2;
    Image6 = new Picture(Panel3);
    Image6->setGeometry(0, buttonTop, kButtonWidth, kButtonHeight);
    Label3 = new Label(Panel3);
    Label3->setGeometry(Image6->geometry());
    Label3->setClickable(true);
    Label2 = new Label(QStringLiteral("1 из ..."), Panel3);
    Label2->setGeometry(kButtonWidth, 0, kGroupWidth - 2 * kButtonWidth, kBarHeight);
    Label2->setFont(UiFont(19));
    Label2->setTextColor(QColor(230, 230, 223));
    Label2->setAlignment(Qt::AlignCenter);
    Image7 = new Picture(Panel3);
    Image7->setGeometry(kGroupWidth - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    Label4 = new Label(Panel3);
    Label4->setGeometry(Image7->geometry());
    Label4->setClickable(true);

    Image2 = new Picture(this);
    Image3 = new Picture(this);
    Image4 = new Picture(this);
    Image5 = new Picture(this);
    Image8 = new Picture(this);
    for (Picture *holder : {Image2, Image3, Image4, Image5, Image8})
        holder->hide();

    Panel2 = new QWidget(this);
    Panel2->hide();
    Label5 = new Label(Panel2);
    Label6 = new Label(Panel2);
    Edit1 = new QLineEdit(Panel2);

    Label7 = new Label(this);
    Label7->setFont(UiFont(16, true));
    Label7->setTextColor(QColor(255, 255, 213));
    Label7->hide();

    Timer1 = new TimerStep(100, true, [this](int) { Timer1Timer(); }, this);
    Timer2 = new TimerStep(100, true, [this](int) { Timer2Timer(); }, this);
    Timer3 = new TimerStep(2000, true, [this](int) { Label7->hide(); }, this);

    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("Исходный размер"));
    N2 = PopupMenu1->addAction(QStringLiteral("Вписать в экран"));
    PopupMenu1->addSeparator();
    N4 = PopupMenu1->addAction(QStringLiteral("Копировать ссылку"));
    N5 = PopupMenu1->addAction(QStringLiteral("Сохранить картинку"));
    connect(N1, &QAction::triggered, this, [this] { Image1->setFit(Picture::Fit::Original); });
    connect(N2, &QAction::triggered, this, [this] { Image1->setFit(Picture::Fit::Proportional); });
    connect(N4, &QAction::triggered, this, [this] { Notify(QStringLiteral("Скопировано в буфер.")); });
    connect(N5, &QAction::triggered, this, &TForm2::SavePicture);
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Image1->mapToGlobal(at)); });

    connect(Label3, &Label::clicked, this, &TForm2::Label3Click);
    connect(Label4, &Label::clicked, this, &TForm2::Label4Click);
    connect(Label3, &Label::entered, this, [this] { Image6->setImage(Image3->image()); });
    connect(Label3, &Label::left, this, [this] { Image6->setImage(Image2->image()); });
    connect(Label4, &Label::entered, this, [this] { Image7->setImage(Image5->image()); });
    connect(Label4, &Label::left, this, [this] { Image7->setImage(Image4->image()); });

    Label1->raise();
    Label7->raise();
}

void TForm2::SetSaveFileChooser(SaveFileChooser chooser)
{
    m_chooseSaveFile = std::move(chooser);
}

QString TForm2::Title() const
{
    return Label5->text();
}

void TForm2::Reset()
{
    ListBox1.clear();
    ListBox1.setItemIndex(0);
    // The loading text, not an error left from the gallery shown before.
    Label1->setText(kLoading);
    Label1->show();
    Label2->setText(QStringLiteral("1 из ..."));
    Image1->setImage(Image8->image());
    // Showing a visible window shows nothing new, so the load starts here.
    if (isVisible())
        Timer1->start();
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Timer1->start();
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int pictureHeight = height() - kBarHeight;
    Image1->setGeometry(0, 0, width(), pictureHeight);
    Label1->setGeometry(0, 0, width(), pictureHeight);
    Panel1->setGeometry(0, pictureHeight, width(), kBarHeight);
    FormResize();
}

void TForm2::FormResize()
{
    Panel3->move(NavigationGroupLeft(width() + kFrameWidth, Panel3->width()), 0);
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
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

void TForm2::ShowError(const QString &text)
{
    Delay(100);
    Label1->setText(text);
    Label1->show();
}

void TForm2::Timer1Timer()
{
    // A list loaded before stays, with its current picture, counter and
    // caption: nothing is downloaded again until a reset.
    if (ListBox1.count() > 0)
        return;
    setWindowTitle(Title() + QStringLiteral(" | ") + kLoading);

    const QString listPath = ProgramFilePath(QStringLiteral("filefromnet.txt"));
    if (!ContentFetch(Label6->text(), listPath)) {
        ShowError(QStringLiteral("Ошибка подключения. 105/0."));
        return;
    }
    const std::optional<QStringList> lines = ReadTextFileLines(listPath);
    if (!lines) {
        ShowError(QStringLiteral("Ошибка подключения. 105/1."));
        return;
    }
    QFile::remove(listPath);
    // Every line is an entry, an empty one too.
    ListBox1.clear();
    for (const QString &line : *lines)
        ListBox1.append(line);

    int place = 0;
    for (const NavigationPicture &navigation : kNavigationPictures) {
        ++place;
        const std::optional<QImage> image =
            FetchPictureFile(ContentAddress(QString::fromLatin1(navigation.serverPath)),
                             ProgramFilePath(QString::fromLatin1(navigation.localName)), PictureFormat::Png);
        if (!image) {
            ShowError(QStringLiteral("Ошибка подключения. 106/%1.").arg(place));
            return;
        }
        (this->*navigation.holder)->setImage(*image);
    }
    Image6->setImage(Image2->image());
    Image7->setImage(Image4->image());
    FormResize();
    ListBox1.setItemIndex(0);
    Timer2->start();
}

void TForm2::Timer2Timer()
{
    // An empty list has no picture to load: reported like a failed one.
    if (!ListBox1.hasCurrent()) {
        ShowError(QStringLiteral("Ошибка подключения. 107/0."));
        return;
    }
    // The local name ends in ".jpg": the photo is decoded as JPEG, whatever
    // the server sent.
    const std::optional<QImage> image = FetchPictureFile(
        ListBox1.current(), ProgramFilePath(PictureFileName(QDateTime::currentDateTime())), PictureFormat::Jpeg);
    if (!image) {
        ShowError(QStringLiteral("Ошибка подключения. 107/0."));
        return;
    }
    Image1->setImage(*image);
    Label1->hide();
    Label2->setText(CounterText(ListBox1.itemIndex(), ListBox1.count()));
    setWindowTitle(Title() + QStringLiteral(" | ") + Label2->text());
}

void TForm2::Label4Click()
{
    ListBox1.next();
    Timer2->start();
}

void TForm2::Label3Click()
{
    ListBox1.previous();
    Timer2->start();
}

void TForm2::Notify(const QString &text)
{
    Label7->setText(text);
    Label7->adjustSize();
    Label7->move(16, 16);
    // The selected address goes to the clipboard by way of Edit1.
    Edit1->setText(ListBox1.current());
    Edit1->selectAll();
    QGuiApplication::clipboard()->setText(Edit1->selectedText());
    Label7->show();
    // A notice already showing keeps its time.
    Timer3->start();
}

void TForm2::SavePicture()
{
    const QString chosen = m_chooseSaveFile(this, QStringLiteral("Сохранить картинку"),
                                            QStringLiteral("JPEG Image File (*.jpg)"),
                                            ProposedSaveName(ListBox1.current()));
    if (chosen.isEmpty())
        return;
    QImageWriter writer(chosen, "jpeg");
    // A picture that could not be written is not reported as saved.
    if (!writer.write(Image1->image()))
        return;
    Notify(QStringLiteral("Сохранено в файл."));
}

} // namespace voreravu
