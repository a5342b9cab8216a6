#pragma once

#include <QWidget>

namespace voreravu {

// The decoder game.
class TForm4 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
};

} // namespace voreravu
