#include "app/core/presentation/theme/ondrel_colors.h"

#include "platform/ui/theme_scope.h"

#include <QHashFunctions>

namespace ondrel {

namespace {

using ui::LinearGradient;

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

LinearGradient brandGradientLight()
{
    return LinearGradient(LinearGradient::topLeft, LinearGradient::bottomRight,
                          {argb(0xFF421878), argb(0xFFCE59A8), argb(0xFFE5B39A)});
}

LinearGradient brandGradientDark()
{
    return LinearGradient(LinearGradient::topLeft, LinearGradient::bottomRight,
                          {argb(0xFFBAA9FF), argb(0xFFCE59A8), argb(0xFFE5B39A)});
}

LinearGradient shareGradientLight()
{
    return LinearGradient(LinearGradient::topLeft, LinearGradient::bottomRight,
                          {argb(0xFFFAEFFF), argb(0xFFF6E4FF), argb(0xFFB6B4FF)}, {0.0, 0.2, 1.0});
}

LinearGradient shareGradientDark()
{
    // A flat colour, written as a gradient so both variants have the same kind of value.
    return LinearGradient(LinearGradient::centerLeft, LinearGradient::centerRight,
                          {argb(0xFF16171A), argb(0xFF16171A)});
}

} // namespace

OndrelColors OndrelColors::light()
{
    OndrelColors c;
#define ONDREL_COLORS_LIGHT_COLOR(field, light, dark) c.field = argb(light);
#define ONDREL_COLORS_LIGHT_GRADIENT(field, light, dark) c.field = light;
    ONDREL_COLORS_FIELDS(ONDREL_COLORS_LIGHT_COLOR, ONDREL_COLORS_LIGHT_GRADIENT)
#undef ONDREL_COLORS_LIGHT_COLOR
#undef ONDREL_COLORS_LIGHT_GRADIENT
    return c;
}

OndrelColors OndrelColors::dark()
{
    OndrelColors c;
#define ONDREL_COLORS_DARK_COLOR(field, light, dark) c.field = argb(dark);
#define ONDREL_COLORS_DARK_GRADIENT(field, light, dark) c.field = dark;
    ONDREL_COLORS_FIELDS(ONDREL_COLORS_DARK_COLOR, ONDREL_COLORS_DARK_GRADIENT)
#undef ONDREL_COLORS_DARK_COLOR
#undef ONDREL_COLORS_DARK_GRADIENT
    return c;
}

OndrelColors OndrelColors::lerp(const OndrelColors* other, double t) const
{
    if (other == nullptr) {
        return *this;
    }
    OndrelColors c;
#define ONDREL_COLORS_LERP_COLOR(field, light, dark) c.field = ui::lerp(field, other->field, t);
#define ONDREL_COLORS_LERP_GRADIENT(field, light, dark)                                            \
    c.field = ui::LinearGradient::lerp(field, other->field, t);
    ONDREL_COLORS_FIELDS(ONDREL_COLORS_LERP_COLOR, ONDREL_COLORS_LERP_GRADIENT)
#undef ONDREL_COLORS_LERP_COLOR
#undef ONDREL_COLORS_LERP_GRADIENT
    return c;
}

size_t qHash(const OndrelColors& colors, size_t seed)
{
    const auto combine = [](size_t seed, auto value) {
        return seed ^ (::qHash(value) + 0x9e3779b9 + (seed << 6) + (seed >> 2));
    };
#define ONDREL_COLORS_HASH_COLOR(field, light, dark) seed = combine(seed, colors.field.rgba());
#define ONDREL_COLORS_HASH_GRADIENT(field, light, dark)                                            \
    for (const QColor& color : colors.field.colors()) {                                            \
        seed = combine(seed, color.rgba());                                                        \
    }                                                                                              \
    for (double stop : colors.field.stops()) {                                                     \
        seed = combine(seed, stop);                                                                \
    }
    ONDREL_COLORS_FIELDS(ONDREL_COLORS_HASH_COLOR, ONDREL_COLORS_HASH_GRADIENT)
#undef ONDREL_COLORS_HASH_COLOR
#undef ONDREL_COLORS_HASH_GRADIENT
    return seed;
}

const OndrelColors& ondrelColors(const QWidget* widget)
{
    const OndrelColors* colors = ui::ThemeScope::of(widget).extension<OndrelColors>();
    if (colors == nullptr) {
        qFatal("ondrelColors: the theme of this widget carries no OndrelColors");
    }
    return *colors;
}

} // namespace ondrel
