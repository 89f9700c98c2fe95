#include "platform/ui/motion/curves.h"

#include <QPointF>
#include <algorithm>
#include <cmath>

namespace ondrel::ui {

namespace {

QEasingCurve cubicBezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

// An under-damped spring of mass 1, stiffness 70 and damping 11.713240371477058 moving from 0 to
// 1 with no start velocity.
double springPosition(double t)
{
    constexpr double mass = 1.0;
    constexpr double stiffness = 70.0;
    constexpr double damping = 11.713240371477058;
    static const double omega0 = std::sqrt(stiffness / mass);
    static const double zeta = damping / (2.0 * std::sqrt(stiffness * mass));
    static const double omegaD = omega0 * std::sqrt(1.0 - zeta * zeta);
    const double decay = std::exp(-zeta * omega0 * t);
    return 1.0 - decay * (std::cos(omegaD * t) + (zeta * omega0 / omegaD) * std::sin(omegaD * t));
}

qreal curveSpringEasing(qreal t)
{
    return curveSpringTransform(t);
}

} // namespace

double curveSpringTransform(double t)
{
    static const double atOne = springPosition(1.0);
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    return springPosition(t) + t * (1.0 - atOne);
}

namespace Curves {

QEasingCurve linear()
{
    return QEasingCurve(QEasingCurve::Linear);
}

QEasingCurve ease()
{
    return cubicBezier(0.25, 0.1, 0.25, 1.0);
}

QEasingCurve easeIn()
{
    return cubicBezier(0.42, 0.0, 1.0, 1.0);
}

QEasingCurve easeOut()
{
    return cubicBezier(0.0, 0.0, 0.58, 1.0);
}

QEasingCurve easeInOut()
{
    return cubicBezier(0.42, 0.0, 0.58, 1.0);
}

QEasingCurve easeOutBack()
{
    return QEasingCurve(QEasingCurve::OutBack);
}

QEasingCurve easeInOutBack()
{
    return QEasingCurve(QEasingCurve::InOutBack);
}

QEasingCurve easeInCubic()
{
    return QEasingCurve(QEasingCurve::InCubic);
}

QEasingCurve easeOutCubic()
{
    return QEasingCurve(QEasingCurve::OutCubic);
}

QEasingCurve bounceOut()
{
    return QEasingCurve(QEasingCurve::OutBounce);
}

QEasingCurve easeInOutCirc()
{
    return QEasingCurve(QEasingCurve::InOutCirc);
}

QEasingCurve legacy()
{
    return cubicBezier(0.4, 0.0, 0.2, 1.0);
}

QEasingCurve curveSpring()
{
    QEasingCurve curve;
    curve.setCustomType(&curveSpringEasing);
    return curve;
}

double interval(double t, double begin, double end, const QEasingCurve& curve)
{
    if (t <= begin) {
        return 0.0;
    }
    if (t >= end || end <= begin) {
        return 1.0;
    }
    return curve.valueForProgress((t - begin) / (end - begin));
}

} // namespace Curves

} // namespace ondrel::ui
