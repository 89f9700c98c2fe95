#include "app/core/components/curve_spring.h"

#include "platform/ui/motion/curves.h"

namespace ondrel {

double CurveSpring::transform(double t)
{
    return ui::curveSpringTransform(t);
}

const QEasingCurve& CurveSpring::curve()
{
    static const QEasingCurve shared = ui::Curves::curveSpring();
    return shared;
}

} // namespace ondrel
