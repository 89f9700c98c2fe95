// The chain of one call on the wire: the 30-second limit under virtual time, the authenticator's
// second send inside it, and failures that pass the members untouched.
#include "api/chain/second_client/second_client_fixture.h"
#include "second_api_client/chopper_timeout_interceptor.h"
#include "second_api_client/models/success.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using namespace std::chrono_literals;
using testkit::ScriptedResponse;

namespace {

// An answer that takes longer than any test: the server holds the request until it is closed.
ScriptedResponse hanging()
{
    return ScriptedResponse::json(200, R"({"success":true})").withDelay(10min);
}

void expectTimedOut(const SwaggerResult<Success>& result, const QUrl& url)
{
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().cause->toString(), u"Request timed out after 30s");
    const auto* exception = dynamic_cast<const ChopperClientException*>(result.error().cause.get());
    ASSERT_TRUE(exception);
    EXPECT_EQ(exception->url(), url);
    EXPECT_TRUE(exception->isTransportFailure());
}

// Answers a 401 with the same request once more, after a refresh that takes 20 seconds.
class SlowRefreshAuthenticator final : public RequestAuthenticator
{
public:
    explicit SlowRefreshAuthenticator(Clock& clock) : m_clock(clock) {}
    QCoro::Task<std::optional<ChopperRequest>> authenticate(ChopperRequest request,
                                                            ChopperResponse response) override
    {
        ++calls;
        if (response.statusCode() != 401) {
            co_return std::nullopt;
        }
        co_await m_clock.delay(20s);
        co_return request.withHeader("Authorization", QStringLiteral("Bearer fresh"));
    }
    int calls = 0;

private:
    Clock& m_clock;
};

} // namespace

TEST(SecondClientChain, ACallFailsAfterThirtySecondsAndNotBefore)
{
    SecondClientHarness h;
    h.server->enqueue(hanging());
    Pending<SwaggerResult<Success>> call(h.swagger->call<Success>({"GET", u"/slow"_qs}));
    ASSERT_TRUE(h.server->waitForRequests(1));

    h.advance(29s);
    EXPECT_FALSE(call.isDone());
    h.advance(1s);
    ASSERT_TRUE(call.isDone());
    expectTimedOut(call.result(), h.server->url(u"/api/slow"_qs));
    // The failure passed the response interceptor untouched: no response line.
    EXPECT_TRUE(h.log->debug.filter(u"RESPONSE:"_qs).isEmpty());
}

TEST(SecondClientChain, TheLimitCoversTheAuthenticatorsRefreshAndSecondSend)
{
    SecondClientHarness h;
    auto authenticator = std::make_shared<SlowRefreshAuthenticator>(h.clock);
    h.client->setAuthenticator(authenticator);
    h.server->enqueue(ScriptedResponse::json(401, R"({"message":"expired"})"));
    h.server->enqueue(hanging());

    Pending<SwaggerResult<Success>> call(h.swagger->call<Success>({"GET", u"/slow"_qs}));
    ASSERT_TRUE(h.server->waitForRequests(1));
    ASSERT_TRUE(testkit::waitUntil([&] { return authenticator->calls == 1; }));
    h.advance(20s);
    ASSERT_TRUE(h.server->waitForRequests(2));
    EXPECT_EQ(h.server->requests().at(1).header("authorization"), "Bearer fresh");
    h.advance(9s);
    EXPECT_FALSE(call.isDone());
    h.advance(1s);
    ASSERT_TRUE(call.isDone());
    expectTimedOut(call.result(), h.server->url(u"/api/slow"_qs));
}

TEST(SecondClientChain, TheAuthenticatorsSecondSendAnswersTheCallWithoutAskingAgain)
{
    SecondClientHarness h;
    auto authenticator = std::make_shared<SlowRefreshAuthenticator>(h.clock);
    h.client->setAuthenticator(authenticator);
    h.server->enqueue(ScriptedResponse::json(401, ""));
    h.server->enqueue(ScriptedResponse::json(401, R"({"message":"still no"})"));

    Pending<SwaggerResult<Success>> call(h.swagger->call<Success>({"GET", u"/x"_qs}));
    ASSERT_TRUE(testkit::waitUntil([&] { return authenticator->calls == 1; }));
    h.advance(20s);
    ASSERT_TRUE(testkit::waitUntil([&] { return call.isDone(); }));
    ASSERT_TRUE(call.result());
    EXPECT_EQ(call.result()->statusCode(), 401);
    EXPECT_EQ(call.result()->error, uR"({"message":"still no"})"_qs);
    EXPECT_EQ(authenticator->calls, 1);
    EXPECT_EQ(h.server->requestCount(), 2);
    // The interceptors ran once: one response line, for the answer the call got.
    EXPECT_EQ(h.log->debug.filter(u"RESPONSE:"_qs).size(), 1);
}

TEST(SecondClientChain, ATransportFailureReachesTheCallerAsItCame)
{
    SecondClientHarness h;
    // Qt sends a request again once when the connection drops, so every answer drops it.
    h.server->setDefaultResponse(ScriptedResponse::closeConnection());
    auto failed = h.call<Success>({"GET", u"/x"_qs});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, api_client::RequestFailure::Kind::connectionError);
    ASSERT_TRUE(failed.error().cause);
    EXPECT_TRUE(failed.error().cause->isTransportFailure());
    EXPECT_TRUE(h.traffic->calls.isEmpty());
}
