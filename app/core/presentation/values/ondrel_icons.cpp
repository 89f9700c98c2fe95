#include "app/core/presentation/values/ondrel_icons.h"

namespace ondrel {

QString OndrelIcons::fontResource()
{
    return QStringLiteral(":/ondrel/fonts/ondrel_icons.ttf");
}

QList<std::pair<QString, ui::IconData>> OndrelIcons::icoMoon()
{
    return {
#define ONDREL_ICONS_ENTRY(name, codePoint) {QStringLiteral(#name), name},
        ONDREL_ICONS(ONDREL_ICONS_ENTRY)
#undef ONDREL_ICONS_ENTRY
    };
}

} // namespace ondrel
