#pragma once

#include <QEasingCurve>

namespace ondrel::ui {

// Every easing curve the screens name, as QEasingCurve values.
namespace Curves {

QEasingCurve linear();
// The CSS family: cubic Béziers ease (0.25, 0.1, 0.25, 1), ease-in (0.42, 0, 1, 1),
// ease-out (0, 0, 0.58, 1) and ease-in-out (0.42, 0, 0.58, 1).
QEasingCurve ease();
QEasingCurve easeIn();
QEasingCurve easeOut();
QEasingCurve easeInOut();
QEasingCurve easeOutBack();
QEasingCurve easeInOutBack();
QEasingCurve easeInCubic();
QEasingCurve easeOutCubic();
QEasingCurve bounceOut();
QEasingCurve easeInOutCirc();
// The older screens' curve, fixed as the cubic Bézier (0.4, 0, 0.2, 1).
QEasingCurve legacy();
// The press spring: mass 1, stiffness 70, damping 11.713240371477058 (ratio 0.7), from 0 to 1;
// see curveSpringTransform.
QEasingCurve curveSpring();

// A curve applied to a part [begin, end] of the driver's run: 0 before it, 1 after it.
double interval(double t, double begin, double end, const QEasingCurve& curve);

} // namespace Curves

// The spring's position at time t (seconds) plus t × (1 − position at time 1): exactly 0 at t = 0,
// exactly 1 at t = 1, overshooting 1 a little on the way.
double curveSpringTransform(double t);

} // namespace ondrel::ui
