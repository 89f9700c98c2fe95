#pragma once

#include <QBrush>
#include <QGraphicsEffect>

namespace ondrel::ui {

// Paints a widget through a gradient: the widget is rendered to an image, then the gradient is
// drawn over it with `sourceIn` (the gradient's colours fill what the widget drew: gradient text,
// a sweep over a caption) or `destinationIn` (the widget kept as far as the gradient is opaque: a
// fade at an edge). The brush is laid over the widget's box (use ObjectMode gradients for
// coordinates in fractions of the box).
class GradientMask final : public QGraphicsEffect
{
public:
    enum class Mode { sourceIn, destinationIn };

    GradientMask(QBrush brush, Mode mode, QObject* parent = nullptr);

    void setBrush(QBrush brush);
    const QBrush& brush() const { return m_brush; }
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

protected:
    void draw(QPainter* painter) override;

private:
    QBrush m_brush;
    Mode m_mode;
};

} // namespace ondrel::ui
