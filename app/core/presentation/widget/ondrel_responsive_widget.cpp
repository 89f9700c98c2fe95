#include "app/core/presentation/widget/ondrel_responsive_widget.h"

#include "app/core/presentation/theme/ondrel_text_theme.h"
#include "platform/ui/layout_switch.h"

namespace ondrel {

OndrelResponsiveWidget::OndrelResponsiveWidget(QWidget* parent, Factory phone, Factory desktop)
    : ui::ResponsiveHost(parent, std::move(phone), std::move(desktop), &desktopThemeFor)
{}

bool OndrelResponsiveWidget::isWideSize(QSizeF size, bool wasWide)
{
    return ui::LayoutSwitch::isWideSize(size, wasWide);
}

bool OndrelResponsiveWidget::isWideScreen(const QWidget* context)
{
    return ui::LayoutSwitch::of(context).isWideScreen(context);
}

bool OndrelResponsiveWidget::isDesktop(const QWidget* context)
{
    return isWideScreen(context);
}

bool OndrelResponsiveWidget::isNarrowScreen(const QWidget* context)
{
    return !isWideScreen(context);
}

ui::ThemeData OndrelResponsiveWidget::desktopThemeFor(const ui::ThemeData& theme)
{
    const OndrelTextTheme* text = theme.extension<OndrelTextTheme>();
    if (text == nullptr) {
        return theme;
    }
    return theme.withExtension(OndrelTextTheme::desktop(text->fontFamilies));
}

} // namespace ondrel
