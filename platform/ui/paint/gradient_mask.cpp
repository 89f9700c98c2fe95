#include "platform/ui/paint/gradient_mask.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace ondrel::ui {

GradientMask::GradientMask(QBrush brush, Mode mode, QObject* parent)
    : QGraphicsEffect(parent), m_brush(std::move(brush)), m_mode(mode)
{}

void GradientMask::setBrush(QBrush brush)
{
    m_brush = std::move(brush);
    update();
}

void GradientMask::setMode(Mode mode)
{
    if (mode != m_mode) {
        m_mode = mode;
        update();
    }
}

void GradientMask::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap source =
        sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull()) {
        return;
    }
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(source.devicePixelRatio());
    {
        QPainter masking(&image);
        masking.setCompositionMode(m_mode == Mode::sourceIn
                                       ? QPainter::CompositionMode_SourceIn
                                       : QPainter::CompositionMode_DestinationIn);
        // The gradient spans the widget's box, wherever the padded image starts.
        const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates).translated(-offset);
        masking.translate(box.topLeft());
        masking.fillRect(QRectF(QPointF(0, 0), box.size()), m_brush);
    }
    painter->drawImage(offset, image);
}

} // namespace ondrel::ui
