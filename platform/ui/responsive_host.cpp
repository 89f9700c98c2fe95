#include "platform/ui/responsive_host.h"

#include "platform/ui/layout_switch.h"
#include "platform/ui/theme_scope.h"
#include "platform/ui/window_metrics.h"

namespace ondrel::ui {

ResponsiveHost::ResponsiveHost(QWidget* parent, Factory narrow, Factory wide, DeriveTheme wideTheme)
    : KeyedHost(parent), m_narrow(std::move(narrow)), m_wide(std::move(wide)),
      m_deriveWideTheme(std::move(wideTheme))
{
    refresh();
    m_window = WindowMetrics::watch(this).listen([this](const WindowMetricsData&) { refresh(); });
    m_theme = ThemeScope::watch(parent).listen([this](const ThemeData&) { refresh(); });
}

void ResponsiveHost::refresh()
{
    const bool wide = LayoutSwitch::of(this).isWideScreen(this);
    // The theme first, so the child's constructor already reads the right one.
    if (wide && m_deriveWideTheme) {
        const ThemeData& derived = wideThemeFor(ThemeScope::of(parentWidget()));
        const ThemeData* current = ThemeScope::isSetAt(this) ? ThemeScope::find(this) : nullptr;
        if (current == nullptr || !(*current == derived)) {
            ThemeScope::set(this, derived);
        }
    } else if (!wide && ThemeScope::isSetAt(this)) {
        ThemeScope::clear(this);
    }
    KeyedHost::show(keyFor(wide), wide ? m_wide : m_narrow);
}

const ThemeData& ResponsiveHost::wideThemeFor(const ThemeData& above)
{
    if (!m_derivedFrom || !(*m_derivedFrom == above)) {
        m_derivedFrom = above;
        m_derived = m_deriveWideTheme(above);
        ++m_derivations;
    }
    return *m_derived;
}

} // namespace ondrel::ui
