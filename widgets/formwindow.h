#pragma once

#include "widgets/palette.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

namespace voreravu {

// Verdana where the machine has it, otherwise DejaVu Sans (or the default
// sans family), at the given pixel size.
QFont uiFont(int pixelSize, bool bold = false);
QString uiFontFamily();

// A bordered window's outer size is its client size plus the frame: 8 pixels
// across and 34 down (title bar and borders). Sizes given for a whole window
// become client sizes through this; where a window's own arithmetic fixes a
// client size, that size is used as it is.
inline constexpr QSize kWindowFrame{8, 34};
constexpr QSize clientSizeOf(QSize outer)
{
    return outer - kWindowFrame;
}

// How a window is set up: caption, client size, flags and background.
struct WindowSetup {
    QString caption;
    QSize client;
    bool frameless = false;  // no title bar (the main window draws its own 1-pixel border)
    bool resizable = false;  // otherwise the client size is fixed
    QColor background = kWhite;
};

// Gives a top-level window its flags, caption, client size, fixed palette
// and background, and centres it on the screen.
void setUpWindow(QWidget *window, const WindowSetup &setup);
void centreOnScreen(QWidget *window);

// The base of every window but the main one. A close request hides the
// window; a download or connection it waits for ends with it, as a failed
// step that shows no text.
class FormWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FormWindow(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

// Lets the player drag a borderless window by pressing on one of its
// controls, as if its title bar had been pressed.
void startWindowMove(QWidget *pressed);

} // namespace voreravu
