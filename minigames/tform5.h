#pragma once

#include "core/services.h"

#include <QWidget>

namespace voreravu {

// The vocabulary quiz.
class TForm5 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm5(const Services &services, QWidget *parent = nullptr);

private:
    Services m_services;
};

} // namespace voreravu
