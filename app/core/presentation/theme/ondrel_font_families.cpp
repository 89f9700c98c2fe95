#include "app/core/presentation/theme/ondrel_font_families.h"

#include "platform/ui/font_registry.h"

namespace ondrel {

const OndrelFontFamilies& OndrelFontFamilies::brand()
{
    static const OndrelFontFamilies families{
        .headingBoldFamily = QStringLiteral("Gilroy Bold"),
        .headingMediumFamily = QStringLiteral("Gilroy Medium"),
        .headingRegularFamily = QStringLiteral("Gilroy Medium"),
        .bodyBoldFamily = QStringLiteral("Gilroy Bold"),
        .bodyMediumFamily = QStringLiteral("Gilroy Medium"),
        .bodyRegularFamily = QStringLiteral("Gilroy Medium"),
    };
    return families;
}

OndrelFontFamilies OndrelFontFamilies::system()
{
    // Headings and body alike take the platform's general face ("Segoe UI" on Windows).
    const QString family = ui::FontRegistry::systemFamily();
    return OndrelFontFamilies{
        .headingBoldFamily = family,
        .headingMediumFamily = family,
        .headingRegularFamily = family,
        .bodyBoldFamily = family,
        .bodyMediumFamily = family,
        .bodyRegularFamily = family,
        .boldWeight = 700,
        .mediumWeight = 500,
        .regularWeight = 400,
    };
}

OndrelFontFamilies OndrelFontFamilies::fromPreference(bool useSystemFont)
{
    return useSystemFont ? system() : brand();
}

} // namespace ondrel
