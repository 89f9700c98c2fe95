#include "platform/ui/keyed_host.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace ondrel::ui::test {
namespace {

TEST(KeyedHostTest, AnEqualKeyKeepsTheChildAndANewKeyBuildsAnew)
{
    UiHarness harness;
    auto* host = new KeyedHost(harness.root());
    int built = 0;
    const auto factory = [&](QWidget* parent) {
        ++built;
        return new QWidget(parent);
    };

    QPointer<QWidget> first = host->show(QString("conversation:a"), factory);
    EXPECT_EQ(host->show(QString("conversation:a"), factory), first.data());
    EXPECT_EQ(built, 1);

    QPointer<QWidget> second = host->show(QString("conversation:b"), factory);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(first.isNull()) << "the previous child is destroyed";
    EXPECT_EQ(host->child(), second.data());

    // Keys of different kinds never match, even when they print alike.
    host->show(qint64(7), factory);
    host->show(QString("7"), factory);
    EXPECT_EQ(built, 4);

    // An address keys by identity: a new shared value is a new child.
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(1);
    host->show(static_cast<const void*>(a.get()), factory);
    host->show(static_cast<const void*>(a.get()), factory);
    host->show(static_cast<const void*>(b.get()), factory);
    EXPECT_EQ(built, 6);
}

} // namespace
} // namespace ondrel::ui::test
