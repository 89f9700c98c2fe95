#include "platform/ui/motion/scale_effect.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace ondrel::ui {

ScaleEffect::ScaleEffect(QObject* parent) : QGraphicsEffect(parent) {}

void ScaleEffect::setScale(double scale)
{
    scale = std::max(0.0, scale);
    if (scale != m_scale) {
        m_scale = scale;
        update();
    }
}

void ScaleEffect::setOpacity(double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity != m_opacity) {
        m_opacity = opacity;
        update();
    }
}

void ScaleEffect::setOrigin(QPointF fraction)
{
    if (fraction != m_origin) {
        m_origin = fraction;
        update();
    }
}

void ScaleEffect::draw(QPainter* painter)
{
    if (m_scale == 1.0 && m_opacity == 1.0) {
        drawSource(painter);
        return;
    }
    if (m_scale <= 0.0 || m_opacity <= 0.0) {
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
    const QRectF box = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
    const QPointF origin(box.left() + box.width() * m_origin.x(),
                         box.top() + box.height() * m_origin.y());
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->translate(origin);
    painter->scale(m_scale, m_scale);
    painter->translate(-origin);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace ondrel::ui
