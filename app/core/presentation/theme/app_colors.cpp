#include "app/core/presentation/theme/app_colors.h"

#include "platform/ui/lerp.h"

namespace ondrel {

const QColor& AppColors::ondrelOndrelOpacity32()
{
    static const QColor color = ui::withOpacity(QColor::fromRgba(0xFF26262E), 0.32);
    return color;
}

const QColor& AppColors::ondrelOndrelOpacity48()
{
    static const QColor color = ui::withOpacity(QColor::fromRgba(0xFF26262E), 0.48);
    return color;
}

const QList<QColor>& AppColors::ondrelQrCodeGradient()
{
    static const QList<QColor> colors{QColor::fromRgba(0xFF6C75DD), QColor::fromRgba(0xFF967ADE),
                                      QColor::fromRgba(0xFFBD8DE3)};
    return colors;
}

} // namespace ondrel
