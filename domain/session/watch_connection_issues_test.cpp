#include "domain/session/watch_connection_issues.h"

#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;
using namespace ondrel;

namespace {

class FakeProvider final : public InternetConnectivityProvider
{
public:
    Subject<NetworkStatus> network;
    int watched = 0;

    Stream<InternetStatus> watch() override { return {}; }
    InternetStatus status() const override { return InternetStatus::connectedWifi; }
    Stream<NetworkStatus> watchNetworkStatus() override
    {
        ++watched;
        return network.stream();
    }
};

using Timeline = std::vector<std::pair<std::chrono::milliseconds, NetworkStatus>>;

struct BannerCase
{
    const char* name;
    Timeline inputs;
    Timeline shown;
};

class BannerTimelines : public ::testing::TestWithParam<BannerCase>
{
};

constexpr NetworkStatus kConnected = NetworkStatus::connected;
constexpr NetworkStatus kRefreshing = NetworkStatus::refreshing;
constexpr NetworkStatus kSocketDown = NetworkStatus::socketDisconnected;
constexpr NetworkStatus kFailing = NetworkStatus::disconnectedOrFailing;

TEST_P(BannerTimelines, ShowsWhatTheUserShouldSee)
{
    const BannerCase& c = GetParam();
    VirtualClock clock;
    auto provider = std::make_shared<FakeProvider>();
    WatchConnectionIssues banner(provider, clock);

    Timeline shown;
    Subscription sub = banner.call().listen([&](const NetworkStatus& status) {
        shown.emplace_back(std::chrono::duration_cast<std::chrono::milliseconds>(clock.elapsed()),
                           status);
    });
    std::vector<Timer> feeds;
    for (const auto& [at, status] : c.inputs) {
        feeds.push_back(
            clock.singleShot(at, [provider, status] { provider->network.add(status); }));
    }
    clock.advance(5s);
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    WatchConnectionIssues, BannerTimelines,
    ::testing::Values(
        BannerCase{"shortRefreshIsNeverShown",
                   {{0ms, kRefreshing}, {300ms, kConnected}},
                   {{0ms, kConnected}}},
        BannerCase{"longRefreshShowsFromTheDelayUntilTheEndDelay",
                   {{0ms, kRefreshing}, {1000ms, kConnected}},
                   {{0ms, kConnected}, {400ms, kRefreshing}, {1500ms, kConnected}}},
        BannerCase{"socketDownDuringAHiddenEpisodeShowsAtOnceAndEndsIt",
                   {{0ms, kRefreshing}, {200ms, kSocketDown}, {300ms, kConnected}},
                   {{0ms, kConnected}, {200ms, kSocketDown}, {300ms, kConnected}}},
        BannerCase{"failureDuringAShownEpisodeReplacesIt",
                   {{0ms, kRefreshing}, {500ms, kFailing}, {700ms, kRefreshing}},
                   {{0ms, kConnected},
                    {400ms, kRefreshing},
                    {500ms, kFailing},
                    {700ms, kConnected},
                    {1100ms, kRefreshing}}},
        BannerCase{
            "refreshResumingAfterTheShowDelayShowsAtOnce",
            {{0ms, kRefreshing}, {300ms, kConnected}, {600ms, kRefreshing}, {700ms, kConnected}},
            {{0ms, kConnected}, {600ms, kRefreshing}, {1200ms, kConnected}}},
        BannerCase{
            "refreshResumingWithinTheEndDelayKeepsTheBannerOn",
            {{0ms, kRefreshing}, {450ms, kConnected}, {800ms, kRefreshing}, {2000ms, kConnected}},
            {{0ms, kConnected}, {400ms, kRefreshing}, {2500ms, kConnected}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WatchConnectionIssues, SubscribesOnceAndSharesItsOutput)
{
    VirtualClock clock;
    auto provider = std::make_shared<FakeProvider>();
    WatchConnectionIssues banner(provider, clock);
    EXPECT_EQ(provider->watched, 0);
    Stream<NetworkStatus> first = banner.call();
    Stream<NetworkStatus> second = banner.call();
    EXPECT_EQ(provider->watched, 1);

    std::vector<NetworkStatus> a;
    std::vector<NetworkStatus> b;
    Subscription subA = first.listen([&](const NetworkStatus& s) { a.push_back(s); });
    provider->network.add(kSocketDown);
    clock.advance(0ms);
    Subscription subB = second.listen([&](const NetworkStatus& s) { b.push_back(s); });
    clock.advance(0ms);
    EXPECT_EQ(a, (std::vector<NetworkStatus>{kConnected, kSocketDown}));
    EXPECT_EQ(b, std::vector<NetworkStatus>{kSocketDown}) << "a late listener gets the latest";
}

} // namespace
