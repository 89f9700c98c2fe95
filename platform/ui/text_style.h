#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace ondrel::ui {

// A text style as the theme describes it: what it sets and nothing more (an unset field is left to
// whoever draws the text). Sizes and letter spacing are logical pixels; the weight is the usual
// 100..900 scale; the height is the line height as a multiple of the size.
class TextStyle
{
public:
    QString family = {};
    std::optional<double> size = {};
    std::optional<int> weight = {};
    std::optional<double> height = {};
    std::optional<double> letterSpacing = {};
    std::optional<QColor> color = {};

    bool operator==(const TextStyle&) const = default;

    TextStyle withColor(QColor c) const;
    TextStyle withFamily(QString f) const;

    // The style as a QFont: family, size, weight and letter spacing (line height and colour stay
    // with the painter). Made once per distinct style and kept for the process.
    QFont font() const;
    // The line height in pixels: size × height, or the font's own line spacing without a height.
    double lineHeight() const;

    // Family and other non-numeric fields switch at t = 0.5; sizes, spacing and heights are
    // interpolated (a missing side takes the other's value); the weight moves in steps of 100;
    // colours fade through alpha when one side has none.
    static TextStyle lerp(const TextStyle& a, const TextStyle& b, double t);
};

// Logical pixels as QFont points: the UI works at 96 logical dots per inch on every platform Qt 6
// scales for, so 14 px is 10.5 pt.
double pointsForPixels(double pixels);

} // namespace ondrel::ui
