#include "platform/ui/lerp.h"
#include "platform/ui/text_style.h"

#include <gtest/gtest.h>

namespace ondrel::ui {
namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

TEST(LerpTest, ColoursMoveChannelByChannelAlphaIncluded)
{
    struct Case
    {
        QRgb a, b;
        double t;
        QRgb expected;
    };
    const Case cases[] = {
        {0xFFFFFFFF, 0xFF202024, 0.0, 0xFFFFFFFF},  {0xFFFFFFFF, 0xFF202024, 1.0, 0xFF202024},
        {0xFFFFFFFF, 0xFF202024, 0.5, 0xFF8F8F91}, // 255 → 32 halfway is 143.5, cut to 143
        {0x00000000, 0xFF0000FF, 0.5, 0x7F00007F}, // alpha moves too
        {0x7A26262E, 0xBDFFFFFF, 0.25, 0x8A5C5C62},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lerp(argb(c.a), argb(c.b), c.t), argb(c.expected))
            << std::hex << c.a << " → " << c.b << " at " << c.t;
    }
}

TEST(LerpTest, AMissingColourFadesThroughItsAlpha)
{
    EXPECT_EQ(lerp(std::optional<QColor>(), std::optional<QColor>(argb(0xFF102030)), 0.5),
              argb(0x80102030));
    EXPECT_EQ(lerp(std::optional<QColor>(argb(0xFF102030)), std::optional<QColor>(), 1.0),
              argb(0x00102030));
    EXPECT_FALSE(lerp(std::optional<QColor>(), std::optional<QColor>(), 0.3).has_value());
}

TEST(LerpTest, GradientsMeetAtTheUnionOfTheirStops)
{
    const LinearGradient three(LinearGradient::topLeft, LinearGradient::bottomRight,
                               {argb(0xFFFAEFFF), argb(0xFFF6E4FF), argb(0xFFB6B4FF)},
                               {0.0, 0.2, 1.0});
    const LinearGradient flat(LinearGradient::centerLeft, LinearGradient::centerRight,
                              {argb(0xFF16171A), argb(0xFF16171A)});
    EXPECT_EQ(flat.stops(), (QList<double>{0.0, 1.0})) << "stops spread evenly when not given";

    EXPECT_EQ(LinearGradient::lerp(three, flat, 0.0), three);
    EXPECT_EQ(LinearGradient::lerp(three, flat, 1.0), flat);
    const LinearGradient half = LinearGradient::lerp(three, flat, 0.5);
    EXPECT_EQ(half.stops(), (QList<double>{0.0, 0.2, 1.0}));
    EXPECT_EQ(half.colors()[1], lerp(argb(0xFFF6E4FF), argb(0xFF16171A), 0.5));
    EXPECT_EQ(half.begin(), QPointF(-1, -0.5));
    EXPECT_EQ(half.end(), QPointF(1, 0.5));
}

TEST(LerpTest, AGradientPaintsAcrossItsBoxFromAlignmentToAlignment)
{
    const LinearGradient g(LinearGradient::topLeft, LinearGradient::bottomRight,
                           {argb(0xFF421878), argb(0xFFCE59A8), argb(0xFFE5B39A)});
    const QLinearGradient painted = g.toGradient(QRectF(10, 20, 200, 100));
    EXPECT_EQ(painted.start(), QPointF(10, 20));
    EXPECT_EQ(painted.finalStop(), QPointF(210, 120));
    ASSERT_EQ(painted.stops().size(), 3);
    EXPECT_EQ(painted.stops()[1].first, 0.5);
    EXPECT_EQ(g.sample(0.25), lerp(argb(0xFF421878), argb(0xFFCE59A8), 0.5));
}

TEST(LerpTest, TextStylesSwitchFamilyAtHalfAndInterpolateTheRest)
{
    const TextStyle body{
        .family = "Body", .size = 15, .weight = 400, .height = 1.18, .letterSpacing = -0.2};
    const TextStyle title{.family = "Title", .size = 19, .weight = 700, .height = 1.2};
    EXPECT_EQ(TextStyle::lerp(body, title, 0.49).family, "Body");
    EXPECT_EQ(TextStyle::lerp(body, title, 0.5).family, "Title");
    const TextStyle half = TextStyle::lerp(body, title, 0.5);
    EXPECT_DOUBLE_EQ(*half.size, 17.0);
    EXPECT_EQ(*half.weight, 600) << "weights step by index: 4.5 rounds to 5, weight 600";
    EXPECT_DOUBLE_EQ(*half.letterSpacing, -0.2) << "a missing side takes the other's value";
    EXPECT_EQ(TextStyle::lerp(body, title, 0.0), body);
}

TEST(LerpTest, ATextStyleBecomesAFontOfItsPixelSize)
{
    const TextStyle style{
        .family = "DejaVu Sans", .size = 13.2, .weight = 700, .letterSpacing = -0.5};
    const QFont font = style.font();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.9);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(font.letterSpacing(), -0.5);
    const TextStyle spaced{.size = 15, .height = 1.2};
    EXPECT_DOUBLE_EQ(spaced.lineHeight(), 18.0);
}

} // namespace
} // namespace ondrel::ui
