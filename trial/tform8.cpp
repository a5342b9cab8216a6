#include "trial/tform8.h"

#include "core/timerstep.h"
#include "widgets/controls.h"

#include <QMouseEvent>
#include <QPixmap>

namespace voreravu {

TForm8::TForm8(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QString(), QSize(568, 357), true});
}

void TForm8::loadGlyphs() {}
void TForm8::setBackground(const QPixmap &) {}
void TForm8::showAmounts(const QString &, const QString &, bool) {}
void TForm8::mousePressEvent(QMouseEvent *event) { QWidget::mousePressEvent(event); }
void TForm8::Timer1Timer() {}
void TForm8::Timer2Timer() {}
void TForm8::Timer3Timer() {}
void TForm8::Label3Click() {}
void TForm8::applyBackground(const QImage &) {}

} // namespace voreravu
