// The breaker's hooks in the clients' chains: while it is open nothing but the probe leaves, and
// what the chains see feeds it.
#include "api/chain/first_client_transport.h"
#include "api/http/socket_failure.h"
#include "api/resilience/circuit_breaker_interceptors.h"
#include "api/resilience/dio_circuit_breaker_interceptors.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "api_client/frame/ondrel_dio_client.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace std::chrono_literals;
using ondrel::testing::HttpStackHarness;
using testkit::ScriptedResponse;

namespace {

QCoro::Task<CauseResult<int>> answerWith(CauseResult<int> result, int* calls)
{
    ++*calls;
    co_return result;
}

class BreakerHooks : public ::testing::Test
{
protected:
    static HttpStackHarness::Options withBreaker(NetworkCircuitBreaker& breaker)
    {
        HttpStackHarness::Options options;
        options.breaker = circuitBreakerMembers(breaker);
        return options;
    }

    // The breaker's own timers are not under test here.
    VirtualClock breakerClock;
    int opened = 0;
    NetworkCircuitBreaker breaker{breakerClock, [this] { ++opened; }, {}};
    std::unique_ptr<HttpStackHarness> h = std::make_unique<HttpStackHarness>(withBreaker(breaker));

    api_client::OndrelDioClient generatedClient()
    {
        return api_client::OndrelDioClient(std::make_shared<FirstClientTransport>(*h->client));
    }

    quint16 closedPort()
    {
        testkit::ScriptedHttpServer gone;
        return gone.port();
    }
};

TEST_F(BreakerHooks, WhileOpenEveryClientRefusesAndTheServerSeesNothingButTheProbe)
{
    h->server.setDefaultResponse(ScriptedResponse::json(200, R"({"status":"ok"})"));
    for (int i = 0; i < 3; ++i) {
        breaker.reportFailure();
    }
    ASSERT_TRUE(breaker.isOpen());

    // The first client: a cancel failure that wraps the refusal, without the error hooks.
    const HttpResult direct = h->run(h->get(u"/v6/messages"_qs));
    ASSERT_FALSE(direct.has_value());
    EXPECT_EQ(direct.error().kind, HttpFailureKind::cancel);
    EXPECT_EQ(direct.error().message, u"Requests are temporarily blocked due to network issues"_qs);
    EXPECT_NE(dynamic_cast<const CircuitBreakerOpenException*>(direct.error().error.get()),
              nullptr);
    EXPECT_TRUE(h->responseLog->messages('w').isEmpty()) << "no failure log for a refusal";

    // The generated client, through the same chain.
    auto client = generatedClient();
    auto prepared = client.frame().prepare(
        {"GET", u"/v2/channel/{id}"_qs, {{u"id"_qs, u"c1"_qs}}, true, {}}, nullptr);
    ASSERT_TRUE(prepared.has_value());
    auto generated = h->drive(client.frame().send(*prepared));
    ASSERT_FALSE(generated.has_value());
    EXPECT_EQ(generated.error().kind, api_client::RequestFailure::Kind::cancel);
    const auto* cause = dynamic_cast<const HttpFailureCause*>(causeOf(generated.error()).get());
    ASSERT_NE(cause, nullptr);
    EXPECT_NE(dynamic_cast<const CircuitBreakerOpenException*>(cause->failure().error.get()),
              nullptr);

    // The second client's request hook: the refusal itself, the rest of the chain never runs.
    CircuitBreakerInterceptor second(breaker);
    int proceeded = 0;
    CauseResult<int> refused = h->drive(second.intercept<int>(
        u"/v3/messages/voicememo/start"_qs, [&] { return answerWith(200, &proceeded); }));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error()->toString(),
              u"CircuitBreakerOpenException: Requests are temporarily blocked due to network "
              "issues"_qs);
    EXPECT_EQ(proceeded, 0);

    EXPECT_EQ(h->server.requestCount(), 0);

    // The probe still goes out, and its 2xx closes the breaker.
    const HttpResult probe = h->run(h->get(u"/health"_qs));
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(h->server.requestCount(), 1);
    EXPECT_FALSE(breaker.isOpen());
    EXPECT_EQ(breaker.lastCloseReason(), u"success"_qs);
}

TEST_F(BreakerHooks, TheFirstClientCountsTransportFailuresButNotAServerError)
{
    const QString unreachable = u"http://127.0.0.1:%1/v6/messages"_qs.arg(closedPort());
    for (int i = 0; i < 2; ++i) {
        const HttpResult failed = h->run(h->get(unreachable));
        ASSERT_FALSE(failed.has_value());
        EXPECT_EQ(failed.error().kind, HttpFailureKind::connectionError);
    }
    EXPECT_EQ(breaker.consecutiveFailures(), 2);

    h->server.enqueue(ScriptedResponse::json(500, R"({"error":"boom"})"));
    ASSERT_FALSE(h->run(h->get(u"/v6/messages"_qs)).has_value());
    EXPECT_EQ(breaker.consecutiveFailures(), 2) << "a 500 is neither a failure nor a success";

    ASSERT_FALSE(h->run(h->get(unreachable)).has_value());
    EXPECT_TRUE(breaker.isOpen());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(h->server.requestCount(), 1);
}

TEST_F(BreakerHooks, TheSecondClientsHooksCountTransportFailuresAndSuccesses)
{
    CircuitBreakerInterceptor requests(breaker);
    CircuitBreakerResponseInterceptor responses(breaker);
    int calls = 0;
    const CausePtr socket = std::make_shared<SocketFailure>(u"connection reset"_qs);
    for (int i = 0; i < 2; ++i) {
        CauseResult<int> failed = h->drive(requests.intercept<int>(
            u"/v3/labels"_qs, [&] { return answerWith(std::unexpected(socket), &calls); }));
        ASSERT_FALSE(failed.has_value());
        EXPECT_EQ(failed.error(), socket) << "the failure passes on unchanged";
    }
    EXPECT_EQ(breaker.consecutiveFailures(), 2);

    auto status = [](const int& code) { return code; };
    EXPECT_TRUE(h->drive(responses.intercept<int>([&] { return answerWith(500, &calls); }, status))
                    .has_value());
    EXPECT_EQ(breaker.consecutiveFailures(), 2);
    EXPECT_TRUE(h->drive(responses.intercept<int>([&] { return answerWith(204, &calls); }, status))
                    .has_value());
    EXPECT_EQ(breaker.consecutiveFailures(), 0);
    EXPECT_EQ(calls, 4);
}

} // namespace
