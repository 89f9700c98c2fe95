#include "app/core/presentation/theme/ondrel_text_theme.h"
#include "platform/ui/testing/ui_harness_fixture.h"
#include "platform/ui/theme_scope.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace ondrel {
namespace {

// Each family a different name, so the table can say which one a style took.
const OndrelFontFamilies kDistinct{
    .headingBoldFamily = "HB",
    .headingMediumFamily = "HM",
    .headingRegularFamily = "HR",
    .bodyBoldFamily = "BB",
    .bodyMediumFamily = "BM",
    .bodyRegularFamily = "BR",
};

struct Values
{
    double size;
    int weight;
    double height;
    std::optional<double> spacing;
    const char* family;
};

struct StyleRow
{
    const char* name;
    ui::TextStyle OndrelTextTheme::*style;
    Values mobile;
    Values desktop;
};

constexpr std::nullopt_t none = std::nullopt;

// The eighteen styles as the product's typography lists them.
const StyleRow kStyles[] = {
    {"headline",
     &OndrelTextTheme::headline,
     {28, 700, 1.14, none, "HB"},
     {28, 700, 1.14, none, "HB"}},
    {"display",
     &OndrelTextTheme::display,
     {32, 700, 1.14, none, "HB"},
     {32, 700, 1.14, none, "HB"}},
    {"headlineMedium",
     &OndrelTextTheme::headlineMedium,
     {26, 500, 1.23, none, "HM"},
     {26, 500, 1.23, none, "HM"}},
    {"title", &OndrelTextTheme::title, {19, 700, 1.2, none, "HB"}, {19, 700, 1.2, none, "HB"}},
    {"titleSmall",
     &OndrelTextTheme::titleSmall,
     {17, 700, 1.11, none, "BB"},
     {17, 700, 1.11, none, "BB"}},
    {"subtitle",
     &OndrelTextTheme::subtitle,
     {15, 500, 1.125, none, "BM"},
     {15, 500, 1.125, -0.2, "BR"}},
    {"label", &OndrelTextTheme::label, {16, 700, 1.14, -0.5, "BB"}, {13.2, 700, 1.14, -0.2, "BB"}},
    {"labelLarge",
     &OndrelTextTheme::labelLarge,
     {17, 700, 1.14, -0.7, "BB"},
     {13.2, 700, 1.14, -0.5, "BB"}},
    {"labelSmall",
     &OndrelTextTheme::labelSmall,
     {12, 700, 1.14, none, "BB"},
     {12, 700, 1.14, none, "BB"}},
    {"caption", &OndrelTextTheme::caption, {13, 500, 1.2, -0.5, "BR"}, {11, 500, 1.2, 0.2, "BR"}},
    {"bodyStrong",
     &OndrelTextTheme::bodyStrong,
     {15, 500, 1.2, -0.23, "BR"},
     {12, 500, 1.2, none, "BR"}},
    {"footnote",
     &OndrelTextTheme::footnote,
     {12, 500, 1.17, none, "BR"},
     {12, 500, 1.17, none, "BR"}},
    {"footnoteRegular",
     &OndrelTextTheme::footnoteRegular,
     {12, 400, 1.17, none, "BR"},
     {12, 400, 1.17, none, "BR"}},
    {"body", &OndrelTextTheme::body, {15, 400, 1.18, -0.2, "BR"}, {13, 400, 1.18, -0.15, "BR"}},
    {"bodyLarge",
     &OndrelTextTheme::bodyLarge,
     {16.5, 400, 1.2, -0.2, "BR"},
     {14, 400, 1.3, -0.15, "BR"}},
    {"micro", &OndrelTextTheme::micro, {10, 500, 1.2, none, "BR"}, {10, 500, 1.2, none, "BR"}},
    {"buttonMedium",
     &OndrelTextTheme::buttonMedium,
     {14, 500, 1.16, none, "BM"},
     {14, 500, 1.16, none, "BM"}},
    {"buttonBold",
     &OndrelTextTheme::buttonBold,
     {14, 700, 1.16, none, "BB"},
     {14, 700, 1.16, none, "BB"}},
};

void expectStyle(const ui::TextStyle& style, const Values& values)
{
    EXPECT_EQ(style.size, values.size);
    EXPECT_EQ(style.weight, values.weight);
    EXPECT_EQ(style.height, values.height);
    EXPECT_EQ(style.letterSpacing, values.spacing);
    EXPECT_EQ(style.family, values.family);
    EXPECT_FALSE(style.color.has_value()) << "colour is the reader's";
}

TEST(OndrelTextThemeTest, EighteenStylesInTheirMobileAndDesktopValues)
{
    const OndrelTextTheme mobile = OndrelTextTheme::mobile(kDistinct);
    const OndrelTextTheme desktop = OndrelTextTheme::desktop(kDistinct);
    for (const StyleRow& row : kStyles) {
        SCOPED_TRACE(row.name);
        {
            SCOPED_TRACE("mobile");
            expectStyle(mobile.*row.style, row.mobile);
        }
        {
            SCOPED_TRACE("desktop");
            expectStyle(desktop.*row.style, row.desktop);
        }
    }
    EXPECT_EQ(mobile.fontFamilies, kDistinct);
    EXPECT_EQ(desktop.fontFamilies, kDistinct);
}

TEST(OndrelTextThemeTest, TheUsersFontChoicePicksTheFamilies)
{
    const OndrelFontFamilies brand = OndrelFontFamilies::fromPreference(false);
    EXPECT_EQ(brand, OndrelFontFamilies::brand());
    EXPECT_FALSE(brand.boldWeight || brand.mediumWeight || brand.regularWeight);
    EXPECT_EQ(OndrelTextTheme::mobile(brand).headline.family, "Gilroy Bold");
    EXPECT_EQ(OndrelTextTheme::mobile(brand).body.family, "Gilroy Medium");

    const OndrelFontFamilies system = OndrelFontFamilies::fromPreference(true);
    EXPECT_EQ(system.boldWeight, 700);
    EXPECT_EQ(system.regularWeight, 400);
    EXPECT_EQ(OndrelTextTheme::mobile(system).headline.family, system.headingBoldFamily);
    EXPECT_EQ(OndrelTextTheme::mobile(system).headline.weight, 700);
    EXPECT_EQ(OndrelTextTheme::mobile(system).body.weight, 400);
}

TEST(OndrelTextThemeTest, LerpTakesTheOtherFamiliesFromHalfwayOn)
{
    const OndrelTextTheme mobile = OndrelTextTheme::mobile(OndrelFontFamilies::brand());
    const OndrelTextTheme desktop = OndrelTextTheme::desktop(kDistinct);
    EXPECT_EQ(mobile.lerp(&desktop, 0.49).fontFamilies, OndrelFontFamilies::brand());
    EXPECT_EQ(mobile.lerp(&desktop, 0.5).fontFamilies, kDistinct);
    EXPECT_EQ(mobile.lerp(&desktop, std::numeric_limits<double>::quiet_NaN()).fontFamilies,
              kDistinct);
    EXPECT_DOUBLE_EQ(*mobile.lerp(&desktop, 0.5).label.size, (16 + 13.2) / 2);
    EXPECT_EQ(mobile.lerp(nullptr, 0.8), mobile);
    EXPECT_EQ(mobile.lerp(&desktop, 1.0).label, desktop.label);
    // A spacing only one side sets is kept from that side, as the engine's style lerp does.
    EXPECT_EQ(mobile.lerp(&desktop, 1.0).bodyStrong.letterSpacing, -0.23);
}

using OndrelTextThemeDeathTest = ::testing::Test;

TEST(OndrelTextThemeDeathTest, ReadingTextStylesFromAThemeWithoutThemFails)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ui::test::UiHarness harness;
    auto* widget = new QWidget(harness.root());
    EXPECT_DEATH(ondrelText(widget), "no OndrelTextTheme");
    ui::ThemeScope::set(harness.root(), ui::ThemeData{}.withExtension(
                                            OndrelTextTheme::mobile(OndrelFontFamilies::brand())));
    EXPECT_EQ(ondrelText(widget).headline.family, "Gilroy Bold");
}

} // namespace
} // namespace ondrel
