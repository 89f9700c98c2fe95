#include "platform/ui/binder.h"
#include "platform/ui/fake_controller_fixture.h"
#include "platform/ui/plain_label.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace ondrel::ui::test {
namespace {

std::tuple<int> countOf(const FakeState& s)
{
    return {s.count};
}

// A widget bound to one field of its controller, as screens are.
class CountLabel : public PlainLabel
{
public:
    CountLabel(QWidget* parent, FakeController& controller) : PlainLabel(parent)
    {
        binder.bind("count", controller, &countOf,
                    [this](const std::tuple<int>& c) { setText(QString::number(std::get<0>(c))); });
    }
    Binder binder;
};

class BinderTest : public ::testing::Test
{
protected:
    UiHarness harness;
    FakeController controller;
};

TEST_F(BinderTest, AppliesOnceAtTheStartAndThenOnlyWhenTheSelectionChanges)
{
    auto* label = new CountLabel(harness.root(), controller);
    // Bound to a holder of the current state: applied before the first loop turn.
    EXPECT_EQ(label->binder.appliedCount("count"), 1);
    EXPECT_EQ(label->fullText(), "0");
    harness.pumpFrames();
    EXPECT_EQ(label->binder.appliedCount("count"), 1); // the replayed current state is no change

    for (int i = 1; i <= 10; ++i) {
        controller.emitState(FakeState{.count = 0, .title = "t", .noise = i});
        harness.pumpFrames();
    }
    EXPECT_EQ(label->binder.appliedCount("count"), 1);

    controller.emitState(FakeState{.count = 5, .title = "t", .noise = 10});
    harness.pumpFrames();
    EXPECT_EQ(label->binder.appliedCount("count"), 2);
    EXPECT_EQ(label->fullText(), "5");
}

TEST_F(BinderTest, ABoundStreamAppliesAtItsFirstValue)
{
    BehaviorSubject<FakeState> subject(FakeState{.count = 3});
    Binder binder;
    QString shown;
    binder.bind("count", subject.stream(), &countOf,
                [&](const std::tuple<int>& c) { shown = QString::number(std::get<0>(c)); });
    EXPECT_EQ(binder.appliedCount("count"), 0);
    harness.pumpFrames();
    EXPECT_EQ(binder.appliedCount("count"), 1);
    EXPECT_EQ(shown, "3");
}

TEST_F(BinderTest, ListenSeesEachMatchingChangeOnceWithItsPreviousState)
{
    Binder binder;
    std::vector<std::pair<int, int>> seen;
    binder.listen(
        "count changed", controller,
        [](const FakeState& prev, const FakeState& next) { return prev.count != next.count; },
        [&](const FakeState& prev, const FakeState& next) {
            seen.emplace_back(prev.count, next.count);
        });
    harness.pumpFrames();
    EXPECT_TRUE(seen.empty()); // the current state is where it starts, not a change

    controller.emitState(FakeState{.count = 0, .noise = 1}); // another field: no match
    harness.pumpFrames();
    controller.emitState(FakeState{.count = 2, .noise = 1});
    harness.pumpFrames();
    controller.emitState(FakeState{.count = 2, .noise = 2});
    harness.pumpFrames();
    controller.emitState(FakeState{.count = 7, .noise = 2});
    harness.pumpFrames();

    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 2}, {2, 7}}));
    EXPECT_EQ(binder.appliedCount("count changed"), 2);
}

TEST_F(BinderTest, NothingIsAppliedAfterTheWidgetIsGone)
{
    int applied = 0;
    {
        Binder binder;
        binder.bind("count", controller, &countOf, [&](const std::tuple<int>&) { ++applied; });
        controller.emitState(FakeState{.count = 1});
    } // the change is queued when the binder goes
    harness.pumpFrames();
    EXPECT_EQ(applied, 1);
}

} // namespace
} // namespace ondrel::ui::test
