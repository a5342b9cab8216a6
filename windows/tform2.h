#pragma once

#include "app/widgets/controls.h"

#include <QWidget>

namespace voreravu {

// The gallery: backstage photos and photos, one at a time.
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // Back to the first picture of an empty list (the next show loads it).
    void Reset();

    Label *Label5 = nullptr; // the gallery's title, written by the main window
    Label *Label6 = nullptr; // full address of the list file, written by the main window
};

} // namespace voreravu
