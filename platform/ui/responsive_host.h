#pragma once

#include "platform/async/subscription.h"
#include "platform/ui/theme_data.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace ondrel::ui {

// Shows a narrow child on narrow windows and a wide child on wide ones (LayoutSwitch), building the
// child anew only when the answer flips. The wide child may get a theme of its own derived from
// the theme above (the desktop text styles); it is derived once per theme, so resizing a wide
// window derives nothing. State that must survive a flip lives in controllers, not in the child.
class ResponsiveHost : public QWidget
{
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    using DeriveTheme = std::function<ThemeData(const ThemeData&)>;

    ResponsiveHost(QWidget* parent, Factory narrow, Factory wide, DeriveTheme wideTheme = {});

    QWidget* child() const { return m_child; }
    bool isWide() const { return m_isWide.value_or(false); }
    // How often the wide theme was derived.
    int wideThemeDerivations() const { return m_derivations; }

private:
    void refresh();
    const ThemeData& wideThemeFor(const ThemeData& above);

    Factory m_narrow;
    Factory m_wide;
    DeriveTheme m_deriveWideTheme;
    QPointer<QWidget> m_child;
    std::optional<bool> m_isWide;
    std::optional<ThemeData> m_derivedFrom;
    std::optional<ThemeData> m_derived;
    int m_derivations = 0;
    Subscription m_window;
    Subscription m_theme;
};

} // namespace ondrel::ui
