#include "app/core/websocket/socket_test_fixture.h"
#include "app/core/websocket/web_socket_provider_impl.h"
#include "app/core/websocket/web_socket_wiring.h"
#include "domain/messages/get_socket_is_connected.h"
#include "platform/locator/locator.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

using namespace std::chrono_literals;

TEST(WebSocketWiringTest, OneProviderServesBothTypesAndIsClosedWithTheLocator)
{
    VirtualClock clock;
    testkit::TempFolder folder;
    auto locator = std::make_unique<Locator>();
    const auto repository = testing::makeLocalRepository(folder.path());
    ASSERT_TRUE(repository);
    locator->registerSingleton<LocalRepository>(repository);
    registerWebSocketProvider(*locator, clock, [] { return QStringLiteral("http://127.0.0.1:9"); });

    const auto provider = locator->get<WebSocketProviderImpl>();
    EXPECT_EQ(locator->get<WebSocketProvider>().get(),
              static_cast<WebSocketProvider*>(provider.get()));
    std::vector<SocketStatus> statuses;
    auto listening = locator->get<GetSocketIsConnected>()->call().listen(
        [&statuses](const SocketStatus& s) { statuses.push_back(s); });
    testkit::drainEvents();
    EXPECT_EQ(statuses, std::vector<SocketStatus>{SocketStatus{}});

    // Signed out: no resolver, no stored token.
    EXPECT_EQ(testkit::runTask(locator->get<WebSocketProvider>()->assertConnected()),
              SocketConnectionResult::notAuthenticated);

    // Disposing closes it: no health check starts a run any more.
    locator.reset();
    clock.advance(31s);
    EXPECT_EQ(provider->reconnectionAttempts(), 0);
    EXPECT_FALSE(provider->isReconnecting());
}

} // namespace
} // namespace ondrel
