#pragma once

#include "core/services.h"
#include "windows/gallerylist.h"

#include "widgets/formwindow.h"

class QAction;
class QLineEdit;
class QMenu;

namespace voreravu {

class Label;
class Picture;
class TimerStep;

// The gallery: the photos of one gallery (backstage photos or photos) one at
// a time, with previous and next buttons, a counter and a context menu.
// Showing it starts the loading of its list.
class TForm2 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm2(const Services &services, QWidget *parent = nullptr);

    // When openGallery starts again from the first picture of an empty list.
    enum class ResetWhen { Always, TitleDiffers };

    // Takes the gallery's title and the full address of its list file and
    // shows the window (brings it to the front when it is showing). With a
    // reset, the next load starts from scratch.
    void openGallery(const QString &title, const QString &listAddress, ResetWhen resetWhen);

    // The gallery's title, as the last openGallery gave it.
    QString title() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void reset();
    void Timer1Timer();
    void Timer2Timer();
    void Label3Click(); // previous
    void Label4Click(); // next
    void FormResize();
    // Shows the notice and copies the selected address to the clipboard.
    void notify(const QString &text);
    void savePicture();
    void showError(const QString &text);

    Services m_services;
    Label *Label1 = nullptr;   // status over the picture area: loading and error texts
    Label *Label2 = nullptr;   // counter, "3 из 20"
    Label *Label3 = nullptr;   // click area over the previous button
    Label *Label4 = nullptr;   // click area over the next button
    Label *Label5 = nullptr;   // the gallery's title
    Label *Label6 = nullptr;   // full address of the list file
    Label *Label7 = nullptr;   // short notice after a copy or a save
    Picture *Image1 = nullptr; // the photo
    Picture *Image2 = nullptr; // hidden: previous button, normal
    Picture *Image3 = nullptr; // hidden: previous button, highlighted
    Picture *Image4 = nullptr; // hidden: next button, normal
    Picture *Image5 = nullptr; // hidden: next button, highlighted
    Picture *Image6 = nullptr; // previous button
    Picture *Image7 = nullptr; // next button
    Picture *Image8 = nullptr; // hidden, empty: clears Image1 on a reset
    QWidget *Panel1 = nullptr; // bottom bar
    QWidget *Panel2 = nullptr; // hidden top bar holding Label5, Label6 and Edit1
    QWidget *Panel3 = nullptr; // navigation group in the bottom bar
    QLineEdit *Edit1 = nullptr; // hidden; an address on its way to the clipboard
    GalleryList ListBox1;      // the picture addresses; its selected index is the current picture
    TimerStep *Timer1 = nullptr; // one-shot: loads the list and the navigation pictures
    TimerStep *Timer2 = nullptr; // one-shot: loads the current picture
    TimerStep *Timer3 = nullptr; // one-shot: hides the notice
    QMenu *PopupMenu1 = nullptr; // context menu of the photo
    QAction *N1 = nullptr;     // "Исходный размер"
    QAction *N2 = nullptr;     // "Вписать в экран"
    QAction *N4 = nullptr;     // "Копировать ссылку"
    QAction *N5 = nullptr;     // "Сохранить картинку"
};

} // namespace voreravu
