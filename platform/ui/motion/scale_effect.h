#pragma once

#include <QGraphicsEffect>
#include <QPointF>

namespace ondrel::ui {

// Widgets cannot be transformed: a scale (and, with it, an opacity) is painted through this
// effect, installed on the widget only while it animates. The scale is about `origin`, given as
// fractions of the widget's box ((0.5, 0.5): the centre).
class ScaleEffect final : public QGraphicsEffect
{
public:
    explicit ScaleEffect(QObject* parent = nullptr);

    double scale() const { return m_scale; }
    void setScale(double scale);
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    void setOrigin(QPointF fraction);

protected:
    void draw(QPainter* painter) override;

private:
    double m_scale = 1.0;
    double m_opacity = 1.0;
    QPointF m_origin{0.5, 0.5};
};

} // namespace ondrel::ui
