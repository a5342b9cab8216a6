#pragma once

#include "core/services.h"

#include "widgets/formwindow.h"

namespace voreravu {

// The trial game.
class TForm7 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm7(const Services &services, QWidget *parent = nullptr);

private:
    Services m_services;
};

} // namespace voreravu
