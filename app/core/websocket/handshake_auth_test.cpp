#include "app/core/websocket/handshake_auth.h"
#include "platform/async/completer.h"
#include "platform/async/virtual_clock_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json = nlohmann::ordered_json;
using namespace std::chrono_literals;

const HandshakeCredential kFirst{.key = QStringLiteral("hvtoken"), .value = QStringLiteral("t1")};
const HandshakeCredential kFresh{.key = QStringLiteral("authorization"),
                                 .value = QStringLiteral("Bearer b2")};

// A handshake auth whose resolve answers what the test says, when it says.
struct AuthRig
{
    VirtualClock clock;
    std::optional<Completer<std::optional<HandshakeCredential>>> resolving;
    int resolves = 0;
    bool current = true;
    QStringList errors;
    std::shared_ptr<HandshakeAuth> auth = HandshakeAuth::create(
        HandshakeAuth::Deps{
            .credential = kFirst,
            .resolve = [this]() -> QCoro::Task<std::optional<HandshakeCredential>> {
                ++resolves;
                resolving.emplace();
                return resolving->future();
            },
            .isCurrent = [this] { return current; },
            .onError = [this](const LoggedError& error) { errors.append(error.toString()); },
        },
        clock);

    // Asks for one handshake; the answer lands in the returned slot.
    std::shared_ptr<std::optional<json>> ask()
    {
        auto slot = std::make_shared<std::optional<json>>();
        auth->call(SocketIoClient::AuthAnswer([slot](const json& value) { *slot = value; }));
        return slot;
    }
};

TEST(HandshakeAuthTest, TheFirstHandshakeWithinFifteenSecondsReusesTheResolvedCredential)
{
    AuthRig rig;
    rig.clock.advance(15s);
    const auto first = rig.ask();
    ASSERT_TRUE(*first);
    EXPECT_EQ(**first, (json{{"hvtoken", "t1"}}));
    EXPECT_EQ(rig.resolves, 0);

    // Every later handshake resolves anew.
    const auto second = rig.ask();
    EXPECT_EQ(rig.resolves, 1);
    EXPECT_FALSE(*second);
    rig.resolving->complete(kFresh);
    testkit::settle(rig.clock);
    ASSERT_TRUE(*second);
    EXPECT_EQ(**second, (json{{"authorization", "Bearer b2"}}));
}

TEST(HandshakeAuthTest, ALaterFirstHandshakeResolvesAndAFailedResolveFallsBack)
{
    AuthRig rig;
    rig.clock.advance(15001ms);
    const auto late = rig.ask();
    EXPECT_EQ(rig.resolves, 1);
    rig.resolving->complete(std::nullopt); // signed out meanwhile: no credential
    testkit::settle(rig.clock);
    ASSERT_TRUE(*late);
    EXPECT_TRUE((*late)->is_null());
    EXPECT_TRUE(rig.errors.isEmpty());

    // A resolve that never answers is given up after 10 s, with the first credential.
    const auto stuck = rig.ask();
    rig.clock.advance(9999ms);
    EXPECT_FALSE(*stuck);
    rig.clock.advance(1ms);
    testkit::settle(rig.clock);
    ASSERT_TRUE(*stuck);
    EXPECT_EQ(**stuck, (json{{"hvtoken", "t1"}}));
    EXPECT_EQ(rig.errors.size(), 1);
}

TEST(HandshakeAuthTest, ASupersededOrStaleHandshakeGetsNoAnswer)
{
    AuthRig rig;
    rig.clock.advance(20s);
    const auto older = rig.ask();
    auto olderResolve = *rig.resolving;
    const auto newer = rig.ask();
    olderResolve.complete(kFresh);
    rig.resolving->complete(kFresh);
    testkit::settle(rig.clock);
    EXPECT_FALSE(*older);
    ASSERT_TRUE(*newer);

    rig.current = false; // closed, or another socket took over
    const auto stale = rig.ask();
    rig.resolving->complete(kFresh);
    testkit::settle(rig.clock);
    EXPECT_FALSE(*stale);
}

} // namespace
} // namespace ondrel
