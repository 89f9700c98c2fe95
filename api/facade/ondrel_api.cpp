#include "api/facade/ondrel_api.h"

#include "api/chain/first_client_transport.h"
#include "api/http/http_client.h"
#include "api/resilience/circuit_breaker_open_exception.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api_client/frame/path_encoding.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "second_api_client/swagger.h"

#include <nlohmann/json.hpp>

namespace ondrel {

OndrelApi::OndrelApi(HttpClient& dio) : OndrelApi(dio, Deps{}) {}

OndrelApi::OndrelApi(HttpClient& dio, Deps deps)
    : OndrelApiMessageCalls(*this), OndrelApiConversationCalls(*this), OndrelApiAccountCalls(*this),
      OndrelApiLibraryCalls(*this),
      m_logger(deps.logger ? std::move(deps.logger)
                           : LoggerFactory::getLogger(QStringLiteral("OndrelApi"))),
      m_breaker(deps.breaker), m_dio(dio),
      m_ondrelDioClient(std::make_unique<api_client::OndrelDioClient>(
          std::make_shared<FirstClientTransport>(dio))),
      m_swagger(std::move(deps.swagger))
{}

OndrelApi::~OndrelApi() = default;

api_client::OndrelDioClient OndrelApi::ondrelDioClient(CallContext context) const
{
    return api_client::OndrelDioClient(
        std::make_shared<FirstClientTransport>(m_dio, std::move(context)));
}

std::optional<CausePtr> OndrelApi::startGate() const
{
    if (!m_breaker) {
        return NetworkCircuitBreaker::notInitializedError();
    }
    if (m_breaker->isOpen()) {
        return CircuitBreakerOpenException::make();
    }
    return std::nullopt;
}

QCoro::Task<HttpResult> OndrelApi::uploadStreamChunks(QString messageId,
                                                      std::optional<CancelToken> abort,
                                                      std::vector<StreamChunk> chunks,
                                                      QString streamKey,
                                                      std::chrono::milliseconds timeout)
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const StreamChunk& chunk : chunks) {
        items.push_back(chunk.toJson());
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["chunks"] = std::move(items);
    co_return co_await streamCall(std::move(messageId), QStringLiteral("chunks"),
                                  std::move(streamKey), timeout, std::move(abort),
                                  HttpBody::fromJson(std::move(body)));
}

QCoro::Task<HttpResult> OndrelApi::finishStreamOverHttp(QString messageId, QString streamKey)
{
    co_return co_await streamCall(std::move(messageId), QStringLiteral("finish"),
                                  std::move(streamKey), kStreamControlTimeout, std::nullopt,
                                  std::nullopt);
}

QCoro::Task<HttpResult> OndrelApi::cancelStreamOverHttp(QString messageId, QString streamKey)
{
    co_return co_await streamCall(std::move(messageId), QStringLiteral("cancel"),
                                  std::move(streamKey), kStreamControlTimeout, std::nullopt,
                                  std::nullopt);
}

QCoro::Task<HttpResult> OndrelApi::streamCall(QString messageId, QString action, QString streamKey,
                                              std::chrono::milliseconds timeout,
                                              std::optional<CancelToken> abort,
                                              std::optional<HttpBody> body)
{
    // The id is one path segment; a slash or a space is encoded, and an id that would name another
    // path ("", ".", "..", text cut inside a surrogate pair) is refused before anything is sent,
    // by the same rule as every other id in a path. A refused id still names the request its
    // failure carries, encoded as it would have gone out.
    const auto segment = api_client::encodePathSegment(messageId);
    const QString path = QStringLiteral("/stream/") +
                         (segment ? *segment : api_client::percentEncode(messageId)) +
                         QLatin1Char('/') + action;
    CancelToken token;
    HttpRequest request =
        m_dio.newRequest(QStringLiteral("POST"), path, CallContext{}.withCancelToken(token));
    if (!segment) {
        co_return std::unexpected(HttpFailure::of(
            HttpFailureKind::unknown, std::move(request),
            QStringLiteral("A message id that is empty, \".\", \"..\" or not valid UTF-16 cannot "
                           "name a stream.")));
    }

    Timer deadline = m_dio.clock().singleShot(
        timeout, [token]() mutable { token.cancel(QStringLiteral("stream call deadline")); });
    CancelToken::Registration aborted;
    if (abort) {
        aborted = abort->onCancel(
            [token]() mutable { token.cancel(QStringLiteral("stream call aborted")); });
    }

    const std::chrono::milliseconds transportLimit = timeout + kTransportSlack;
    request->headers.set(QStringLiteral("X-Stream-Key"), streamKey);
    request->sendTimeout = transportLimit;
    request->extra.receiveTimeoutOverride = transportLimit;
    if (body) {
        request->body = std::move(*body);
    }
    HttpResult result = co_await m_dio.fetch(std::move(request));
    deadline.cancel();
    co_return result;
}

QCoro::Task<bool> OndrelApi::probeHealth()
{
    CancelToken token;
    HttpRequest request = m_dio.newRequest(QStringLiteral("GET"), QStringLiteral("/health"),
                                           CallContext{}.withCancelToken(token));
    // Every status is an answer here: the probe judges the status itself, and nothing in the
    // chain retries or refreshes on its behalf.
    request->validateStatus = [](int) { return true; };
    request->followRedirects = false;
    std::optional<HttpResult> answer =
        co_await withTimeout(m_dio.clock(), m_dio.fetch(std::move(request)), kProbeTimeout);
    if (!answer) {
        token.cancel(QStringLiteral("health probe timed out"));
        co_return false;
    }
    co_return answer->has_value() && (*answer)->statusCode >= 200 && (*answer)->statusCode <= 299;
}

QCoro::Task<std::optional<HttpBody>> OndrelApi::getHealth()
{
    HttpRequest request = m_dio.newRequest(QStringLiteral("GET"), QStringLiteral("/health"));
    // The status is judged here; an overloaded service is not asked again and again.
    request->validateStatus = [](int) { return true; };
    HttpResult answer = co_await m_dio.fetch(std::move(request));
    if (!answer || answer->statusCode < 200 || answer->statusCode > 299) {
        co_return std::nullopt;
    }
    co_return answer->body;
}

QCoro::Task<std::optional<HttpFailure>> OndrelApi::logDebug(QStringList lines)
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const QString& line : lines) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["msg"] = line.toStdString();
        entry["url"] = nullptr;
        entry["line"] = nullptr;
        entries.push_back(std::move(entry));
    }
    HttpRequest request = m_dio.newRequest(QStringLiteral("POST"), QStringLiteral("/log/debug"));
    request->body = HttpBody::fromJson(std::move(entries));
    HttpResult answer = co_await m_dio.fetch(std::move(request));
    if (!answer) {
        co_return answer.error();
    }
    co_return std::nullopt;
}

} // namespace ondrel
