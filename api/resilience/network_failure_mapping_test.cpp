// The shared mapping of failed calls: error values from statuses and failures, the classifiers,
// the queue's outcomes and the HTTP layer's marks.
#include "api/http/http_failure.h"
#include "api/http/socket_failure.h"
#include "api/http/timeout_exception.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "api/resilience/network_failure_mapping.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace std::chrono_literals;

namespace {

HttpFailure answered(int status, HttpBody body = {}, std::optional<QString> retryAfter = {})
{
    HttpResponse response;
    response.request = std::make_shared<HttpRequestOptions>();
    response.statusCode = status;
    response.body = std::move(body);
    if (retryAfter) {
        response.headers.add(u"Retry-After"_qs, *retryAfter);
    }
    return HttpFailure::badResponse(std::move(response));
}

CausePtr cause(HttpFailure failure)
{
    return std::make_shared<HttpFailureCause>(std::move(failure));
}

CausePtr ofKind(HttpFailureKind kind, CausePtr inner = nullptr)
{
    return cause(HttpFailure::of(kind, std::make_shared<HttpRequestOptions>(), {}, inner));
}

TEST(FailureMapping, StatusesMapToTheirErrorValues)
{
    const OndrelError forbidden = ondrelErrorFromException(cause(answered(403, {}, u"30"_qs)));
    EXPECT_EQ(forbidden.type, OndrelErrorType::forbidden);
    EXPECT_EQ(forbidden.code, 403);
    EXPECT_EQ(forbidden.message, u"Access to this resource is forbidden."_qs);
    EXPECT_FALSE(forbidden.retryAfter.has_value());

    const OndrelError unavailable = ondrelErrorFromException(cause(answered(503, {}, u"30"_qs)));
    EXPECT_EQ(unavailable.type, OndrelErrorType::apiError);
    EXPECT_EQ(unavailable.code, 503);
    EXPECT_EQ(unavailable.message, u"Api error."_qs);
    EXPECT_EQ(unavailable.retryAfter, 30s);

    const OndrelError notFound = ondrelErrorFromStatusCode(404);
    EXPECT_EQ(notFound.type, OndrelErrorType::notFound);
    EXPECT_EQ(notFound.message, u"The requested resource was not found."_qs);
    EXPECT_EQ(ondrelErrorFromStatusCode(std::nullopt).code, 0);
    EXPECT_EQ(ondrelErrorFromStatusCode(302, {.message = u"Missing redirect URL"_qs}).message,
              u"Missing redirect URL"_qs);

    const HttpBody listMessage =
        HttpBody::fromJson(nlohmann::ordered_json::parse(R"({"message":["first","second",3]})"));
    EXPECT_EQ(ondrelErrorFromException(cause(answered(429, listMessage)), true).message,
              u"first; second"_qs);
    EXPECT_EQ(ondrelErrorFromException(cause(answered(429, listMessage))).message,
              u"Api error."_qs);
    EXPECT_EQ(ondrelErrorFromException(
                  cause(answered(
                      400, HttpBody::fromJson(nlohmann::ordered_json::parse(R"({"message":""})")))),
                  true)
                  .message,
              u"Api error."_qs)
        << "an empty message keeps the default";

    const CausePtr refused = ofKind(HttpFailureKind::connectionError);
    const OndrelError noAnswer = ondrelErrorFromException(refused);
    EXPECT_EQ(noAnswer.type, OndrelErrorType::apiError);
    EXPECT_EQ(noAnswer.code, 0);
    EXPECT_EQ(noAnswer.cause, refused);
}

TEST(FailureMapping, RetryAfterIsWholeSecondsAboveZeroOnly)
{
    EXPECT_EQ(parseRetryAfterSeconds(u" 120 "_qs), 120s);
    for (const QString& text :
         {u"0"_qs, u"-5"_qs, u"1.5"_qs, u""_qs, u"Wed, 21 Oct 2015 07:28:00 GMT"_qs}) {
        EXPECT_FALSE(parseRetryAfterSeconds(text).has_value()) << text.toStdString();
    }
    EXPECT_FALSE(parseRetryAfterSeconds(std::nullopt).has_value());
    EXPECT_FALSE(retryAfterHeaderOf(nullptr).has_value());
}

TEST(FailureMapping, ClassifiersTable)
{
    const CausePtr breakerCancel =
        ofKind(HttpFailureKind::cancel, CircuitBreakerOpenException::make());
    const CausePtr plainCancel = ofKind(HttpFailureKind::cancel);
    const CausePtr socket = std::make_shared<SocketFailure>(u"reset"_qs);
    struct Row
    {
        const char* name;
        CausePtr failure;
        bool connectivity, retryable, terminal, transport;
    };
    const Row rows[] = {
        {"breaker refusal", CircuitBreakerOpenException::make(), true, true, false, true},
        {"cancel wrapping the refusal", breakerCancel, true, true, false, true},
        {"plain cancel", plainCancel, false, false, false, true},
        {"socket", socket, true, true, false, true},
        {"connection time-out", ofKind(HttpFailureKind::connectionTimeout), true, true, false,
         true},
        {"receive time-out", ofKind(HttpFailureKind::receiveTimeout), false, true, false, true},
        {"own time-out", std::make_shared<TimeoutException>(30s), false, true, false, false},
        {"500", cause(answered(500)), false, true, false, false},
        {"404", cause(answered(404)), false, false, true, false},
        {"429", cause(answered(429)), false, true, false, false},
        {"bad certificate", ofKind(HttpFailureKind::badCertificate), false, false, false, false},
        {"unknown error with a socket cause", causeFrom(OndrelError::unknown(socket)), false, false,
         false, true},
        {"offline", causeFrom(OndrelError::offline()), true, true, false, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(isConnectivityFailure(row.failure.get()), row.connectivity) << row.name;
        EXPECT_EQ(isRetryableNetworkFailure(row.failure.get()), row.retryable) << row.name;
        EXPECT_EQ(isTerminalClientFailure(row.failure.get()), row.terminal) << row.name;
        EXPECT_EQ(isTransportFailure(row.failure.get()), row.transport) << row.name;
    }
    EXPECT_FALSE(isTransportFailure(static_cast<const ErrorCause*>(nullptr)));
}

TEST(FailureMapping, OutcomesOfErrorValues)
{
    const CausePtr socket = std::make_shared<SocketFailure>(u"reset"_qs);
    struct Row
    {
        const char* name;
        OndrelError error;
        NetworkOutcomeKind kind;
    };
    OndrelError withWait = ondrelErrorFromException(cause(answered(500, {}, u"7"_qs)));
    const Row rows[] = {
        {"offline", OndrelError::offline(), NetworkOutcomeKind::connectivity},
        {"unknown with a socket cause", OndrelError::unknown(socket),
         NetworkOutcomeKind::connectivity},
        {"404", ondrelErrorFromException(cause(answered(404))), NetworkOutcomeKind::terminal},
        {"500", withWait, NetworkOutcomeKind::knownRetryable},
        {"code 0 without a cause", OndrelError::missingAnswer(),
         NetworkOutcomeKind::unknownRetryable},
        {"403 without a cause", ondrelErrorFromStatusCode(403), NetworkOutcomeKind::terminal},
    };
    for (const Row& row : rows) {
        const NetworkOutcome outcome = toNetworkOutcome(row.error);
        EXPECT_EQ(outcome.kind, row.kind) << row.name;
        ASSERT_NE(outcome.ondrelError(), nullptr) << row.name;
        EXPECT_EQ(*outcome.ondrelError(), row.error) << "the error itself, never its cause";
    }
    EXPECT_EQ(toNetworkOutcome(withWait).retryAfter, 7s);
    EXPECT_EQ(toNetworkOutcome(withWait).toString(), u"NetworkOutcome(knownRetryable, "_qs +
                                                         withWait.toString() +
                                                         u", retryAfter: 0:00:07.000000)"_qs);
    EXPECT_TRUE(toNetworkOutcome(Result<int>(3)).isSuccess());
    EXPECT_TRUE(toNetworkOutcome(std::optional<OndrelError>()).isSuccess());
    EXPECT_FALSE(
        toNetworkOutcome(Result<int>(std::unexpected(OndrelError::offline()))).isSuccess());
}

TEST(FailureMapping, MarksOfTheHttpLayer)
{
    const auto json = [](const char* text) {
        return HttpBody::fromJson(nlohmann::ordered_json::parse(text));
    };
    EXPECT_TRUE(bodyRequestsForceLogout(json(R"({"force_logout":true})")));
    EXPECT_TRUE(bodyRequestsForceLogout(HttpBody::fromText(u"{\"force_logout\":true}"_qs)));
    EXPECT_FALSE(bodyRequestsForceLogout(json(R"({"force_logout":"true"})")));
    EXPECT_FALSE(bodyRequestsForceLogout(json(R"([{"force_logout":true}])")));
    EXPECT_FALSE(bodyRequestsForceLogout(HttpBody::fromText(u"not json"_qs)));

    const OndrelError logout =
        ondrelErrorFromException(cause(answered(403, json(R"({"force_logout":true})"))));
    EXPECT_TRUE(ondrelErrorRequestsForceLogout(logout));
    EXPECT_FALSE(ondrelErrorRequestsForceLogout(ondrelErrorFromStatusCode(403)));

    HttpFailure ended = answered(401);
    ended.request->extra.sessionEnded = true;
    EXPECT_TRUE(isSessionEndedError(ondrelErrorFromException(cause(ended))));
    EXPECT_FALSE(isSessionEndedError(ondrelErrorFromException(cause(answered(401)))));
}

} // namespace
