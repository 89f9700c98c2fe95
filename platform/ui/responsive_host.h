#pragma once

#include "platform/async/subscription.h"
#include "platform/ui/keyed_host.h"
#include "platform/ui/theme_data.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace ondrel::ui {

// Shows a narrow child on narrow windows and a wide child on wide ones (LayoutSwitch), building the
// child anew only when the answer flips. The wide child may get a theme of its own derived from
// the theme above (the desktop text styles); it is derived once per theme, so resizing a wide
// window derives nothing. State that must survive a flip lives in controllers, not in the child.
// A keyed host whose key is the answer: only the answer picks the child.
class ResponsiveHost : public KeyedHost
{
public:
    using DeriveTheme = std::function<ThemeData(const ThemeData&)>;

    ResponsiveHost(QWidget* parent, Factory narrow, Factory wide, DeriveTheme wideTheme = {});

    // The widget's own show: the keyed one is the answer's alone.
    using QWidget::show;
    bool isWide() const { return key() == keyFor(true); }
    // How often the wide theme was derived.
    int wideThemeDerivations() const { return m_derivations; }

private:
    using KeyedHost::clear;
    static Key keyFor(bool wide) { return qint64{wide}; }
    void refresh();
    const ThemeData& wideThemeFor(const ThemeData& above);

    Factory m_narrow;
    Factory m_wide;
    DeriveTheme m_deriveWideTheme;
    std::optional<ThemeData> m_derivedFrom;
    std::optional<ThemeData> m_derived;
    int m_derivations = 0;
    Subscription m_window;
    Subscription m_theme;
};

} // namespace ondrel::ui
