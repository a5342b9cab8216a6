#pragma once

#include "core/services.h"

#include "widgets/formwindow.h"

namespace voreravu {

// The decoder game.
class TForm4 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm4(const Services &services, QWidget *parent = nullptr);

private:
    Services m_services;
};

} // namespace voreravu
