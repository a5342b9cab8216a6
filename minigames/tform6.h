#pragma once

#include <QWidget>

namespace voreravu {

// The forty-two questions quiz.
class TForm6 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
};

} // namespace voreravu
