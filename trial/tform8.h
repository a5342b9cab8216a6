#pragma once

#include "core/services.h"

#include "widgets/formwindow.h"

namespace voreravu {

// The prize counter window of the trial game.
class TForm8 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm8(const Services &services, QWidget *parent = nullptr);

private:
    Services m_services;
};

} // namespace voreravu
