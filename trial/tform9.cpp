#include "trial/tform9.h"

#include "core/timerstep.h"
#include "widgets/controls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>

namespace voreravu {

TForm9::TForm9(const Services &services, QWidget *parent)
    : FormWindow(parent)
    , m_services(services.boundTo(this))
{
    setUpWindow(this, {QStringLiteral("Консолька"), clientSizeOf(QSize(657, 400))});
}

void TForm9::log(const QString &, LogKind) {}
void TForm9::setPrompt(const QString &) {}
void TForm9::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }
void TForm9::Edit1KeyPress() {}
void TForm9::Timer1Timer() {}
void TForm9::FormResize() {}

} // namespace voreravu
