#include "app/core/presentation/theme/ondrel_text_theme.h"

#include "platform/ui/theme_scope.h"

#include <cmath>
#include <optional>

namespace ondrel {

namespace {

ui::TextStyle textStyle(const QString& family, double size, int weight, double height,
                        std::optional<double> letterSpacing)
{
    return ui::TextStyle{.family = family,
                         .size = size,
                         .weight = weight,
                         .height = height,
                         .letterSpacing = letterSpacing};
}

} // namespace

OndrelTextTheme OndrelTextTheme::mobile(const OndrelFontFamilies& families)
{
    OndrelTextTheme theme{.fontFamilies = families};
#define ONDREL_TEXT_THEME_MOBILE(style, size, weight, height, spacing, dSize, dWeight, dHeight,    \
                                 dSpacing, family, dFamily)                                        \
    theme.style = textStyle(families.family, size, weight, height, spacing);
    ONDREL_TEXT_STYLES(ONDREL_TEXT_THEME_MOBILE, std::nullopt)
#undef ONDREL_TEXT_THEME_MOBILE
    return theme;
}

OndrelTextTheme OndrelTextTheme::desktop(const OndrelFontFamilies& families)
{
    OndrelTextTheme theme{.fontFamilies = families};
#define ONDREL_TEXT_THEME_DESKTOP(style, mSize, mWeight, mHeight, mSpacing, size, weight, height,  \
                                  spacing, mFamily, family)                                        \
    theme.style = textStyle(families.family, size, weight, height, spacing);
    ONDREL_TEXT_STYLES(ONDREL_TEXT_THEME_DESKTOP, std::nullopt)
#undef ONDREL_TEXT_THEME_DESKTOP
    return theme;
}

OndrelTextTheme OndrelTextTheme::lerp(const OndrelTextTheme* other, double t) const
{
    if (other == nullptr) {
        return *this;
    }
    OndrelTextTheme theme;
    theme.fontFamilies = (t >= 0.5 || std::isnan(t)) ? other->fontFamilies : fontFamilies;
#define ONDREL_TEXT_THEME_LERP(style, ...)                                                         \
    theme.style = ui::TextStyle::lerp(style, other->style, t);
    ONDREL_TEXT_STYLES(ONDREL_TEXT_THEME_LERP, none)
#undef ONDREL_TEXT_THEME_LERP
    return theme;
}

const OndrelTextTheme& ondrelText(const QWidget* widget)
{
    const OndrelTextTheme* text = ui::ThemeScope::of(widget).extension<OndrelTextTheme>();
    if (text == nullptr) {
        qFatal("ondrelText: the theme of this widget carries no OndrelTextTheme");
    }
    return *text;
}

} // namespace ondrel
