#pragma once

#include "core/services.h"

#include "widgets/formwindow.h"

namespace voreravu {

// The vocabulary quiz.
class TForm5 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm5(const Services &services, QWidget *parent = nullptr);

private:
    Services m_services;
};

} // namespace voreravu
