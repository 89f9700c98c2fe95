#include "api/http/http_client.h"
#include "api/http/http_transport.h"
#include "api/testing/http_stack_fixture.h"
#include "domain/core/json_document.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::testing;
using testkit::ScriptedResponse;

namespace {

// A bare client (no members) on the scripted server, under virtual time.
class Transport : public ::testing::Test
{
protected:
    Transport()
    {
        HttpClientOptions options;
        options.baseUrl = server.baseUrl().toString();
        client = std::make_unique<HttpClient>(options, clock.virtualClock);
    }
    HttpResult await(QCoro::Task<HttpResult> task)
    {
        std::optional<HttpResult> result;
        auto runner = [](QCoro::Task<HttpResult> inner,
                         std::optional<HttpResult>* out) -> QCoro::Task<void> {
            out->emplace(co_await std::move(inner));
        }(std::move(task), &result);
        EXPECT_TRUE(testkit::waitUntil([&] { return result.has_value(); }));
        return std::move(*result);
    }

    SteppingClock clock;
    testkit::ScriptedHttpServer server;
    std::unique_ptr<HttpClient> client;
};

TEST_F(Transport, DecodesJsonAndRefusesUnacceptedStatuses)
{
    server.enqueue(ScriptedResponse::json(200, R"({"b":2,"a":1})"));
    server.enqueue(ScriptedResponse::text(200, "plain"));
    server.enqueue(ScriptedResponse::json(200, R"({"broken":)"));
    server.enqueue(ScriptedResponse::json(404, R"({"errmsg":"gone"})"));

    const HttpResult json = await(client->fetch(client->newRequest("GET", "/a")));
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json->body.json().dump(), R"({"b":2,"a":1})"); // member order kept
    const HttpResult text = await(client->fetch(client->newRequest("GET", "/b")));
    EXPECT_EQ(text->body.text(), QStringLiteral("plain"));
    const HttpResult broken = await(client->fetch(client->newRequest("GET", "/c")));
    ASSERT_FALSE(broken.has_value());
    EXPECT_EQ(broken.error().kind, HttpFailureKind::unknown);
    EXPECT_EQ(broken.error().statusCode(), 200);
    const HttpResult missing = await(client->fetch(client->newRequest("GET", "/d")));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind, HttpFailureKind::badResponse);
    EXPECT_EQ(missing.error().response->body.json().at("errmsg"), "gone");
}

// A JSON answer is checked, then carried as the bytes it arrived as: the tree is made only for
// whoever asks. What does not read, nesting past the limit included, fails as before.
TEST_F(Transport, JsonAnswersTravelAsTheirBytes)
{
    const QByteArray sent = R"( {"b": 2, "a":[1, {"c":null}]} )";
    server.enqueue(ScriptedResponse::json(200, sent));
    server.enqueue(ScriptedResponse::json(200, " null "));
    server.enqueue(ScriptedResponse::json(200, QByteArray(65, '[') + QByteArray(65, ']')));
    server.enqueue(ScriptedResponse::json(200, QByteArray(64, '[') + QByteArray(64, ']')));

    const HttpResult json = await(client->fetch(client->newRequest("GET", "/a")));
    ASSERT_TRUE(json.has_value());
    ASSERT_EQ(json->body.kind(), HttpBody::Kind::json);
    EXPECT_TRUE(json->body.jsonDocument()->heldAsText());
    EXPECT_EQ(json->body.jsonText(), sent);
    EXPECT_EQ(json->body.json().dump(), R"({"b":2,"a":[1,{"c":null}]})");
    EXPECT_TRUE(await(client->fetch(client->newRequest("GET", "/b")))->body.isNone());
    const HttpResult deep = await(client->fetch(client->newRequest("GET", "/c")));
    ASSERT_FALSE(deep.has_value());
    EXPECT_EQ(deep.error().kind, HttpFailureKind::unknown);
    EXPECT_TRUE(deep.error().message.contains(QStringLiteral("deeper than 64")))
        << deep.error().message.toStdString();
    EXPECT_TRUE(await(client->fetch(client->newRequest("GET", "/d"))).has_value());

    // A request body made as a tree goes out as its compact text.
    server.enqueue(ScriptedResponse::json(200, "{}"));
    HttpRequest request = client->newRequest("POST", "/e");
    request->body = HttpBody::fromJson(nlohmann::ordered_json{{"z", 1}, {"y", "é"}});
    ASSERT_TRUE(await(client->fetch(std::move(request))).has_value());
    EXPECT_EQ(server.requests().back().body, QByteArray(R"({"z":1,"y":"é"})"));
}

TEST_F(Transport, ReceiveTimeOutRunsOnTheInjectedClock)
{
    server.setDefaultResponse(ScriptedResponse::json(200, "{}").withDelay(std::chrono::minutes(1)));
    auto task = client->fetch(client->newRequest("GET", "/slow"));
    ASSERT_TRUE(server.waitForRequests(1));
    testkit::drainEvents();
    clock.virtualClock.advance(std::chrono::milliseconds(14'999));
    testkit::drainEvents();
    EXPECT_EQ(client->transport().activeTransfers(), 1);
    EXPECT_EQ(client->transport().transfersAwaitingAnswer(), 1);
    clock.virtualClock.advance(std::chrono::milliseconds(1));
    const HttpResult result = await(std::move(task));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, HttpFailureKind::receiveTimeout);
    EXPECT_EQ(client->transport().transfersAwaitingAnswer(), 0);
}

TEST_F(Transport, CancellingFailsTheRequestInFlight)
{
    server.setDefaultResponse(ScriptedResponse::json(200, "{}").withDelay(std::chrono::minutes(1)));
    CancelToken token;
    auto task =
        client->fetch(client->newRequest("GET", "/slow", CallContext{}.withCancelToken(token)));
    ASSERT_TRUE(server.waitForRequests(1));
    token.cancel(QStringLiteral("user left"));
    const HttpResult result = await(std::move(task));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, HttpFailureKind::cancel);
    EXPECT_EQ(result.error().message, QStringLiteral("user left"));
}

TEST_F(Transport, ARefusedConnectionIsAConnectionError)
{
    quint16 closedPort = 0;
    {
        testkit::ScriptedHttpServer gone;
        closedPort = gone.port();
    }
    HttpRequest request =
        client->newRequest("GET", QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort));
    const HttpResult result = await(client->fetch(request));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, HttpFailureKind::connectionError);
    EXPECT_TRUE(isTransportFailure(result.error()));
}

TEST_F(Transport, ARedirectToAnotherOriginLeavesTheCredentialsBehind)
{
    testkit::ScriptedHttpServer other;
    other.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    server.enqueue(ScriptedResponse::json(302, "").withHeader(
        "Location", other.url(QStringLiteral("/file")).toEncoded()));
    server.enqueue(ScriptedResponse::json(307, "").withHeader("Location", "/v2/same"));
    server.enqueue(ScriptedResponse::json(200, "{}"));

    HttpRequest request = client->newRequest("GET", "/v1/file");
    request->headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer at"));
    request->headers.set(QStringLiteral("hvtoken"), QStringLiteral("hv"));
    const HttpResult away = await(client->fetch(request));
    ASSERT_TRUE(away.has_value());
    ASSERT_EQ(away->redirects.size(), 1u);
    EXPECT_FALSE(other.requests().front().hasHeader("Authorization"));
    EXPECT_FALSE(other.requests().front().hasHeader("hvtoken"));

    HttpRequest same = client->newRequest("GET", "/v1/same");
    same->headers.set(QStringLiteral("hvtoken"), QStringLiteral("hv"));
    ASSERT_TRUE(await(client->fetch(same)).has_value());
    EXPECT_EQ(server.requests().last().path, "/v2/same");
    EXPECT_EQ(server.requests().last().header("hvtoken"), "hv");
}

} // namespace
