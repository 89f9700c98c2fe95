#pragma once

#include <QEasingCurve>

namespace ondrel {

// The spring-shaped curve of press feedback (mass 1, stiffness 70, damping ratio 0.7): it starts at
// exactly 0, overshoots a little and ends at exactly 1. One shared curve serves every piece.
class CurveSpring
{
public:
    static double transform(double t);
    static const QEasingCurve& curve();
};

} // namespace ondrel
