#include "app/core/presentation/theme/app_shadows.h"

namespace ondrel {

const QList<ui::BoxShadow>& AppShadows::popup()
{
    static const QList<ui::BoxShadow> shadows{ui::BoxShadow{
        .color = QColor::fromRgba(0x33000000),
        .offset = QPointF(0, 8),
        .blurRadius = 64,
        .spreadRadius = 0,
    }};
    return shadows;
}

} // namespace ondrel
