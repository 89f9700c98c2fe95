#pragma once

#include "app/core/presentation/theme/ondrel_font_families.h"
#include "platform/ui/text_style.h"

class QWidget;

namespace ondrel {

// The product's eighteen text styles: S(style, mobile size, weight, height, letter spacing,
// desktop size, weight, height, letter spacing, mobile family, desktop family). Sizes and spacing
// are logical pixels, the height a multiple of the size, `none` a spacing left unset.
#define ONDREL_TEXT_STYLES(S, none)                                                                \
    S(headline, 28, 700, 1.14, none, 28, 700, 1.14, none, headingBoldFamily, headingBoldFamily)    \
    S(display, 32, 700, 1.14, none, 32, 700, 1.14, none, headingBoldFamily, headingBoldFamily)     \
    S(headlineMedium, 26, 500, 1.23, none, 26, 500, 1.23, none, headingMediumFamily,               \
      headingMediumFamily)                                                                         \
    S(title, 19, 700, 1.2, none, 19, 700, 1.2, none, headingBoldFamily, headingBoldFamily)         \
    S(titleSmall, 17, 700, 1.11, none, 17, 700, 1.11, none, bodyBoldFamily, bodyBoldFamily)        \
    S(subtitle, 15, 500, 1.125, none, 15, 500, 1.125, -0.2, bodyMediumFamily, bodyRegularFamily)   \
    S(label, 16, 700, 1.14, -0.5, 13.2, 700, 1.14, -0.2, bodyBoldFamily, bodyBoldFamily)           \
    S(labelLarge, 17, 700, 1.14, -0.7, 13.2, 700, 1.14, -0.5, bodyBoldFamily, bodyBoldFamily)      \
    S(labelSmall, 12, 700, 1.14, none, 12, 700, 1.14, none, bodyBoldFamily, bodyBoldFamily)        \
    S(caption, 13, 500, 1.2, -0.5, 11, 500, 1.2, 0.2, bodyRegularFamily, bodyRegularFamily)        \
    S(bodyStrong, 15, 500, 1.2, -0.23, 12, 500, 1.2, none, bodyRegularFamily, bodyRegularFamily)   \
    S(footnote, 12, 500, 1.17, none, 12, 500, 1.17, none, bodyRegularFamily, bodyRegularFamily)    \
    S(footnoteRegular, 12, 400, 1.17, none, 12, 400, 1.17, none, bodyRegularFamily,                \
      bodyRegularFamily)                                                                           \
    S(body, 15, 400, 1.18, -0.2, 13, 400, 1.18, -0.15, bodyRegularFamily, bodyRegularFamily)       \
    S(bodyLarge, 16.5, 400, 1.2, -0.2, 14, 400, 1.3, -0.15, bodyRegularFamily, bodyRegularFamily)  \
    S(micro, 10, 500, 1.2, none, 10, 500, 1.2, none, bodyRegularFamily, bodyRegularFamily)         \
    S(buttonMedium, 14, 500, 1.16, none, 14, 500, 1.16, none, bodyMediumFamily, bodyMediumFamily)  \
    S(buttonBold, 14, 700, 1.16, none, 14, 700, 1.16, none, bodyBoldFamily, bodyBoldFamily)

// The text styles every screen reads from its theme (`ondrelText(widget)`), in a mobile and a
// desktop variant over the chosen font families. A style sets size, weight, line height, letter
// spacing where given and family; colour is the reader's.
struct OndrelTextTheme
{
    OndrelFontFamilies fontFamilies = {};
#define ONDREL_TEXT_THEME_DECLARE(style, ...) ui::TextStyle style = {};
    ONDREL_TEXT_STYLES(ONDREL_TEXT_THEME_DECLARE, none)
#undef ONDREL_TEXT_THEME_DECLARE

    static OndrelTextTheme mobile(const OndrelFontFamilies& families);
    static OndrelTextTheme desktop(const OndrelFontFamilies& families);

    // No other text theme gives this one. Otherwise the families are the other's from t = 0.5 on
    // (and for a t that is not a number), and each style is interpolated at t.
    OndrelTextTheme lerp(const OndrelTextTheme* other, double t) const;

    bool operator==(const OndrelTextTheme&) const = default;
};

// The text styles of `widget`'s theme. Both product themes carry them; a widget outside them is a
// programming error that stops the program.
const OndrelTextTheme& ondrelText(const QWidget* widget);

} // namespace ondrel
