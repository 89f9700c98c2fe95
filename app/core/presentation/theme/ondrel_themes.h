#pragma once

#include "app/core/presentation/theme/ondrel_font_families.h"
#include "platform/ui/theme_data.h"

namespace ondrel {

// The two application themes the app root installs (ThemeController picks one). Each carries
// exactly two extensions, the mobile OndrelTextTheme in the given families and the OndrelColors of
// its brightness, plus the engine colours of the product's standard controls; desktop layouts
// swap in the desktop text styles themselves (OndrelResponsiveWidget). Each call builds anew.
ui::ThemeData buildLightTheme(const OndrelFontFamilies& families);
ui::ThemeData buildDarkTheme(const OndrelFontFamilies& families);

// The brand seed colour: the light palette's primary, the standard button's face in both themes.
inline constexpr QRgb kBrandSeedColor = 0xFF5E4CCE;

} // namespace ondrel
