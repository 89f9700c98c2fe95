#include "app/core/presentation/theme/app_shadows.h"
#include "app/core/presentation/theme/ondrel_colors.h"
#include "app/core/presentation/theme/ondrel_text_theme.h"
#include "app/core/presentation/theme/ondrel_themes.h"
#include "platform/ui/testing/ui_harness_fixture.h"
#include "platform/ui/theme_scope.h"

#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

using ui::test::UiHarness;

TEST(OndrelThemesTest, EachThemeCarriesTheTextStylesAndItsPalette)
{
    const OndrelFontFamilies families = OndrelFontFamilies::brand();
    const ui::ThemeData light = buildLightTheme(families);
    const ui::ThemeData dark = buildDarkTheme(families);
    for (const ui::ThemeData* theme : {&light, &dark}) {
        EXPECT_EQ(theme->extensionCount(), 2u);
        ASSERT_NE(theme->extension<OndrelTextTheme>(), nullptr);
        EXPECT_EQ(*theme->extension<OndrelTextTheme>(), OndrelTextTheme::mobile(families));
    }
    EXPECT_EQ(*light.extension<OndrelColors>(), OndrelColors::light());
    EXPECT_EQ(*dark.extension<OndrelColors>(), OndrelColors::dark());
    EXPECT_EQ(light.brightness, ui::Brightness::light);
    EXPECT_EQ(dark.brightness, ui::Brightness::dark);
    EXPECT_NE(light, dark);
}

TEST(OndrelThemesTest, TheLightThemeHasNoInkAndTheDarkTheEnginesDefaults)
{
    const ui::ThemeData light = buildLightTheme(OndrelFontFamilies::brand());
    const ui::ThemeData dark = buildDarkTheme(OndrelFontFamilies::brand());
    EXPECT_EQ(light.colors.splash.alpha(), 0);
    EXPECT_EQ(light.colors.highlight.alpha(), 0);
    EXPECT_FALSE(dark.colors.splash.isValid()) << "left to the engine";
    EXPECT_EQ(light.colors.primary, dark.colors.primary) << "one brand seed";
    EXPECT_EQ(dark.colors.scaffoldBackground, OndrelColors::dark().background);
    EXPECT_EQ(dark.colors.inputLabel, OndrelColors::dark().primaryText);
    EXPECT_EQ(light.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(dark.palette().color(QPalette::Window), QColor::fromRgba(0xFF202024));
}

TEST(OndrelThemesTest, ThePopupShadowIsBlackAtAFifthEightDown)
{
    const QList<ui::BoxShadow>& popup = AppShadows::popup();
    ASSERT_EQ(popup.size(), 1);
    EXPECT_EQ(popup[0].color, QColor::fromRgba(0x33000000));
    EXPECT_EQ(popup[0].offset, QPointF(0, 8));
    EXPECT_EQ(popup[0].blurRadius, 64);
    EXPECT_EQ(popup[0].spreadRadius, 0);
}

// Paints with the palette of its theme, as the product's painted widgets do.
class PaletteSwatch : public QWidget
{
public:
    explicit PaletteSwatch(QWidget* parent) : QWidget(parent) { resize(24, 24); }
    int paints = 0;
    QColor painted;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        painted = ondrelColors(this).background;
        QPainter(this).fillRect(rect(), painted);
    }
};

TEST(OndrelThemesTest, SwitchingThemesRecoloursAButtonAndRepaintsAPaintedWidget)
{
    UiHarness harness;
    const OndrelFontFamilies families = OndrelFontFamilies::brand();
    ui::ThemeScope::set(harness.root(), buildLightTheme(families));
    auto* button = new QPushButton("Record", harness.root());
    auto* swatch = new PaletteSwatch(harness.root());
    button->show();
    swatch->show();
    harness.pumpFrames();
    const QImage lightLook = button->grab().toImage();
    const QColor lightText = button->palette().color(QPalette::ButtonText);
    const int paints = swatch->paints;
    EXPECT_EQ(swatch->painted, QColor(Qt::white));

    ui::ThemeScope::set(harness.root(), buildDarkTheme(families));
    harness.pumpFrames();
    EXPECT_NE(button->palette().color(QPalette::ButtonText), lightText);
    EXPECT_NE(button->grab().toImage(), lightLook);
    EXPECT_GT(swatch->paints, paints);
    EXPECT_EQ(swatch->painted, QColor::fromRgba(0xFF202024));
}

} // namespace
} // namespace ondrel
