#pragma once

#include "core/services.h"

#include "widgets/formwindow.h"

namespace voreravu {

// The anagrams game.
class TForm3 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm3(const Services &services, QWidget *parent = nullptr);

private:
    Services m_services;
};

} // namespace voreravu
