// The ticket checker's background picture (297 x 417), laid behind the entry
// box and the letter grid: a paper ticket with a header, a tear-off line and
// a panel under the grid. Coordinates are the picture's own; the picture is
// placed at (32, 64) in the main window.
#include "contentgen.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage drawChecker()
{
    const QSize size(297, 417);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The ticket paper, with round notches at the tear-off line.
    const qreal tearY = 150;
    QPainterPath paper;
    paper.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 10, 10);
    QPainterPath notches;
    notches.addEllipse(QPointF(0, tearY), 9, 9);
    notches.addEllipse(QPointF(size.width(), tearY), 9, 9);
    paper = paper.subtracted(notches);
    QLinearGradient cream(0, 0, 0, size.height());
    cream.setColorAt(0.0, QColor(0xFF, 0xFB, 0xEA));
    cream.setColorAt(1.0, QColor(0xFB, 0xF1, 0xD2));
    p.setPen(QPen(QColor(0x7F, 0xB8, 0x97), 1));
    p.setBrush(cream);
    p.drawPath(paper);

    // Header band with the checker's title.
    QLinearGradient band(0, 6, 0, 44);
    band.setColorAt(0.0, QColor(0x0B, 0x6E, 0x4F));
    band.setColorAt(1.0, QColor(0x08, 0x50, 0x3A));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(8, 6, size.width() - 16, 38), 8, 8);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(20);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xFF, 0xFF, 0x80));
    p.drawText(QRectF(8, 6, size.width() - 16, 38), Qt::AlignCenter, QStringLiteral("ПРОВЕРКА БИЛЕТА"));

    // A short explanation between the entry box and the tear-off line.
    QFont note(QStringLiteral("DejaVu Sans"));
    note.setPixelSize(11);
    p.setFont(note);
    p.setPen(QColor(0x2F, 0x5D, 0x48));
    p.drawText(QRectF(12, 100, size.width() - 24, 44), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Буквы билета следуют из исходной строки: цепочка MD5 даёт 63 буквы, 7 рядов по 9."));

    // The tear-off line.
    QPen dashes(QColor(0x7F, 0xB8, 0x97), 1.5, Qt::DashLine);
    p.setPen(dashes);
    p.drawLine(QPointF(14, tearY), QPointF(size.width() - 14, tearY));

    // The panel under the number squares and the grid.
    p.setPen(QPen(QColor(0x7F, 0xB8, 0x97), 1));
    p.setBrush(QColor(0xE3, 0xF3, 0xEA));
    p.drawRoundedRect(QRectF(2.5, 168.5, 291, 241), 8, 8);
    p.setPen(QPen(QColor(0xC4, 0xE3, 0xD1), 1));
    p.drawLine(QPointF(40, 174), QPointF(40, 404));
    p.drawLine(QPointF(8, 208), QPointF(288, 208));
    return image;
}

const contentgen::Register checker(contentgen::Target::Design, "ticket checker",
                                   [](const contentgen::Save &save) {
                                       save(QStringLiteral("checker.png"), drawChecker());
                                   });

} // namespace
