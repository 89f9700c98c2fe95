#pragma once

#include <QColor>
#include <QList>

namespace ondrel {

// Fixed colours that do not change with the theme, each made once at first use.
class AppColors
{
public:
    // FF26262E at 32 and 48 percent alpha: the light palette's textOpacity32 and textOpacity48.
    static const QColor& ondrelOndrelOpacity32();
    static const QColor& ondrelOndrelOpacity48();
    // The QR code logo, the gradient button, the AI backgrounds and the voice-cloning screens.
    static const QList<QColor>& ondrelQrCodeGradient();
};

} // namespace ondrel
