#include "app/core/presentation/theme/ondrel_themes.h"

#include "app/core/presentation/theme/ondrel_colors.h"
#include "app/core/presentation/theme/ondrel_text_theme.h"

namespace ondrel {

namespace {

// What both themes share: the brand colour, and the base font of Qt's own widgets (the body
// face at 14 pixels, the body-large size of the restyled engine text).
ui::ThemeData baseTheme(ui::Brightness brightness, const OndrelFontFamilies& families)
{
    ui::ThemeData theme;
    theme.brightness = brightness;
    theme.fontFamilies = {families.bodyRegularFamily};
    theme.fontSize = 14;
    theme.colors.primary = QColor::fromRgba(kBrandSeedColor);
    theme.colors.onPrimary = Qt::white;
    return theme;
}

} // namespace

ui::ThemeData buildLightTheme(const OndrelFontFamilies& families)
{
    ui::ThemeData theme = baseTheme(ui::Brightness::light, families);
    ui::ThemeColors& c = theme.colors;
    c.text = QColor::fromRgba(0xFF26262E);
    c.scaffoldBackground = Qt::white;
    c.canvas = Qt::white;
    c.card = Qt::white;
    c.icon = QColor::fromRgba(0xFF26262E);
    c.appBarBackground = Qt::white;
    c.appBarForeground = QColor::fromRgba(0xFF26262E);
    c.bottomBarBackground = Qt::white;
    c.divider = QColor::fromRgba(0xFFEDEDF3);
    // No ink splash or highlight under the light theme.
    c.splash = Qt::transparent;
    c.highlight = Qt::transparent;
    c.switchThumb = QColor::fromRgba(0xFF5E4CCE);
    c.switchTrack = QColor::fromRgba(0xFFE3E1FF);
    c.inputLabel = QColor::fromRgba(0xFF261073);
    c.inputHelper = QColor::fromRgba(0xFFF6F6FB);
    c.inputHint = QColor::fromRgba(0xFFAEB0BC);
    c.inputError = QColor::fromRgba(0xFFB01F42);
    c.inputPrefix = QColor::fromRgba(0xFFBBBBBB);
    c.inputFill = QColor::fromRgba(0xFFF6F6FB);
    c.inputBorder = QColor::fromRgba(0xFFEDEDF3);
    return theme.withExtension(OndrelTextTheme::mobile(families))
        .withExtension(OndrelColors::light());
}

ui::ThemeData buildDarkTheme(const OndrelFontFamilies& families)
{
    const OndrelColors palette = OndrelColors::dark();
    ui::ThemeData theme = baseTheme(ui::Brightness::dark, families);
    ui::ThemeColors& c = theme.colors;
    c.text = Qt::white;
    c.scaffoldBackground = palette.background;
    c.canvas = QColor::fromRgba(0xFF09041B);
    c.card = QColor::fromRgba(0xFF1F0E5A);
    c.icon = Qt::white;
    c.appBarBackground = QColor::fromRgba(0xFF1F0E5A);
    c.appBarForeground = Qt::white;
    c.bottomBarBackground = QColor::fromRgba(0xFF09041B);
    c.dialogBackground = QColor::fromRgba(0xFF09041B);
    // Divider, splash, highlight and switch: the engine's dark defaults.
    c.inputLabel = palette.primaryText;
    c.inputHelper = palette.textOpacity32;
    c.inputHint = palette.textOpacity32;
    c.inputError = palette.error;
    c.inputPrefix = palette.textPrimary;
    c.inputFill = palette.surface;
    c.inputBorder = palette.border;
    return theme.withExtension(OndrelTextTheme::mobile(families)).withExtension(palette);
}

} // namespace ondrel
