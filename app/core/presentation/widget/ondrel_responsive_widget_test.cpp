#include "app/core/presentation/theme/ondrel_colors.h"
#include "app/core/presentation/theme/ondrel_text_theme.h"
#include "app/core/presentation/theme/ondrel_themes.h"
#include "app/core/presentation/widget/ondrel_responsive_widget.h"
#include "platform/ui/testing/ui_harness_fixture.h"
#include "platform/ui/theme_scope.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

using ui::test::UiHarness;

class OndrelResponsiveWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::ThemeScope::set(harness.root(), buildLightTheme(OndrelFontFamilies::brand()));
        chooser = new OndrelResponsiveWidget(harness.root(), named("phone"), named("desktop"));
        chooser->show();
        harness.pumpFrames();
    }

    ui::ResponsiveHost::Factory named(const char* name)
    {
        return [this, name](QWidget* parent) {
            auto* child = new QWidget(parent);
            child->setObjectName(name);
            // What the child reads while it is built.
            labelSizeAtBuild = *ondrelText(child).label.size;
            return child;
        };
    }

    QString shown() const { return chooser->child() ? chooser->child()->objectName() : QString(); }

    UiHarness harness;
    OndrelResponsiveWidget* chooser = nullptr;
    double labelSizeAtBuild = 0;
};

TEST_F(OndrelResponsiveWidgetTest, TheChildSwitchesAt1100GrowingAndBelow1076Shrinking)
{
    EXPECT_EQ(shown(), "desktop");
    const std::vector<std::pair<int, const char*>> steps{
        {1100, "desktop"}, {1090, "desktop"}, {1076, "desktop"}, {1070, "phone"},
        {1090, "phone"},   {1099, "phone"},   {1100, "desktop"},
    };
    QPointer<QWidget> previous = chooser->child();
    for (const auto& [width, expected] : steps) {
        SCOPED_TRACE(width);
        harness.resizeWindow(QSize(width, 720));
        EXPECT_EQ(shown(), expected);
        if (previous && previous->objectName() == expected) {
            EXPECT_EQ(chooser->child(), previous.data()) << "kept, not rebuilt";
        }
        previous = chooser->child();
    }
    // The height never matters.
    harness.resizeWindow(QSize(1100, 200));
    EXPECT_EQ(shown(), "desktop");
}

TEST_F(OndrelResponsiveWidgetTest, TheDesktopChildReadsTheDesktopStylesAndThePhoneChildTheThemes)
{
    EXPECT_DOUBLE_EQ(labelSizeAtBuild, 13.2);
    EXPECT_DOUBLE_EQ(*ondrelText(chooser->child()).label.size, 13.2);
    EXPECT_EQ(ondrelColors(chooser->child()), OndrelColors::light()) << "the palette carried over";
    harness.resizeWindow(ui::test::WindowSize::narrow);
    EXPECT_EQ(shown(), "phone");
    EXPECT_DOUBLE_EQ(labelSizeAtBuild, 16.0);
    EXPECT_DOUBLE_EQ(*ondrelText(chooser->child()).label.size, 16.0);
}

TEST_F(OndrelResponsiveWidgetTest, ResizingAWideWindowDerivesTheDesktopThemeOncePerTheme)
{
    for (int i = 0; i < 100; ++i) {
        harness.resizeWindow(QSize(1200 + i, 700 + i % 7));
    }
    EXPECT_EQ(chooser->wideThemeDerivations(), 1);
    EXPECT_EQ(shown(), "desktop");

    ui::ThemeScope::set(harness.root(), buildDarkTheme(OndrelFontFamilies::brand()));
    harness.pumpFrames();
    EXPECT_EQ(chooser->wideThemeDerivations(), 2);
    EXPECT_EQ(ondrelColors(chooser->child()), OndrelColors::dark());
    EXPECT_DOUBLE_EQ(*ondrelText(chooser->child()).label.size, 13.2);
}

TEST_F(OndrelResponsiveWidgetTest, TheQuestionsShareTheRememberedAnswer)
{
    auto* other = new QWidget(harness.root());
    harness.resizeWindow(QSize(1090, 720));
    EXPECT_TRUE(OndrelResponsiveWidget::isWideScreen(other)) << "1090 after a wide answer";
    EXPECT_TRUE(OndrelResponsiveWidget::isDesktop(other));
    harness.resizeWindow(QSize(1070, 720));
    EXPECT_TRUE(OndrelResponsiveWidget::isNarrowScreen(other));
    harness.resizeWindow(QSize(1090, 720));
    EXPECT_FALSE(OndrelResponsiveWidget::isDesktop(other)) << "1090 after a narrow answer";
    EXPECT_TRUE(OndrelResponsiveWidget::isWideSize(QSizeF(1090, 720), true));
}

} // namespace
} // namespace ondrel
