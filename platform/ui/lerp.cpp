#include "platform/ui/lerp.h"

#include <algorithm>
#include <cmath>

namespace ondrel::ui {

namespace {

int lerpChannel(int a, int b, double t)
{
    // Truncated, as the engine these themes were designed on did: halfway between 255 and 32 is
    // 143, not 144.
    const double value = a + (b - a) * t;
    return std::clamp(static_cast<int>(value), 0, 255);
}

QPointF lerpPoint(QPointF a, QPointF b, double t)
{
    return {lerpDouble(a.x(), b.x(), t), lerpDouble(a.y(), b.y(), t)};
}

} // namespace

double lerpDouble(double a, double b, double t)
{
    return a * (1.0 - t) + b * t;
}

std::optional<double> lerpDouble(std::optional<double> a, std::optional<double> b, double t)
{
    if (!a && !b) {
        return std::nullopt;
    }
    return lerpDouble(a.value_or(*b), b.value_or(*a), t);
}

QColor lerp(const QColor& a, const QColor& b, double t)
{
    return QColor(lerpChannel(a.red(), b.red(), t), lerpChannel(a.green(), b.green(), t),
                  lerpChannel(a.blue(), b.blue(), t), lerpChannel(a.alpha(), b.alpha(), t));
}

std::optional<QColor> lerp(const std::optional<QColor>& a, const std::optional<QColor>& b, double t)
{
    if (!a && !b) {
        return std::nullopt;
    }
    if (!a) {
        return scaleAlpha(*b, t);
    }
    if (!b) {
        return scaleAlpha(*a, 1.0 - t);
    }
    return lerp(*a, *b, t);
}

QColor scaleAlpha(const QColor& color, double factor)
{
    QColor scaled = color;
    scaled.setAlpha(std::clamp(static_cast<int>(std::round(color.alpha() * factor)), 0, 255));
    return scaled;
}

QColor withOpacity(const QColor& color, double opacity)
{
    QColor result = color;
    result.setAlpha(std::clamp(static_cast<int>(std::round(opacity * 255.0)), 0, 255));
    return result;
}

LinearGradient::LinearGradient(QPointF begin, QPointF end, QList<QColor> colors,
                               QList<double> stops)
    : m_begin(begin), m_end(end), m_colors(std::move(colors)), m_stops(std::move(stops))
{
    if (m_stops.size() != m_colors.size()) {
        m_stops.clear();
        const qsizetype n = m_colors.size();
        for (qsizetype i = 0; i < n; ++i) {
            m_stops.append(n == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(n - 1));
        }
    }
}

QLinearGradient LinearGradient::toGradient(const QRectF& box) const
{
    const QPointF center = box.center();
    const auto at = [&](QPointF alignment) {
        return QPointF(center.x() + alignment.x() * box.width() / 2.0,
                       center.y() + alignment.y() * box.height() / 2.0);
    };
    QLinearGradient gradient(at(m_begin), at(m_end));
    gradient.setSpread(QGradient::PadSpread);
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        gradient.setColorAt(m_stops[i], m_colors[i]);
    }
    return gradient;
}

QColor LinearGradient::sample(double p) const
{
    if (m_colors.isEmpty()) {
        return {};
    }
    if (p <= m_stops.first()) {
        return m_colors.first();
    }
    if (p >= m_stops.last()) {
        return m_colors.last();
    }
    qsizetype index = 0;
    for (qsizetype i = 0; i < m_stops.size(); ++i) {
        if (m_stops[i] <= p) {
            index = i;
        }
    }
    const double span = m_stops[index + 1] - m_stops[index];
    return ui::lerp(m_colors[index], m_colors[index + 1],
                    span > 0 ? (p - m_stops[index]) / span : 0.0);
}

LinearGradient LinearGradient::lerp(const LinearGradient& a, const LinearGradient& b, double t)
{
    if (t <= 0.0) {
        return a;
    }
    if (t >= 1.0) {
        return b;
    }
    QList<double> stops = a.m_stops;
    stops.append(b.m_stops);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    QList<QColor> colors;
    colors.reserve(stops.size());
    for (double stop : stops) {
        colors.append(ui::lerp(a.sample(stop), b.sample(stop), t));
    }
    return LinearGradient(lerpPoint(a.m_begin, b.m_begin, t), lerpPoint(a.m_end, b.m_end, t),
                          std::move(colors), std::move(stops));
}

} // namespace ondrel::ui
