#include "app/core/presentation/widget/child_size_notifier.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <vector>

namespace ondrel {
namespace {

using ui::test::UiHarness;

TEST(ChildSizeNotifierTest, HandsZeroThenTheMeasuredSizeAndNothingForAnEqualSize)
{
    UiHarness harness;
    std::vector<QSizeF> handed;
    auto* child = new QWidget();
    auto* notifier = new ChildSizeNotifier(
        harness.root(),
        [&](QSizeF size, QWidget* content) {
            EXPECT_EQ(content, child);
            handed.push_back(size);
        },
        child);
    EXPECT_EQ(handed, (std::vector<QSizeF>{QSizeF(0, 0)})) << "zero at once";

    notifier->setGeometry(0, 0, 320, 48);
    notifier->show();
    harness.pumpFrames();
    EXPECT_EQ(handed, (std::vector<QSizeF>{QSizeF(0, 0), QSizeF(320, 48)}));

    // Building again at the same size hands nothing.
    notifier->rebuild();
    notifier->update();
    harness.pumpFrames();
    EXPECT_EQ(handed.size(), 2u);

    notifier->resize(200, 48);
    harness.pumpFrames();
    EXPECT_EQ(handed.back(), QSizeF(200, 48));
    EXPECT_EQ(handed.size(), 3u);
}

} // namespace
} // namespace ondrel
