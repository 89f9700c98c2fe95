#include "platform/ui/text_style.h"

#include "platform/ui/lerp.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace ondrel::ui {

namespace {

// Fonts by the fields that make them: a handful of styles serve the whole product.
struct FontKey
{
    QString family;
    std::optional<double> size;
    std::optional<int> weight;
    std::optional<double> letterSpacing;
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.size.value_or(-1), key.weight.value_or(-1),
                      key.letterSpacing.value_or(-1e9));
}

QFont makeFont(const FontKey& key)
{
    QFont f;
    if (!key.family.isEmpty()) {
        f.setFamilies({key.family});
    }
    if (key.size) {
        f.setPointSizeF(pointsForPixels(*key.size));
    }
    if (key.weight) {
        f.setWeight(static_cast<QFont::Weight>(std::clamp(*key.weight, 1, 1000)));
    }
    if (key.letterSpacing) {
        f.setLetterSpacing(QFont::AbsoluteSpacing, *key.letterSpacing);
    }
    return f;
}

} // namespace

TextStyle TextStyle::withColor(QColor c) const
{
    TextStyle copy = *this;
    copy.color = c;
    return copy;
}

TextStyle TextStyle::withFamily(QString f) const
{
    TextStyle copy = *this;
    copy.family = std::move(f);
    return copy;
}

double pointsForPixels(double pixels)
{
    return pixels * 72.0 / 96.0;
}

QFont TextStyle::font() const
{
    static QHash<FontKey, QFont> fonts;
    const FontKey key{family, size, weight, letterSpacing};
    auto it = fonts.constFind(key);
    if (it == fonts.constEnd()) {
        it = fonts.insert(key, makeFont(key));
    }
    return *it;
}

double TextStyle::lineHeight() const
{
    if (size && height) {
        return *size * *height;
    }
    return QFontMetricsF(font()).lineSpacing();
}

TextStyle TextStyle::lerp(const TextStyle& a, const TextStyle& b, double t)
{
    TextStyle result;
    result.family = t < 0.5 ? a.family : b.family;
    result.size = lerpDouble(a.size, b.size, t);
    result.height = lerpDouble(a.height, b.height, t);
    result.letterSpacing = lerpDouble(a.letterSpacing, b.letterSpacing, t);
    if (a.weight || b.weight) {
        // Weights step through 100..900 by index, as the engine's weight interpolation does.
        const double from = a.weight.value_or(400) / 100.0 - 1.0;
        const double to = b.weight.value_or(400) / 100.0 - 1.0;
        const int index = std::clamp(static_cast<int>(std::round(lerpDouble(from, to, t))), 0, 8);
        result.weight = (index + 1) * 100;
    }
    result.color = ui::lerp(a.color, b.color, t);
    return result;
}

} // namespace ondrel::ui
