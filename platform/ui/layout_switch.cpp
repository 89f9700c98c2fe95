#include "platform/ui/layout_switch.h"

#include "platform/ui/scope.h"
#include "platform/ui/window_metrics.h"

#include <cmath>

namespace ondrel::ui {

bool LayoutSwitch::isWideSize(QSizeF size, bool wasWide)
{
    const double width = size.width();
    if (std::isnan(width)) {
        return false;
    }
    return width >= (wasWide ? staysWideFrom : wideFrom);
}

bool LayoutSwitch::isWideScreen(const QWidget* from)
{
    return isWide(WindowMetrics::of(from).size);
}

bool LayoutSwitch::isWide(QSizeF windowSize)
{
    m_lastIsWide = isWideSize(windowSize, m_lastIsWide);
    return m_lastIsWide;
}

LayoutSwitch& LayoutSwitch::of(const QWidget* from)
{
    return Scope::require<LayoutSwitch>(from);
}

} // namespace ondrel::ui
