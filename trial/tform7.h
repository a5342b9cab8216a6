#pragma once

#include <QWidget>

namespace voreravu {

// The trial game.
class TForm7 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
};

} // namespace voreravu
