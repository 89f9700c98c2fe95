#include "platform/ui/lerp.h"
#include "platform/ui/testing/ui_harness_fixture.h"
#include "platform/ui/theme_controller.h"
#include "platform/ui/theme_scope.h"

#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace ondrel::ui::test {
namespace {

// A product extension as the product writes them.
struct Accent
{
    QColor color;
    bool operator==(const Accent&) const = default;
    Accent lerp(const Accent* other, double t) const
    {
        return other ? Accent{ui::lerp(color, other->color, t)} : *this;
    }
};

// Paints in the accent of its theme and counts its paints.
class AccentSwatch : public QWidget
{
public:
    explicit AccentSwatch(QWidget* parent) : QWidget(parent) { resize(20, 20); }
    int paints = 0;
    QColor lastPainted;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        const Accent* accent = ThemeScope::of(this).extension<Accent>();
        lastPainted = accent ? accent->color : QColor();
        QPainter(this).fillRect(rect(), lastPainted);
    }
};

ThemeData themeWith(Brightness brightness, QColor scaffold, QColor accent)
{
    ThemeData data;
    data.brightness = brightness;
    data.fontFamilies = {UiHarness::fontFamily()};
    data.colors.scaffoldBackground = scaffold;
    data.colors.text = brightness == Brightness::dark ? QColor(Qt::white) : QColor(0x26262E);
    return data.withExtension(Accent{accent});
}

class ThemeScopeTest : public ::testing::Test
{
protected:
    UiHarness harness;
};

TEST_F(ThemeScopeTest, TheNearestThemeWinsAndClearingFallsBackToTheOneAbove)
{
    auto* popup = new QWidget(harness.root());
    auto* content = new QWidget(popup);
    const ThemeData app = themeWith(Brightness::light, Qt::white, Qt::red);
    const ThemeData own = themeWith(Brightness::dark, Qt::black, Qt::blue);
    ThemeScope::set(harness.root(), app);
    EXPECT_EQ(ThemeScope::of(content), app);
    ThemeScope::set(popup, own);
    EXPECT_EQ(ThemeScope::of(content), own);
    EXPECT_EQ(content->palette().color(QPalette::Window), QColor(Qt::black));
    ThemeScope::clear(popup);
    EXPECT_EQ(ThemeScope::of(content), app);
    EXPECT_EQ(content->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(ThemeScopeTest, ASwitchRecoloursQtWidgetsAndRepaintsPaintedOnes)
{
    ThemeScope::set(harness.root(), themeWith(Brightness::light, Qt::white, Qt::red));
    auto* button = new QPushButton("Send", harness.root());
    auto* swatch = new AccentSwatch(harness.root());
    button->show();
    swatch->show();
    harness.pumpFrames();
    const QImage lightButton = button->grab().toImage();
    const int paintsBefore = swatch->paints;
    EXPECT_EQ(swatch->lastPainted, QColor(Qt::red));

    ThemeScope::set(harness.root(), themeWith(Brightness::dark, QColor(0x202024), Qt::blue));
    harness.pumpFrames();
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::white));
    EXPECT_NE(button->grab().toImage(), lightButton);
    EXPECT_GT(swatch->paints, paintsBefore);
    EXPECT_EQ(swatch->lastPainted, QColor(Qt::blue));

    // Only an extension changes, the palette stays: painted widgets still repaint.
    const int paintsMid = swatch->paints;
    ThemeScope::set(harness.root(), themeWith(Brightness::dark, QColor(0x202024), Qt::green));
    harness.pumpFrames();
    EXPECT_GT(swatch->paints, paintsMid);
    EXPECT_EQ(swatch->lastPainted, QColor(Qt::green));
}

TEST_F(ThemeScopeTest, WatchersSeeTheCurrentThemeThenEachNewOne)
{
    auto* screen = new QWidget(harness.root());
    std::vector<Brightness> seen;
    ThemeScope::set(harness.root(), themeWith(Brightness::light, Qt::white, Qt::red));
    Subscription sub = ThemeScope::watch(screen).listen(
        [&](const ThemeData& data) { seen.push_back(data.brightness); });
    harness.pumpFrames();
    ThemeScope::set(harness.root(), themeWith(Brightness::dark, Qt::black, Qt::red));
    harness.pumpFrames();
    EXPECT_EQ(seen, (std::vector<Brightness>{Brightness::light, Brightness::dark}));
}

TEST_F(ThemeScopeTest, ThemesCompareByTheirValuesAndExtensionsInAnyOrder)
{
    struct Other
    {
        int n = 0;
        bool operator==(const Other&) const = default;
        Other lerp(const Other*, double) const { return *this; }
    };
    const ThemeData base = themeWith(Brightness::light, Qt::white, Qt::red);
    EXPECT_EQ(base.withExtension(Other{1}), ThemeData{base}.withExtension(Other{1}));
    EXPECT_EQ(base.withExtension(Other{1}).extensionCount(), 2u);
    EXPECT_NE(base.withExtension(Other{1}), base.withExtension(Other{2}));
    EXPECT_EQ(
        base.withoutExtension<Accent>().withExtension(Other{1}).withExtension(Accent{Qt::red}),
        base.withExtension(Other{1}));
    EXPECT_EQ(base.withExtension(Accent{Qt::blue}).extension<Accent>()->color, QColor(Qt::blue));
    EXPECT_EQ(base.withExtension(Accent{Qt::blue}).extensionCount(), 1u) << "replaced, not added";
    EXPECT_EQ(ThemeData{}.extension<Accent>(), nullptr);
}

class FakeAppearance final : public SystemAppearance
{
public:
    Brightness brightness() const override { return subject.value(); }
    Stream<Brightness> watchBrightness() const override { return subject.stream(); }
    BehaviorSubject<Brightness> subject{Brightness::light};
};

TEST_F(ThemeScopeTest, TheControllerFollowsTheModeAndForSystemTheSystem)
{
    FakeAppearance appearance;
    BehaviorSubject<ThemeMode> mode(ThemeMode::system);
    const ThemeData light = themeWith(Brightness::light, Qt::white, Qt::red);
    const ThemeData dark = themeWith(Brightness::dark, Qt::black, Qt::blue);
    ThemeController controller(
        {.root = harness.root(), .appearance = appearance, .modes = mode.stream()}, light, dark);
    harness.pumpFrames();
    EXPECT_EQ(ThemeScope::of(harness.root()), light);

    appearance.subject.add(Brightness::dark);
    harness.pumpFrames();
    EXPECT_EQ(ThemeScope::of(harness.root()), dark);

    mode.add(ThemeMode::light);
    harness.pumpFrames();
    EXPECT_EQ(ThemeScope::of(harness.root()), light) << "the user's choice beats the system";

    const ThemeData otherLight = light.withExtension(Accent{Qt::green});
    controller.setThemes(otherLight, dark);
    EXPECT_EQ(ThemeScope::of(harness.root()), otherLight);
}

} // namespace
} // namespace ondrel::ui::test
