#include "app/core/system/ond_platform_impl.h"
#include "app/core/system/reserved_regions/reserved_regions.h"
#include "app/core/system/spotlight/app_core_spotlight.h"
#include "platform/channels/testing/fake_host.h"
#include "platform/testkit/test_support.h"
#include "platform/ui/route_stack.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace ondrel {
namespace {

using channels::ChannelMap;
using channels::ChannelValue;
using channels::MethodResult;
using channels::testing::FakeHost;

const std::string kSpotlight = AppCoreSpotlight::kChannelName;

class AppCoreSpotlightTest : public ::testing::Test
{
protected:
    MethodResult hostCalls(const std::string& method, ChannelValue arguments)
    {
        std::optional<MethodResult> answer;
        host.callModule(kSpotlight, {method, std::move(arguments)},
                        [&answer](MethodResult r) { answer = r; });
        EXPECT_TRUE(testkit::waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(MethodResult::notImplemented());
    }

    FakeHost host;
    channels::MessengerClient messenger{host.messenger()};
    AppCoreSpotlight spotlight{messenger};
    std::vector<AppSpotlightUserActivity> selected;
};

TEST_F(AppCoreSpotlightTest, aSelectionReachesTheCallback)
{
    spotlight.configure([this](const AppSpotlightUserActivity& a) { selected.push_back(a); });
    const ChannelMap item{{"key", "k"},
                          {"uniqueIdentifier", "c1"},
                          {"workSpaceGuid", "w1"},
                          {"userInfo", ChannelMap{}}};
    EXPECT_EQ(hostCalls("onSearchableItemSelected", item), MethodResult::success());
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], (AppSpotlightUserActivity{.key = QStringLiteral("k"),
                                                     .uniqueIdentifier = QStringLiteral("c1"),
                                                     .workSpaceGuid = QStringLiteral("w1")}));
    // Written back in its own key order, and as JSON text.
    const ChannelMap written = selected[0].toMap();
    EXPECT_EQ(written.keyAt(0), "key");
    EXPECT_EQ(written.keyAt(3), "userInfo");
    EXPECT_EQ(written, item);
    EXPECT_EQ(selected[0].toJson(),
              QStringLiteral(
                  R"({"key":"k","uniqueIdentifier":"c1","workSpaceGuid":"w1","userInfo":{}})"));
}

TEST_F(AppCoreSpotlightTest, otherMethodsAndMalformedItemsAreAnsweredWithErrors)
{
    spotlight.configure([this](const AppSpotlightUserActivity& a) { selected.push_back(a); });
    EXPECT_EQ(hostCalls("somethingElse", {}),
              MethodResult::failure("unsupported", "Unrecognized JSON message"));

    struct Case
    {
        const char* name;
        ChannelValue arguments;
    };
    const std::vector<Case> malformed = {
        {"not a map", "k"},
        {"no userInfo", ChannelMap{{"key", "k"}}},
        {"userInfo not a map", ChannelMap{{"userInfo", ChannelValue::List{}}}},
        {"a text field of another type",
         ChannelMap{{"uniqueIdentifier", std::int32_t{3}}, {"userInfo", ChannelMap{}}}},
    };
    for (const Case& c : malformed) {
        SCOPED_TRACE(c.name);
        const MethodResult answer = hostCalls("onSearchableItemSelected", c.arguments);
        ASSERT_TRUE(answer.isError());
        EXPECT_EQ(answer.error()->code, "bad-arguments");
    }
    EXPECT_TRUE(selected.empty());

    // Absent and null text fields are absent; userInfo is copied as it came.
    EXPECT_EQ(hostCalls("onSearchableItemSelected",
                        ChannelMap{{"key", ChannelValue()},
                                   {"userInfo", ChannelMap{{"n", std::int64_t{5}}}}}),
              MethodResult::success());
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].key, std::nullopt);
    EXPECT_EQ(selected[0].userInfo, (ChannelMap{{"n", std::int64_t{5}}}));
}

TEST(ReservedRegions, isForAllowsLessThanOnePixelInEachDirection)
{
    const ReservedRegions regions{.size = QSizeF(1280, 720)};
    EXPECT_TRUE(regions.isFor(QSizeF(1280.4, 719.2)));
    EXPECT_FALSE(regions.isFor(QSizeF(1281, 720)));
    EXPECT_FALSE(regions.isFor(QSizeF(1280, 719)));
    EXPECT_FALSE(regions.isFor(QSizeF(std::numeric_limits<double>::quiet_NaN(), 720)));
    EXPECT_FALSE(ReservedRegions{}.isFor(QSizeF(1280, 720)));
}

TEST(ReservedRegions, activeKeepsTheActiveOcclusionsInOrder)
{
    const ReservedRegion inactive{
        .kind = ReservedRegionKind::occlusion, .rect = QRectF(0, 0, 10, 10), .active = false};
    const ReservedRegion first{
        .kind = ReservedRegionKind::occlusion, .rect = QRectF(0, 0, 20, 20), .active = true};
    const ReservedRegion other{
        .kind = ReservedRegionKind::other, .rect = QRectF(5, 5, 5, 5), .active = true};
    const ReservedRegion second{
        .kind = ReservedRegionKind::occlusion, .rect = QRectF(30, 0, 20, 20), .active = true};
    const ReservedRegions regions{.size = QSizeF(100, 100),
                                  .regions = {inactive, first, other, second}};
    std::vector<ReservedRegion> active;
    for (const ReservedRegion& region : regions.active()) {
        active.push_back(region);
    }
    EXPECT_EQ(active, (std::vector<ReservedRegion>{first, second}));
}

TEST(OndPlatformImpl, currentRouteIsTheRoutersCurrentRoute)
{
    ui::RouteStack router;
    OndPlatformImpl platform(router);
    EXPECT_EQ(platform.currentRoute(), QString());
    ui::RouteName name{.path = QStringLiteral("/a/messages")};
    name.set(QStringLiteral("conversation_id"), QStringLiteral("c1"));
    router.push(ui::RouteRequest{.name = name});
    EXPECT_EQ(platform.currentRoute(), QStringLiteral("/a/messages?conversation_id=c1"));
}

} // namespace
} // namespace ondrel
