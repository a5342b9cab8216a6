#pragma once

#include "core/services.h"

#include "widgets/formwindow.h"

namespace voreravu {

// The trial game's console.
class TForm9 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm9(const Services &services, QWidget *parent = nullptr);

private:
    Services m_services;
};

} // namespace voreravu
