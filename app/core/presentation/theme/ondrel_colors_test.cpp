#include "app/core/presentation/theme/app_colors.h"
#include "app/core/presentation/theme/ondrel_colors.h"

#include <QHash>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

TEST(OndrelColorsTest, LerpReachesBothEndsAndMeetsHalfway)
{
    const OndrelColors light = OndrelColors::light();
    const OndrelColors dark = OndrelColors::dark();
    EXPECT_EQ(light.lerp(&dark, 0.0), light);
    EXPECT_EQ(light.lerp(&dark, 1.0), dark);
    const OndrelColors half = light.lerp(&dark, 0.5);
    // White and FF202024 meet halfway in each channel (fractions cut, as the engine did).
    EXPECT_EQ(half.background, argb(0xFF8F8F91));
    EXPECT_EQ(half.outline, ui::lerp(argb(0xFFD9D9E1), argb(0x0FFFFFFF), 0.5)) << "alpha too";
    EXPECT_EQ(half.brandGradient.colors()[0], ui::lerp(argb(0xFF421878), argb(0xFFBAA9FF), 0.5));
    EXPECT_EQ(light.lerp(nullptr, 0.7), light) << "no other palette: unchanged";
}

TEST(OndrelColorsTest, TheVariantsAreValuesThatDiffer)
{
    EXPECT_NE(OndrelColors::light(), OndrelColors::dark());
    EXPECT_NE(qHash(OndrelColors::light()), qHash(OndrelColors::dark()));
    OndrelColors changed = OndrelColors::light();
    changed.errorText = argb(0xFFB01F43);
    EXPECT_NE(changed, OndrelColors::light()) << "every field counts, the last too";
}

TEST(OndrelColorsTest, FieldsHoldTheirTableValues)
{
    struct Row
    {
        QColor OndrelColors::*field;
        QRgb light, dark;
    };
    // The first and last of each group, and the values written as words.
    const Row rows[] = {
        {&OndrelColors::primary, 0xFF5E4CCE, 0xFF9583F0},
        {&OndrelColors::primaryTextStrong, 0xFF0E0434, 0xFFDBD2FF},
        {&OndrelColors::background, 0xFFFFFFFF, 0xFF202024},
        {&OndrelColors::outline, 0xFFD9D9E1, 0x0FFFFFFF},
        {&OndrelColors::textDisabled, 0xFFC3C5CE, 0x73FFFFFF},
        {&OndrelColors::appBarTitle, 0xFF000000, 0xDEFFFFFF},
        {&OndrelColors::divider, 0xFFD9D9E1, 0x55FFFFFF},
        {&OndrelColors::error, 0xFFB01F42, 0xFFB01F42},
        {&OndrelColors::cardMutedBackground, 0xFFE9E9EB, 0xFF2A2A2E},
        {&OndrelColors::separator, 0xFFEAEAEA, 0x24FFFFFF},
        {&OndrelColors::primaryOverlay, 0x1F261073, 0xCC000000},
        {&OndrelColors::shadow, 0xFF26262E, 0xFF000000},
        {&OndrelColors::floatingChip, 0xFFFFFFFF, 0xFF3B3B3E},
        {&OndrelColors::errorText, 0xFFB01F42, 0xFFFFB4C6},
    };
    const OndrelColors light = OndrelColors::light();
    const OndrelColors dark = OndrelColors::dark();
    for (const Row& row : rows) {
        EXPECT_EQ(light.*row.field, argb(row.light)) << std::hex << row.light;
        EXPECT_EQ(dark.*row.field, argb(row.dark)) << std::hex << row.dark;
    }
    EXPECT_EQ(light.shareBackgroundGradient.stops(), (QList<double>{0.0, 0.2, 1.0}));
    EXPECT_EQ(dark.shareBackgroundGradient.begin(), ui::LinearGradient::centerLeft);
    EXPECT_EQ(light.brandGradient.begin(), ui::LinearGradient::topLeft);
}

TEST(OndrelColorsTest, FixedColoursAreTheLightOpacities)
{
    EXPECT_EQ(AppColors::ondrelOndrelOpacity32(), OndrelColors::light().textOpacity32);
    EXPECT_EQ(AppColors::ondrelOndrelOpacity48(), OndrelColors::light().textOpacity48);
    EXPECT_EQ(AppColors::ondrelQrCodeGradient(),
              (QList<QColor>{argb(0xFF6C75DD), argb(0xFF967ADE), argb(0xFFBD8DE3)}));
}

} // namespace
} // namespace ondrel
