#pragma once

#include <QWidget>

namespace voreravu {

// The trial game's console.
class TForm9 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
};

} // namespace voreravu
