#include "app/core/presentation/theme/ondrel_fonts.h"

#include "app/core/presentation/theme/ondrel_font_families.h"
#include "app/core/presentation/values/ondrel_icons.h"
#include "platform/ui/font_registry.h"

namespace ondrel {

bool registerOndrelFonts(ui::FontRegistry& fonts)
{
    const bool icons = !fonts.addFont(OndrelIcons::fontResource()).isEmpty();
    const OndrelFontFamilies& brand = OndrelFontFamilies::brand();
    for (const QString& family : {brand.headingBoldFamily, brand.headingMediumFamily}) {
        if (!ui::FontRegistry::isAvailable(family)) {
            fonts.substitute(family, {ui::FontRegistry::systemFamily()});
        }
    }
    return icons;
}

} // namespace ondrel
