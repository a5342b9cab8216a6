#pragma once

#include <QWidget>

namespace voreravu {

// The prize counter window of the trial game.
class TForm8 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
};

} // namespace voreravu
