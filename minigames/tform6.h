#pragma once

#include "core/services.h"

#include "widgets/formwindow.h"

namespace voreravu {

// The forty-two questions quiz.
class TForm6 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm6(const Services &services, QWidget *parent = nullptr);

private:
    Services m_services;
};

} // namespace voreravu
