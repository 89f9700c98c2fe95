// The facade's frame on the first client's whole chain and the scripted loopback server: the
// streaming calls of a take, the health calls, the remote log, the start gate, and the generated
// client sent through the chain.
#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "api/resilience/dio_circuit_breaker_interceptors.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/resilience/network_failure_mapping.h"
#include "api/testing/http_stack_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace std::chrono_literals;
using ondrel::testing::bodyOf;
using ondrel::testing::HttpStackHarness;
using testkit::ScriptedResponse;

namespace {

// Sees each request as it leaves the chain's request side.
class RequestSpy final : public HttpInterceptor
{
public:
    QCoro::Task<RequestStep> onRequest(HttpRequest request) override
    {
        seen.push_back(*request);
        co_return RequestStep::next();
    }
    std::vector<HttpRequestOptions> seen;
};

class Facade : public ::testing::Test
{
protected:
    static HttpStackHarness::Options withBreaker(NetworkCircuitBreaker& breaker)
    {
        HttpStackHarness::Options options;
        options.breaker = circuitBreakerMembers(breaker);
        return options;
    }

    void SetUp() override
    {
        h.client->addInterceptor(spy);
        h.store->hvToken = u"hv-1"_qs;
    }

    // Runs a call whose end depends on virtual time while its transfer is on the wire.
    template <class T> struct Pending
    {
        std::optional<T> result;
    };
    template <class T> std::shared_ptr<Pending<T>> start(QCoro::Task<T> task)
    {
        auto pending = std::make_shared<Pending<T>>();
        [](QCoro::Task<T> inner, std::shared_ptr<Pending<T>> out) -> QCoro::Task<void> {
            out->result.emplace(co_await std::move(inner));
        }(std::move(task), pending);
        return pending;
    }
    void advance(std::chrono::milliseconds by)
    {
        h.clock.virtualClock.advance(by);
        testkit::drainEvents();
    }

    VirtualClock breakerClock;
    NetworkCircuitBreaker breaker{breakerClock, {}, {}};
    HttpStackHarness h{withBreaker(breaker)};
    std::shared_ptr<RequestSpy> spy = std::make_shared<RequestSpy>();
    OndrelApi api{*h.client, {.logger = std::make_shared<ondrel::testing::RecordingLogger>()}};
};

TEST_F(Facade, StreamCallsSendTheChunksInOrderWithTheStreamKeyUnderOneEncodedSegment)
{
    h.server.enqueue(ScriptedResponse::json(
        200,
        R"({"acks":[{"sequenceNumber":1,"ack":"a/b c"},{"sequenceNumber":2,"ack":"a/b c"}]})"));
    h.server.enqueue(ScriptedResponse::json(200, R"({"ack":"a/b c"})"));
    h.server.enqueue(ScriptedResponse::json(200, R"({"ack":"stream finished"})"));

    const HttpResult chunks = h.drive(api.uploadStreamChunks(
        u"a/b c"_qs, std::nullopt, {{1, "page-1"}, {2, "page-2"}}, u"sk-1"_qs, 30s));
    ASSERT_TRUE(chunks.has_value());
    EXPECT_EQ(chunks->body.json()["acks"][1]["sequenceNumber"], 2);
    ASSERT_TRUE(h.drive(api.finishStreamOverHttp(u"a/b c"_qs, u"sk-1"_qs)).has_value());
    ASSERT_TRUE(h.drive(api.cancelStreamOverHttp(u"a/b c"_qs, u"sk-1"_qs)).has_value());

    const auto& sent = h.server.requests();
    ASSERT_EQ(sent.size(), 3);
    const char* actions[] = {"chunks", "finish", "cancel"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].method, "POST");
        EXPECT_EQ(sent[i].target, QByteArray("/stream/a%2Fb%20c/") + actions[i]);
        EXPECT_EQ(sent[i].header("X-Stream-Key"), "sk-1");
        EXPECT_EQ(sent[i].header("hvtoken"), "hv-1") << "the chain's credential is there too";
    }
    EXPECT_EQ(bodyOf(sent[0]).dump(), R"({"chunks":[{"sequenceNumber":1,"data":"cGFnZS0x"},)"
                                      R"({"sequenceNumber":2,"data":"cGFnZS0y"}]})");
    EXPECT_TRUE(sent[1].body.isEmpty());
    EXPECT_TRUE(sent[2].body.isEmpty());

    // The transfer's own limits sit 5 s beyond the call's deadline.
    ASSERT_EQ(spy->seen.size(), 3u);
    EXPECT_EQ(spy->seen[0].sendTimeout, 35s);
    EXPECT_EQ(spy->seen[0].receiveTimeout, 35s);
    EXPECT_EQ(spy->seen[1].receiveTimeout, 20s);
}

TEST_F(Facade, AnIdThatWouldNameAnotherPathIsRefusedBeforeSending)
{
    for (const auto& [name, id] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        const HttpResult refused = h.drive(api.finishStreamOverHttp(id, u"sk"_qs));
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().kind, HttpFailureKind::unknown);
    }
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(Facade, AStreamCallEndsAtItsDeadlineOrWhenTheCallerAborts)
{
    struct Case
    {
        const char* name;
        std::chrono::milliseconds deadline;
        bool abort;
    };
    const Case cases[] = {{"chunks deadline", 30s, false},
                          {"finish deadline", 15s, false},
                          {"chunks abort", 30s, true}};
    for (const Case& c : cases) {
        h.server.clear();
        // Answers long after any virtual deadline (real time, never reached by the test).
        h.server.enqueue(ScriptedResponse::json(200, "{}").withDelay(60s));
        CancelToken abort;
        const bool isFinish = c.deadline == 15s;
        auto call = start(
            isFinish ? api.finishStreamOverHttp(u"m1"_qs, u"sk"_qs)
                     : api.uploadStreamChunks(u"m1"_qs, abort, {{1, "x"}}, u"sk"_qs, c.deadline));
        ASSERT_TRUE(h.server.waitForRequests(1)) << c.name;
        ASSERT_TRUE(h.waitUntilSent()) << c.name;
        if (c.abort) {
            advance(10s);
            abort.cancel(u"the take was discarded"_qs);
        } else {
            advance(c.deadline - 1ms);
            EXPECT_FALSE(call->result.has_value()) << c.name;
            advance(1ms);
        }
        ASSERT_TRUE(testkit::waitUntil([&] { return call->result.has_value(); })) << c.name;
        ASSERT_FALSE(call->result->has_value());
        EXPECT_EQ(call->result->error().kind, HttpFailureKind::cancel) << c.name;
        EXPECT_EQ(call->result->error().message,
                  c.abort ? u"stream call aborted"_qs : u"stream call deadline"_qs)
            << c.name;
    }

    // An abort after the call has finished changes nothing.
    h.server.clear();
    h.server.enqueue(ScriptedResponse::json(200, R"({"acks":[]})"));
    CancelToken late;
    const HttpResult done =
        h.drive(api.uploadStreamChunks(u"m2"_qs, late, {{1, "x"}}, u"sk"_qs, 30s));
    late.cancel();
    testkit::drainEvents();
    EXPECT_TRUE(done.has_value());
}

TEST_F(Facade, WhileTheBreakerIsOpenStreamCallsAreRefusedButTheProbeGoesOut)
{
    for (int i = 0; i < 3; ++i) {
        breaker.reportFailure();
    }
    h.server.setDefaultResponse(ScriptedResponse::json(503, "{}"));
    const HttpResult refused = h.drive(api.finishStreamOverHttp(u"m1"_qs, u"sk"_qs));
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(isConnectivityFailure(std::make_shared<HttpFailureCause>(refused.error()).get()));
    EXPECT_FALSE(
        h.drive(api.uploadStreamChunks(u"m1"_qs, std::nullopt, {}, u"sk"_qs, 30s)).has_value());
    EXPECT_FALSE(h.drive(api.probeHealth()));
    ASSERT_EQ(h.server.requestCount(), 1);
    EXPECT_EQ(h.server.requests().front().path, "/health");
}

TEST_F(Facade, TheProbeIsHealthyOnlyForATwoHundredAnswerWithinTenSeconds)
{
    const std::pair<int, bool> cases[] = {
        {200, true}, {204, true}, {301, false}, {404, false}, {503, false}};
    for (const auto& [status, healthy] : cases) {
        h.server.enqueue(ScriptedResponse::json(status, status == 204 ? "" : "{}"));
        EXPECT_EQ(h.drive(api.probeHealth()), healthy) << status;
    }
    EXPECT_EQ(h.server.requestCount(), 5) << "the probe is never retried";

    h.server.enqueue(ScriptedResponse::json(200, "{}").withDelay(60s));
    auto probe = start(api.probeHealth());
    ASSERT_TRUE(h.server.waitForRequests(6));
    advance(OndrelApi::kProbeTimeout);
    ASSERT_TRUE(testkit::waitUntil([&] { return probe->result.has_value(); }));
    EXPECT_FALSE(*probe->result);
}

TEST_F(Facade, TheHealthReadGivesTheBodyOfATwoHundredAnswerOnly)
{
    h.server.enqueue(ScriptedResponse::json(200, R"({"status":"ok"})"));
    const auto body = h.drive(api.getHealth());
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->json()["status"], "ok");
    h.server.enqueue(ScriptedResponse::json(500, R"({"status":"down"})"));
    EXPECT_FALSE(h.drive(api.getHealth()).has_value());
    h.server.enqueue(ScriptedResponse::closeConnection());
    EXPECT_FALSE(h.drive(api.getHealth()).has_value());
}

TEST_F(Facade, TheRemoteLogPostsOneEntryPerLine)
{
    h.server.setDefaultResponse(ScriptedResponse::json(201, "{}"));
    EXPECT_FALSE(h.drive(api.logDebug({})).has_value());
    EXPECT_FALSE(h.drive(api.logDebug({u"first"_qs, u"second"_qs})).has_value());
    ASSERT_EQ(h.server.requestCount(), 2);
    EXPECT_EQ(h.server.requests()[0].body, "[]");
    EXPECT_EQ(
        bodyOf(h.server.requests()[1]).dump(),
        R"([{"msg":"first","url":null,"line":null},{"msg":"second","url":null,"line":null}])");
    h.server.setDefaultResponse(ScriptedResponse::json(400, "{}"));
    const auto failed = h.drive(api.logDebug({u"x"_qs}));
    ASSERT_TRUE(failed.has_value()) << "the failure is passed on";
    EXPECT_EQ(failed->statusCode(), 400);
}

// A start call through the generated client, behind the gate.
QCoro::Task<CauseResult<api_client::RawResponse>> startThrough(const OndrelApi* api)
{
    const api_client::OndrelDioClient client = api->ondrelDioClient(CallContext{});
    auto options =
        client.frame().prepare({"POST", u"/v3/messages/start"_qs, {}, true, {}}, nullptr);
    options->contentType = u"application/json"_qs;
    options->jsonBody = wire::JsonValue(nlohmann::ordered_json{{"channel_id", "c1"}});
    auto raw = co_await client.frame().send(*options);
    if (!raw) {
        co_return std::unexpected(causeOf(raw.error()));
    }
    co_return *raw;
}

TEST_F(Facade, TheStartGateRefusesWithoutABreakerAndWhileItIsOpen)
{
    h.server.setDefaultResponse(ScriptedResponse::json(200, R"({"id":"m1"})"));
    const OndrelApi* facade = &api;
    auto send = [facade] { return startThrough(facade); };

    auto before = h.drive(api.gated<api_client::RawResponse>(send));
    ASSERT_FALSE(before.has_value());
    EXPECT_EQ(before.error()->toString(), u"NetworkCircuitBreaker has not been initialized. Call "
                                          "NetworkCircuitBreaker.initialize first."_qs);

    NetworkCircuitBreaker gate{breakerClock, {}, {}};
    const OndrelApi guarded{*h.client, {.breaker = &gate}};
    for (int i = 0; i < 3; ++i) {
        gate.reportFailure();
    }
    auto open = h.drive(guarded.gated<api_client::RawResponse>(send));
    ASSERT_FALSE(open.has_value());
    EXPECT_NE(dynamic_cast<const CircuitBreakerOpenException*>(open.error().get()), nullptr)
        << "the refusal itself, not wrapped";
    EXPECT_EQ(h.server.requestCount(), 0);

    gate.reportSuccess();
    auto sent = h.drive(guarded.gated<api_client::RawResponse>(send));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->statusCode, 200);
    ASSERT_EQ(h.server.requestCount(), 1);
    EXPECT_EQ(h.server.requests()[0].path, "/v3/messages/start");
    EXPECT_EQ(bodyOf(h.server.requests()[0]).dump(), R"({"channel_id":"c1"})");
}

TEST_F(Facade, TheGeneratedClientRunsTheWholeChainWithTheCallsContext)
{
    h.server.enqueue(ScriptedResponse::json(200, R"([{"id":"l1"}])"));
    h.server.enqueue(ScriptedResponse::json(404, R"({"message":"gone"})"));

    const api_client::OndrelDioClient agent =
        api.ondrelDioClient(CallContext::forAgent(u"ag-1"_qs));
    api_client::OperationShape shape{"GET",
                                     u"/v3/labels/{id}"_qs,
                                     {{u"id"_qs, u"a b"_qs}},
                                     true,
                                     {{u"receive_timeout_override"_qs, 300'000}}};
    auto options = agent.frame().prepare(shape, nullptr);
    ASSERT_TRUE(options.has_value());
    options->query = {{u"ids"_qs, {u"1"_qs, u"2"_qs}}, {u"q"_qs, {u"x&y"_qs}}};
    auto answer = h.drive(agent.frame().send(*options));
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(std::holds_alternative<wire::JsonValue>(answer->body));
    EXPECT_EQ(std::get<wire::JsonValue>(answer->body).get()[0]["id"], "l1");
    EXPECT_FALSE(answer->requestOptions.header("Authorization").has_value())
        << "the credential the chain added stays out of the answer record";

    const auto& sent = h.server.requests()[0];
    EXPECT_EQ(sent.target, "/v3/labels/a%20b?ids=1&ids=2&q=x%26y");
    EXPECT_EQ(sent.header("Authorization"), "Bearer ag-1");
    EXPECT_FALSE(sent.hasHeader("hvtoken"));
    EXPECT_EQ(spy->seen.back().receiveTimeout, 300s);

    auto missing = h.drive(api.ondrelDioClient().frame().send(*options));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind, api_client::RequestFailure::Kind::badResponse);
    ASSERT_TRUE(missing.error().response.has_value());
    EXPECT_EQ(missing.error().response->statusCode, 404);
    const OndrelError error = ondrelErrorFromException(causeOf(missing.error()), true);
    EXPECT_EQ(error.type, OndrelErrorType::notFound);
    EXPECT_EQ(error.message, u"gone"_qs);
}

} // namespace
