#include "api/chain/dio_response_interceptor.h"
#include "api/netlog/loggable_body.h"
#include "api/testing/http_stack_fixture.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "utils/analytics.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::testing;
using testkit::ScriptedResponse;

namespace {

TEST(CommonHeaders, CarryPlatformVersionZoneAndAFreshStartTimePerAttempt)
{
    for (const int offset : {330, -300, 0}) {
        HttpStackHarness h({.utcOffsetMinutes = offset});
        h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
        ASSERT_TRUE(h.run(h.get(QStringLiteral("/v1/a"))).has_value());
        const auto& sent = h.server.requests().front();
        EXPECT_EQ(sent.header("platform"), "Windows");
        EXPECT_EQ(sent.header("mobile-app-version"), "3.2.1 (45)");
        EXPECT_EQ(sent.header("timezone-offset"), QByteArray::number(offset));
        EXPECT_EQ(sent.header("start-time").toLongLong(), h.clock.epochMilliseconds());
    }

    HttpStackHarness h;
    h.server.enqueue(ScriptedResponse::json(503, "{}"));
    h.server.enqueue(ScriptedResponse::json(200, "{}"));
    HttpRequest request = h.get(QStringLiteral("/v1/a"));
    request->headers.set(QStringLiteral("Platform"), QStringLiteral("Mine"));
    request->headers.set(QStringLiteral("timezone-offset"), QStringLiteral("7"));
    request->headers.set(QStringLiteral("start-time"), QStringLiteral("1"));
    ASSERT_TRUE(h.run(request).has_value());
    ASSERT_EQ(h.server.requestCount(), 2);
    for (const auto& sent : h.server.requests()) {
        EXPECT_EQ(sent.header("platform"), "Mine");
        EXPECT_EQ(sent.header("timezone-offset"), "7");
    }
    const auto times = h.startTimes();
    EXPECT_GT(times[0], 1);
    EXPECT_EQ(times[1] - times[0], 75); // the first back-off, 100 ms, drawn at u = 0.5
}

struct RetryCase
{
    const char* method;
    const char* path;
    int status;
    int expectedSends;
};

class RetryTable : public ::testing::TestWithParam<RetryCase>
{
};

TEST_P(RetryTable, RetriesOnlyOverloadedGetsAndLogins)
{
    const RetryCase& c = GetParam();
    HttpStackHarness h;
    h.server.setDefaultResponse(ScriptedResponse::json(c.status, R"({"error":"busy"})"));
    const HttpResult result =
        h.run(h.request(QString::fromLatin1(c.method), QString::fromLatin1(c.path)));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, HttpFailureKind::badResponse);
    EXPECT_EQ(result.error().statusCode(), c.status);
    EXPECT_EQ(h.server.requestCount(), c.expectedSends) << c.method << " " << c.status;
    EXPECT_TRUE(result.error().request->extra.httpFailureHandled);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, RetryTable,
    ::testing::Values(RetryCase{"GET", "/v1/a", 503, 6}, RetryCase{"GET", "/v1/a", 429, 6},
                      RetryCase{"GET", "/v1/a", 504, 6}, RetryCase{"PUT", "/v1/a", 503, 1},
                      RetryCase{"DELETE", "/v1/a", 502, 1}, RetryCase{"POST", "/v1/a", 503, 1},
                      RetryCase{"POST", "/v3/login", 502, 6}, RetryCase{"GET", "/v1/a", 500, 1},
                      RetryCase{"GET", "/v1/a", 501, 1}));

TEST(Retry, RetryAfterSetsTheWaitUpToThirtySeconds)
{
    struct Case
    {
        QByteArray header;
        QList<qint64> expectedGaps; // between consecutive sends
    };
    const Case cases[] = {
        {"2", {2000, 2000, 2000, 2000, 2000}},
        {"120", {30000, 30000, 30000, 30000, 30000}},
        {"Wed, 21 Oct 2015 07:28:00 GMT", {30000, 30000, 30000, 30000, 30000}},
        // "0" is no server wait: the jittered back-off at u = 0.5 (75 % of each base).
        {"0", {75, 150, 225, 375, 750}},
    };
    for (const Case& c : cases) {
        HttpStackHarness h;
        h.server.setDefaultResponse(
            ScriptedResponse::json(503, "{}").withHeader("Retry-After", c.header));
        ASSERT_FALSE(h.run(h.get(QStringLiteral("/v1/a"))).has_value());
        const auto times = h.startTimes();
        ASSERT_EQ(times.size(), 6) << c.header.constData();
        QList<qint64> gaps;
        for (int i = 1; i < times.size(); ++i) {
            gaps.append(times[i] - times[i - 1]);
        }
        EXPECT_EQ(gaps, c.expectedGaps) << c.header.constData();
    }
}

TEST(Retry, SixSendsInAllWithJitteredWaitsWithinTheirBounds)
{
    const qint64 bases[] = {100, 200, 300, 500, 1000};
    for (quint32 seed = 1; seed <= 20; ++seed) {
        HttpStackHarness h;
        QRandomGenerator generator(seed);
        h.random = [&generator] { return generator.generateDouble(); };
        h.server.setDefaultResponse(ScriptedResponse::json(503, "{}"));
        const HttpResult result = h.run(h.get(QStringLiteral("/v1/a")));
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(*result.error().request->extra.retryCount, 5);
        const auto times = h.startTimes();
        ASSERT_EQ(times.size(), 6);
        for (int i = 1; i < 6; ++i) {
            const qint64 gap = times[i] - times[i - 1];
            EXPECT_GE(gap, bases[i - 1] / 2) << "seed " << seed << " retry " << i;
            EXPECT_LE(gap, bases[i - 1]) << "seed " << seed << " retry " << i;
        }
        // The final failure passes back through all six nested attempts.
        EXPECT_EQ(h.responseLog->count('d', QStringLiteral("Max retries (5) reached for GET ") +
                                                h.server.url(QStringLiteral("/v1/a")).toString()),
                  6);
    }
}

TEST(Retry, ARetryThatSucceedsReplacesTheFailure)
{
    HttpStackHarness h;
    h.server.enqueue(ScriptedResponse::json(503, "{}"));
    h.server.enqueue(ScriptedResponse::json(502, "{}"));
    h.server.enqueue(ScriptedResponse::json(200, R"({"ok":true})"));
    const HttpResult result = h.run(h.get(QStringLiteral("/v1/a")));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->body.json().at("ok"), true);
    EXPECT_EQ(h.server.requestCount(), 3);
    EXPECT_EQ(h.responseLog->countContaining('d', QStringLiteral("Retrying GET ")), 2);
    EXPECT_EQ(h.responseLog->countContaining('d', QStringLiteral("RESPONSE: GET - ")), 1);
    EXPECT_EQ(h.responseLog->countContaining('w', QStringLiteral("DioError")), 0);
}

TEST(Retry, ManagedAndCancelledRequestsAreLeftAlone)
{
    HttpStackHarness h;
    h.server.setDefaultResponse(ScriptedResponse::json(503, "{}"));
    const HttpResult managed = h.run(h.get(QStringLiteral("/v1/a"), CallContext::managed()));
    ASSERT_FALSE(managed.has_value());
    EXPECT_TRUE(managed.error().request->extra.managedRequest);
    EXPECT_EQ(h.server.requestCount(), 1);

    CancelToken token;
    token.cancel();
    const HttpResult cancelled =
        h.run(h.get(QStringLiteral("/v1/a"), CallContext{}.withCancelToken(token)));
    ASSERT_FALSE(cancelled.has_value());
    EXPECT_EQ(cancelled.error().kind, HttpFailureKind::cancel);
    EXPECT_EQ(h.server.requestCount(), 1);
}

TEST(RetryPolicy, ParsesRetryAfter)
{
    using namespace std::chrono;
    EXPECT_EQ(DioRetryPolicy::parseRetryAfter(QStringLiteral(" 7 ")), seconds(7));
    EXPECT_EQ(DioRetryPolicy::parseRetryAfter(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(DioRetryPolicy::parseRetryAfter(QStringLiteral("-3")), std::nullopt);
    EXPECT_EQ(DioRetryPolicy::parseRetryAfter(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(DioRetryPolicy::parseRetryAfter(std::nullopt), std::nullopt);
    EXPECT_EQ(DioRetryPolicy::parseRetryAfter(QStringLiteral("soon")), seconds(30));
    EXPECT_EQ(DioRetryPolicy::delayFor({}, seconds(99), 0), seconds(30));
    EXPECT_EQ(DioRetryPolicy::delayFor([] { return 0.0; }, std::nullopt, 9), milliseconds(500));
}

// ---- failure log ------------------------------------------------------------------------------

class FailureLog : public ::testing::Test
{
protected:
    static HttpStackHarness::Options
    withAnalytics(const std::shared_ptr<telemetry::RecordingAnalyticsClient>& client)
    {
        HttpStackHarness::Options options;
        options.analytics = std::make_shared<Analytics>(client);
        return options;
    }
    HttpResult fail(ScriptedResponse response, const QString& path = QStringLiteral("/v1/a"))
    {
        h.server.setDefaultResponse(std::move(response));
        return h.run(h.request(QStringLiteral("PUT"), path));
    }

    std::shared_ptr<telemetry::RecordingAnalyticsClient> analyticsClient =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    HttpStackHarness h{withAnalytics(analyticsClient)};
};

TEST_F(FailureLog, CapsTheBodyAtExactly262144Bytes)
{
    struct Case
    {
        ScriptedResponse response;
        QString expectedText;
        qint64 expectedSize;
        bool oversized;
    };
    const auto jsonOfSize = [](int bytes) -> QByteArray {
        // {"a":"xxx..."} is 8 bytes plus the run of x.
        return QByteArray("{\"a\":\"") + QByteArray(bytes - 8, 'x') + "\"}";
    };
    const QString tooLarge = QStringLiteral("BODY TOO LARGE TO DISPLAY");
    const Case cases[] = {
        {ScriptedResponse::text(400, QByteArray(262'143, 'a')), {}, 262'143, false},
        {ScriptedResponse::text(400, QByteArray(262'144, 'a')), tooLarge, 262'144, true},
        {ScriptedResponse::json(400, jsonOfSize(262'144)), tooLarge, 262'144, true},
        {ScriptedResponse::json(400, jsonOfSize(262'145)), tooLarge, -1, true},
    };
    for (const Case& c : cases) {
        h.responseLog->records.clear();
        ASSERT_FALSE(fail(c.response).has_value());
        const auto errors = h.responseLog->records;
        const auto line = std::find_if(errors.begin(), errors.end(), [](const LogRecord& r) {
            return r.level == 'e' && r.message.startsWith(QStringLiteral("DioError: PUT"));
        });
        ASSERT_NE(line, errors.end());
        const auto response = std::find_if(line->context.begin(), line->context.end(),
                                           [](const auto& kv) { return kv.first == "response"; });
        ASSERT_NE(response, line->context.end());
        if (!c.expectedText.isEmpty()) {
            EXPECT_EQ(response->second, c.expectedText);
        } else {
            EXPECT_TRUE(response->second.endsWith(
                QStringLiteral("… (truncated, %1 bytes)").arg(c.expectedSize)));
        }
        const QString oversizedLine = QStringLiteral("OVERSIZED ERROR RESPONSE: PUT ") +
                                      h.server.url(QStringLiteral("/v1/a")).toString() +
                                      QStringLiteral(" — %1 bytes").arg(c.expectedSize);
        EXPECT_EQ(h.responseLog->count('w', oversizedLine), c.oversized ? 1 : 0)
            << oversizedLine.toStdString();
    }
}

TEST_F(FailureLog, LongTextIsTruncatedAtTenThousandCharacters)
{
    const auto rendered =
        LoggableBody::render(HttpBody::fromText(QString(12'000, QLatin1Char('z'))));
    EXPECT_EQ(rendered.text,
              QString(10'000, QLatin1Char('z')) + QStringLiteral("… (truncated, 12000 bytes)"));
    EXPECT_EQ(rendered.size, 12'000);
    EXPECT_FALSE(rendered.oversized);
}

TEST_F(FailureLog, NotFoundAndForbiddenAreWarningsWithTheirEvents)
{
    ASSERT_FALSE(fail(ScriptedResponse::json(404, "{}"),
                      QStringLiteral("/v1/messages/65f1c2a9e4b0a1b2c3d4e5f6"))
                     .has_value());
    EXPECT_EQ(h.responseLog->messages('e').size(), 0);
    EXPECT_EQ(h.responseLog->countContaining('w', QStringLiteral("DioError: ")), 1);
    ASSERT_EQ(analyticsClient->events().size(), 1);
    const auto notFound = analyticsClient->events().front();
    EXPECT_EQ(notFound.name, QStringLiteral("Resource Not Found"));
    EXPECT_EQ(notFound.property(QStringLiteral("url")), QStringLiteral("/v1/messages/:id"));
    EXPECT_EQ(notFound.property(QStringLiteral("http_method")), QStringLiteral("PUT"));
    EXPECT_EQ(notFound.property(QStringLiteral("status_code")), QStringLiteral("404"));

    ASSERT_FALSE(fail(ScriptedResponse::json(403, "{}")).has_value());
    ASSERT_EQ(analyticsClient->events().size(), 2);
    EXPECT_EQ(analyticsClient->events().back().name, QStringLiteral("Access Denied"));
    EXPECT_EQ(h.responseLog->countContaining('d', QStringLiteral("DioError (expected): PUT")), 1);
}

TEST_F(FailureLog, ASecretInTheAnswerNeverReachesTheLog)
{
    ASSERT_FALSE(fail(ScriptedResponse::json(400, R"({"access_token":"s3cr3t-value"})"),
                      QStringLiteral("/v1/a?token=q-s3cr3t"))
                     .has_value());
    EXPECT_FALSE(h.responseLog->allText().contains(QStringLiteral("s3cr3t")));
    EXPECT_EQ(h.responseLog->messages('e').size(), 1);
}

} // namespace

namespace {
TEST(RequestEnvironmentDefaults, TheVersionTextIsVersionAndBuildInParentheses)
{
    VirtualClock clock;
    const QString version = RequestEnvironment::system(clock).appVersion();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S+ \\(\\d+\\)$")).match(version).hasMatch())
        << version.toStdString();
}
} // namespace
