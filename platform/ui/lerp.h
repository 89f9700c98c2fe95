#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace ondrel::ui {

// Interpolation for theme animations: `t` = 0 gives `a`, 1 gives `b`; values outside 0..1
// extrapolate as far as the type allows.
double lerpDouble(double a, double b, double t);
std::optional<double> lerpDouble(std::optional<double> a, std::optional<double> b, double t);

// Channel by channel, alpha included; each channel is cut to a whole number towards zero and kept
// within 0..255 (so halfway between 255 and 32 is 143).
QColor lerp(const QColor& a, const QColor& b, double t);
// With one side missing: the other fades in (or out) through its alpha.
std::optional<QColor> lerp(const std::optional<QColor>& a, const std::optional<QColor>& b,
                           double t);
// `color` with its alpha multiplied by `factor`.
QColor scaleAlpha(const QColor& color, double factor);
// `color` with its alpha replaced by `opacity` (0..1), rounded to a byte.
QColor withOpacity(const QColor& color, double opacity);

// A linear gradient described as the theme describes it: `begin` and `end` as alignments inside
// the painted box (-1..1 on each axis: (-1, -1) top left, (1, 0) centre right), colours and their
// stops (evenly spread when none are given), clamped at the ends.
class LinearGradient
{
public:
    LinearGradient() = default;
    LinearGradient(QPointF begin, QPointF end, QList<QColor> colors, QList<double> stops = {});

    QPointF begin() const { return m_begin; }
    QPointF end() const { return m_end; }
    const QList<QColor>& colors() const { return m_colors; }
    // Always as many as the colours.
    const QList<double>& stops() const { return m_stops; }

    // The gradient for painting `box`.
    QLinearGradient toGradient(const QRectF& box) const;
    // The colour at position `p` (0..1) along the gradient.
    QColor sample(double p) const;

    bool operator==(const LinearGradient&) const = default;

    // Begin and end move, and colours are interpolated at the union of both stop lists. The ends
    // (t of 0 or 1) are the inputs themselves.
    static LinearGradient lerp(const LinearGradient& a, const LinearGradient& b, double t);

    static constexpr QPointF topLeft{-1, -1};
    static constexpr QPointF bottomRight{1, 1};
    static constexpr QPointF centerLeft{-1, 0};
    static constexpr QPointF centerRight{1, 0};

private:
    QPointF m_begin{-1, 0};
    QPointF m_end{1, 0};
    QList<QColor> m_colors;
    QList<double> m_stops;
};

} // namespace ondrel::ui
