#include "app/core/presentation/theme/ondrel_fonts.h"
#include "app/core/presentation/values/ondrel_icons.h"
#include "platform/ui/font_registry.h"

#include <QFont>
#include <QRawFont>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(OndrelIconsTest, TheGlyphsRunFromXSquaredToAcknowledgement)
{
    const auto icons = OndrelIcons::icoMoon();
    ASSERT_FALSE(icons.isEmpty());
    EXPECT_EQ(icons.first().first, "x_squared");
    EXPECT_EQ(icons.first().second.codePoint, 0xF101u);
    EXPECT_EQ(icons.last().first, "acknowledgement");
    EXPECT_EQ(icons.last().second.codePoint, 0xF1E2u);
    for (qsizetype i = 1; i < icons.size(); ++i) {
        EXPECT_LT(icons[i - 1].second.codePoint, icons[i].second.codePoint) << "ascending";
    }
    for (const auto& [name, icon] : icons) {
        EXPECT_EQ(icon.family, u"OndrelIcons");
        EXPECT_FALSE(icon.matchTextDirection) << name.toStdString();
    }
}

TEST(OndrelIconsTest, LookAlikeNamesAreDifferentGlyphs)
{
    struct Pair
    {
        ui::IconData a, b;
        char32_t aPoint, bPoint;
    };
    const Pair pairs[] = {
        {OndrelIcons::cautgh_up, OndrelIcons::caught_up, 0xF1C0, 0xF1C1},
        {OndrelIcons::paperplane, OndrelIcons::paper_plane, 0xF150, 0xF151},
        {OndrelIcons::qr_code_image, OndrelIcons::qr_code, 0xF13E, 0xF13F},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(p.a.codePoint, p.aPoint);
        EXPECT_EQ(p.b.codePoint, p.bPoint);
        EXPECT_NE(p.a, p.b);
    }
}

TEST(OndrelIconsTest, TheFontFileDrawsExactlyTheListedGlyphs)
{
    ui::FontRegistry fonts;
    ASSERT_TRUE(registerOndrelFonts(fonts));
    QFont font(OndrelIcons::fontFamily.toString());
    font.setPixelSize(24);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), "OndrelIcons");
    QList<char32_t> listed;
    for (const auto& [name, icon] : OndrelIcons::icoMoon()) {
        EXPECT_TRUE(raw.supportsCharacter(icon.codePoint)) << name.toStdString();
        listed << icon.codePoint;
    }
    for (char32_t unused = 0xF100; unused <= 0xF1E3; ++unused) {
        if (!listed.contains(unused)) {
            EXPECT_FALSE(raw.supportsCharacter(unused)) << std::hex << unsigned(unused);
        }
    }
    EXPECT_FALSE(raw.supportsCharacter(U'a')) << "never a fallback for text";
}

} // namespace
} // namespace ondrel
