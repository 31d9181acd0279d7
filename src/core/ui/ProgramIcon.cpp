#include "core/ui/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

QPixmap drawAt(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 64.0, side / 64.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x3A, 0x6E));
    painter.drawEllipse(QRectF(2, 2, 60, 60));

    // An eighth note: head, stem and flag.
    painter.setBrush(Qt::white);
    painter.save();
    painter.translate(24, 44);
    painter.rotate(-20);
    painter.drawEllipse(QRectF(-8, -5.5, 16, 11));
    painter.restore();
    painter.drawRect(QRectF(29.5, 12, 3.5, 32));
    QPainterPath flag;
    flag.moveTo(33, 12);
    flag.cubicTo(36, 18, 46, 20, 42, 32);
    flag.cubicTo(43, 24, 38, 21, 33, 20);
    flag.closeSubpath();
    painter.drawPath(flag);

    QFont font(u"DejaVu Sans"_s);
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(0xF2, 0xC1, 0x4E));
    painter.drawText(QRectF(38, 36, 22, 18), Qt::AlignCenter, u"LL"_s);
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawAt(side));
    return icon;
}
