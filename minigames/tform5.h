#pragma once

#include <QWidget>

namespace voreravu {

// The vocabulary quiz.
class TForm5 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
};

} // namespace voreravu
