#include "platform/ui/scope.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace ondrel::ui::test {
namespace {

struct Flavour
{
    QString name;
};

class ScopeTest : public ::testing::Test
{
protected:
    UiHarness harness;
};

TEST_F(ScopeTest, TheNearestProviderWins)
{
    auto* outer = new QWidget(harness.root());
    auto* inner = new QWidget(outer);
    auto* leaf = new QWidget(inner);
    Scope::provide<Flavour>(outer, std::make_shared<Flavour>(Flavour{"outer"}));
    EXPECT_EQ(Scope::require<Flavour>(leaf).name, "outer");

    Scope::provide<Flavour>(inner, std::make_shared<Flavour>(Flavour{"inner"}));
    EXPECT_EQ(Scope::require<Flavour>(leaf).name, "inner");
    EXPECT_EQ(Scope::require<Flavour>(inner).name, "inner") << "a widget sees what it provides";
    EXPECT_EQ(Scope::require<Flavour>(outer).name, "outer");
    EXPECT_TRUE(Scope::providedAbove<Flavour>(inner));
    EXPECT_FALSE(Scope::providedAbove<Flavour>(outer));

    Scope::provide<Flavour>(inner, std::make_shared<Flavour>(Flavour{"again"}));
    EXPECT_EQ(Scope::require<Flavour>(leaf).name, "again") << "providing again replaces";
}

TEST_F(ScopeTest, EntriesDieWithTheirWidget)
{
    auto* outer = new QWidget(harness.root());
    auto* inner = new QWidget(outer);
    auto owned = std::make_shared<Flavour>(Flavour{"owned"});
    std::weak_ptr<Flavour> watch = owned;
    Scope::provide<Flavour>(inner, std::move(owned));
    auto* leaf = new QWidget(inner);
    EXPECT_EQ(Scope::find<Flavour>(leaf), watch.lock().get());

    delete inner;
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Scope::find<Flavour>(outer), nullptr);

    // A widget made later at the same place starts with nothing.
    auto* fresh = new QWidget(outer);
    EXPECT_EQ(Scope::find<Flavour>(fresh), nullptr);
}

TEST_F(ScopeTest, ANonOwningEntryLeavesTheValueToItsOwner)
{
    Flavour process{"process-wide"};
    auto* screen = new QWidget(harness.root());
    Scope::provide<Flavour>(harness.root(), process);
    EXPECT_EQ(Scope::find<Flavour>(screen), &process);
    EXPECT_TRUE(Scope::withdraw<Flavour>(harness.root(), &process));
    EXPECT_EQ(Scope::find<Flavour>(screen), nullptr);
}

TEST_F(ScopeTest, TheHarnessProvidesTheServicesScreensLookUp)
{
    auto* screen = new QWidget(harness.root());
    EXPECT_EQ(&Scope::require<Clock>(screen), &harness.clock());
    EXPECT_EQ(&Scope::require<FrameScheduler>(screen), &harness.frames());
    EXPECT_EQ(&LayoutSwitch::of(screen), &harness.layoutSwitch());
}

using ScopeDeathTest = ScopeTest;

TEST_F(ScopeDeathTest, AMissingRequireStopsTheProgramNamingTheType)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* orphan = new QWidget(harness.root());
    orphan->setObjectName("orphan");
    EXPECT_DEATH(Scope::require<Flavour>(orphan), "Flavour.*orphan");
}

} // namespace
} // namespace ondrel::ui::test
