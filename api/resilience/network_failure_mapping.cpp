#include "api/resilience/network_failure_mapping.h"

#include "api/http/http_client_exception.h"
#include "api/http/http_failure.h"
#include "api/http/raw_transport_failure.h"
#include "api/http/socket_failure.h"
#include "api/http/timeout_exception.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

const HttpFailure* httpFailureOf(const ErrorCause* failure)
{
    const auto* http = dynamic_cast<const HttpFailureCause*>(failure);
    return http ? &http->failure() : nullptr;
}

bool wrapsBreakerRefusal(const HttpFailure& failure)
{
    return failure.kind == HttpFailureKind::cancel &&
           dynamic_cast<const CircuitBreakerOpenException*>(failure.error.get()) != nullptr;
}

} // namespace

OndrelError ondrelErrorFromStatusCode(std::optional<int> status, StatusErrorDetails details)
{
    if (status == 403) {
        return {.message = details.message.value_or(
                    QStringLiteral("Access to this resource is forbidden.")),
                .type = OndrelErrorType::forbidden,
                .code = 403,
                .cause = std::move(details.error)};
    }
    if (status == 404) {
        return {.message = details.message.value_or(
                    QStringLiteral("The requested resource was not found.")),
                .type = OndrelErrorType::notFound,
                .code = 404,
                .cause = std::move(details.error)};
    }
    return {.message = details.message.value_or(QString::fromLatin1(OndrelError::kApiErrorMessage)),
            .type = OndrelErrorType::apiError,
            .code = status.value_or(0),
            .cause = std::move(details.error),
            .retryAfter = details.retryAfter};
}

OndrelError ondrelErrorFromException(const CausePtr& error, bool includeResponseMessage)
{
    const HttpFailure* failure = httpFailureOf(error.get());
    if (failure && failure->response && failure->statusCode()) {
        std::optional<std::chrono::milliseconds> wait;
        if (const auto seconds = parseRetryAfterSeconds(retryAfterHeaderOf(&*failure->response))) {
            wait = *seconds;
        }
        return ondrelErrorFromStatusCode(failure->statusCode(),
                                         {.message = includeResponseMessage
                                                         ? serverMessageOf(failure->response->body)
                                                         : std::nullopt,
                                          .retryAfter = wait,
                                          .error = error});
    }
    return OndrelError::fromException(error);
}

OndrelError ondrelErrorFromException(const HttpFailure& failure, bool includeResponseMessage)
{
    return ondrelErrorFromException(std::make_shared<HttpFailureCause>(failure),
                                    includeResponseMessage);
}

std::optional<std::chrono::seconds> parseRetryAfterSeconds(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    bool ok = false;
    const qlonglong seconds = trimmed.toLongLong(&ok);
    if (trimmed.isEmpty() || !ok || seconds <= 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(seconds);
}

std::optional<QString> retryAfterHeaderOf(const HttpResponse* response)
{
    if (!response) {
        return std::nullopt;
    }
    const QStringList values = response->headers.values(QStringLiteral("retry-after"));
    if (values.isEmpty()) {
        return std::nullopt;
    }
    return values.front();
}

std::optional<QString> serverMessageOf(const HttpBody& body)
{
    if (body.kind() != HttpBody::Kind::json || !body.json().is_object()) {
        return std::nullopt;
    }
    const auto& object = body.json();
    const auto entry = object.find("message");
    if (entry == object.end()) {
        return std::nullopt;
    }
    if (entry->is_string()) {
        QString text = QString::fromStdString(entry->get<std::string>());
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    if (entry->is_array() && !entry->empty()) {
        QStringList texts;
        for (const auto& item : *entry) {
            if (item.is_string()) {
                texts << QString::fromStdString(item.get<std::string>());
            }
        }
        return texts.join(QStringLiteral("; "));
    }
    return std::nullopt;
}

bool isConnectivityFailure(const OndrelError& failure)
{
    return failure.type == OndrelErrorType::noInternet;
}

bool isConnectivityFailure(const ErrorCause* failure)
{
    if (!failure) {
        return false;
    }
    if (const OndrelError* error = failure->asOndrelError()) {
        return isConnectivityFailure(*error);
    }
    if (dynamic_cast<const CircuitBreakerOpenException*>(failure) ||
        dynamic_cast<const SocketFailure*>(failure) ||
        dynamic_cast<const HttpClientException*>(failure)) {
        return true;
    }
    if (const HttpFailure* http = httpFailureOf(failure)) {
        return http->kind == HttpFailureKind::connectionTimeout ||
               http->kind == HttpFailureKind::connectionError || wrapsBreakerRefusal(*http);
    }
    return false;
}

bool isRetryableNetworkFailure(const OndrelError& failure)
{
    return isConnectivityFailure(failure) || failure.isRetryableNetworkError();
}

bool isRetryableNetworkFailure(const ErrorCause* failure)
{
    if (!failure) {
        return false;
    }
    if (isConnectivityFailure(failure)) {
        return true;
    }
    if (dynamic_cast<const TimeoutException*>(failure)) {
        return true;
    }
    if (const OndrelError* error = failure->asOndrelError()) {
        return error->isRetryableNetworkError();
    }
    if (const HttpFailure* http = httpFailureOf(failure)) {
        switch (http->kind) {
        case HttpFailureKind::sendTimeout:
        case HttpFailureKind::receiveTimeout:
            return true;
        case HttpFailureKind::badResponse:
            return http->response && isRetryableStatusCode(http->statusCode());
        default:
            return false;
        }
    }
    return false;
}

bool isTerminalClientFailure(const ErrorCause* failure)
{
    const HttpFailure* http = httpFailureOf(failure);
    return http && http->kind == HttpFailureKind::badResponse && http->response &&
           isTerminalClientStatusCode(http->statusCode());
}

bool isTransportFailure(const ErrorCause* failure)
{
    // Causes of causes, to a fixed depth: a hostile chain cannot loop forever.
    for (int depth = 0; failure && depth < 16; ++depth) {
        if (isRawTransportFailure(failure) || isConnectivityFailure(failure)) {
            return true;
        }
        if (const HttpFailure* http = httpFailureOf(failure)) {
            return http->kind == HttpFailureKind::cancel;
        }
        const OndrelError* error = failure->asOndrelError();
        if (!error) {
            return false;
        }
        failure = error->cause.get();
    }
    return false;
}

bool isTransportFailure(const OndrelError& failure)
{
    return isConnectivityFailure(failure) || isTransportFailure(failure.cause.get());
}

NetworkOutcome toNetworkOutcome(const OndrelError& error)
{
    if (error.type == OndrelErrorType::noInternet) {
        return NetworkOutcome::of(NetworkOutcomeKind::connectivity, error);
    }
    if (error.isRetryableNetworkError()) {
        return NetworkOutcome::of(NetworkOutcomeKind::knownRetryable, error, error.retryAfter);
    }
    if (const ErrorCause* cause = error.cause.get()) {
        if (isConnectivityFailure(cause)) {
            return NetworkOutcome::of(NetworkOutcomeKind::connectivity, error);
        }
        if (isRetryableNetworkFailure(cause)) {
            return NetworkOutcome::of(NetworkOutcomeKind::knownRetryable, error, error.retryAfter);
        }
        if (isTerminalClientFailure(cause)) {
            return NetworkOutcome::of(NetworkOutcomeKind::terminal, error);
        }
    }
    if (error.isTerminalClientError()) {
        return NetworkOutcome::of(NetworkOutcomeKind::terminal, error);
    }
    return NetworkOutcome::of(NetworkOutcomeKind::unknownRetryable, error);
}

NetworkOutcome toNetworkOutcome(const std::optional<OndrelError>& error)
{
    return error ? toNetworkOutcome(*error) : NetworkOutcome::success();
}

QCoro::Task<NetworkOutcome> toNetworkOutcome(QCoro::Task<std::optional<OndrelError>> call)
{
    const std::optional<OndrelError> error = co_await std::move(call);
    co_return toNetworkOutcome(error);
}

bool bodyRequestsForceLogout(const HttpBody& body)
{
    const nlohmann::ordered_json* value = nullptr;
    nlohmann::ordered_json decoded;
    if (body.kind() == HttpBody::Kind::json) {
        value = &body.json();
    } else if (body.kind() == HttpBody::Kind::text) {
        auto parsed = json::parse(body.text().toUtf8());
        if (!parsed) {
            return false;
        }
        decoded = std::move(*parsed);
        value = &decoded;
    } else {
        return false;
    }
    if (!value->is_object()) {
        return false;
    }
    const auto entry = value->find("force_logout");
    return entry != value->end() && entry->is_boolean() && entry->get<bool>();
}

bool ondrelErrorRequestsForceLogout(const OndrelError& error)
{
    const HttpFailure* http = httpFailureOf(error.cause.get());
    return http && http->response && bodyRequestsForceLogout(http->response->body);
}

bool isSessionEndedError(const OndrelError& error)
{
    const HttpFailure* http = httpFailureOf(error.cause.get());
    return http && http->request && http->request->extra.sessionEnded;
}

} // namespace ondrel
