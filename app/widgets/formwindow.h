#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace voreravu {

// Verdana where the machine has it, otherwise DejaVu Sans (or the default
// sans family), at the given pixel size.
QFont UiFont(int pixelSize, bool bold = false);
QString UiFontFamily();

// Gives a top-level window its caption and fixed client size and centres it
// on the screen.
void SetUpFormWindow(QWidget *window, const QString &caption, int clientWidth, int clientHeight);
void CentreOnScreen(QWidget *window);

// Lets the player drag a borderless window by pressing on one of its
// controls, as if its title bar had been pressed.
void StartWindowMove(QWidget *pressed);

} // namespace voreravu
