#pragma once

#include <QWidget>

namespace voreravu {

// The anagrams game.
class TForm3 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
};

} // namespace voreravu
