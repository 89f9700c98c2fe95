#include "domain/session/connectivity_use_cases.h"
#include "domain/session/internet_connectivity_provider.h"
#include "platform/async/completer.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <vector>

using namespace ondrel;
using Kinds = QList<ConnectivityKind>;

namespace {

class FakeConnectivity final : public ConnectivitySource
{
public:
    Completer<Result<Kinds>> check;
    Subject<Kinds> changes;

    QCoro::Task<Result<Kinds>> checkConnectivity() override { return check.future(); }
    Stream<Kinds> connectivityChanges() override { return changes.stream(); }
};

struct Inputs
{
    BehaviorSubject<bool> socketConnected;
    BehaviorSubject<bool> breakerOpen;
    BehaviorSubject<int> liveRequests;
    int asked = 0;

    NetworkStatusInputs make()
    {
        return NetworkStatusInputs{
            .socketConnected =
                [this] {
                    ++asked;
                    return socketConnected.stream();
                },
            .breakerOpen =
                [this] {
                    ++asked;
                    return breakerOpen.stream();
                },
            .liveManagedRequests =
                [this] {
                    ++asked;
                    return liveRequests.stream();
                },
        };
    }
};

TEST(InternetStatus, LinkKindsMapByTheFirstMatchInPriorityOrder)
{
    struct Case
    {
        Kinds kinds;
        InternetStatus expected;
    };
    const std::vector<Case> cases{
        {{ConnectivityKind::wifi, ConnectivityKind::bluetooth}, InternetStatus::connectedWifi},
        {{ConnectivityKind::wifi, ConnectivityKind::mobile}, InternetStatus::connectedMobile},
        {{ConnectivityKind::bluetooth, ConnectivityKind::ethernet},
         InternetStatus::connectedEthernet},
        {{ConnectivityKind::bluetooth}, InternetStatus::connectedBluetooth},
        {{ConnectivityKind::vpn, ConnectivityKind::other}, InternetStatus::notConnected},
        {{ConnectivityKind::none}, InternetStatus::notConnected},
        {{}, InternetStatus::notConnected},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(internetStatusFromKinds(c.kinds), c.expected)
            << enumToText(kInternetStatusNames, c.expected).toStdString();
    }
}

TEST(InternetStatus, CombinedStatusPutsLinkAndBreakerFirstThenSocketThenRequests)
{
    struct Case
    {
        InternetStatus internet;
        bool socket;
        bool breakerOpen;
        int live;
        NetworkStatus expected;
    };
    const std::vector<Case> cases{
        {InternetStatus::connectedWifi, true, false, 0, NetworkStatus::connected},
        {InternetStatus::connectedWifi, true, false, 2, NetworkStatus::refreshing},
        {InternetStatus::connectedWifi, false, false, 2, NetworkStatus::socketDisconnected},
        {InternetStatus::connectedWifi, true, true, 0, NetworkStatus::disconnectedOrFailing},
        {InternetStatus::connectedEthernet, false, true, 3, NetworkStatus::disconnectedOrFailing},
        {InternetStatus::unknown, true, false, 0, NetworkStatus::disconnectedOrFailing},
        {InternetStatus::notConnected, true, false, 0, NetworkStatus::disconnectedOrFailing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(combineNetworkStatus(c.internet, c.socket, c.breakerOpen, c.live), c.expected)
            << enumToText(kNetworkStatusNames, c.expected).toStdString();
    }
}

class ProviderTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeConnectivity> platform = std::make_shared<FakeConnectivity>();
    Inputs inputs;
    std::shared_ptr<InternetConnectivityProviderImpl> provider =
        std::make_shared<InternetConnectivityProviderImpl>(platform, inputs.make());
    std::vector<InternetStatus> seen;
    Subscription watching =
        provider->watch().listen([this](const InternetStatus& status) { seen.push_back(status); });
};

TEST_F(ProviderTest, BeforeThePlatformAnswersNothingIsCertain)
{
    testkit::drainEvents();
    CheckInternetConnection check(provider);
    EXPECT_EQ(provider->status(), InternetStatus::unknown);
    EXPECT_FALSE(check.call());
    EXPECT_FALSE(check.isDefinitelyOffline());
    EXPECT_EQ(seen, std::vector<InternetStatus>{InternetStatus::unknown});

    platform->check.complete(Kinds{ConnectivityKind::none});
    testkit::drainEvents();
    EXPECT_FALSE(check.call());
    EXPECT_TRUE(check.isDefinitelyOffline());
}

TEST_F(ProviderTest, PublishesTheFirstAnswerAndThenOnlyChanges)
{
    platform->check.complete(Kinds{ConnectivityKind::wifi, ConnectivityKind::bluetooth});
    testkit::drainEvents();
    EXPECT_EQ(provider->status(), InternetStatus::connectedWifi);
    EXPECT_TRUE(CheckInternetConnection(provider).call());

    // Another list that maps to the same status, and a repeated list, publish nothing.
    platform->changes.add(Kinds{ConnectivityKind::wifi});
    platform->changes.add(Kinds{ConnectivityKind::wifi});
    platform->changes.add(Kinds{ConnectivityKind::mobile, ConnectivityKind::wifi});
    platform->changes.add(Kinds{});
    testkit::drainEvents();
    EXPECT_EQ(seen, (std::vector<InternetStatus>{
                        InternetStatus::unknown, InternetStatus::connectedWifi,
                        InternetStatus::connectedMobile, InternetStatus::notConnected}));
}

TEST_F(ProviderTest, FailedPlatformCheckLeavesTheStatusAlone)
{
    platform->check.complete(failure(OndrelError{.message = QStringLiteral("no service")}));
    testkit::drainEvents();
    EXPECT_EQ(provider->status(), InternetStatus::unknown);
    EXPECT_EQ(seen, std::vector<InternetStatus>{InternetStatus::unknown});

    GetConnectionTypeImpl type(provider);
    EXPECT_EQ(type.current(), InternetStatus::unknown);
}

TEST_F(ProviderTest, NetworkStatusFollowsEveryInputOnceAllHaveSpoken)
{
    EXPECT_EQ(inputs.asked, 0) << "the breaker and friends are asked for on first use only";
    std::vector<NetworkStatus> statuses;
    Subscription sub = provider->watchNetworkStatus().listen(
        [&](const NetworkStatus& status) { statuses.push_back(status); });
    EXPECT_EQ(inputs.asked, 3);

    platform->check.complete(Kinds{ConnectivityKind::ethernet});
    inputs.socketConnected.add(true);
    inputs.breakerOpen.add(false);
    testkit::drainEvents();
    EXPECT_TRUE(statuses.empty()) << "the live-request count has not spoken yet";

    inputs.liveRequests.add(0);
    testkit::drainEvents();
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), NetworkStatus::connected);

    inputs.liveRequests.add(2);
    testkit::drainEvents();
    EXPECT_EQ(statuses.back(), NetworkStatus::refreshing);

    inputs.socketConnected.add(false);
    testkit::drainEvents();
    EXPECT_EQ(statuses.back(), NetworkStatus::socketDisconnected);

    inputs.breakerOpen.add(true);
    testkit::drainEvents();
    EXPECT_EQ(statuses.back(), NetworkStatus::disconnectedOrFailing);

    // A second listener shares the same status and gets the latest one first.
    std::vector<NetworkStatus> late;
    Subscription second = provider->watchNetworkStatus().listen(
        [&](const NetworkStatus& status) { late.push_back(status); });
    testkit::drainEvents();
    EXPECT_EQ(inputs.asked, 3);
    EXPECT_EQ(late, std::vector<NetworkStatus>{NetworkStatus::disconnectedOrFailing});
}

TEST(GetConnectionTypeBackground, DeliversUnknownOnceAndCompletes)
{
    GetConnectionTypeBackground background;
    std::vector<InternetStatus> seen;
    bool done = false;
    Subscription sub = background.call().listen(
        [&](const InternetStatus& status) { seen.push_back(status); }, [&] { done = true; });
    testkit::drainEvents();
    EXPECT_EQ(seen, std::vector<InternetStatus>{InternetStatus::unknown});
    EXPECT_TRUE(done);
    EXPECT_EQ(background.current(), InternetStatus::unknown);
}

} // namespace
