#include "api/chain/second_client/chopper_response_interceptor.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/chain/second_client/second_client_transport.h"
#include "api/netlog/network_log_masking.h"
#include "api/netlog/network_traffic_counter.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "utils/analytics.h"

#include <nlohmann/json.hpp>

namespace ondrel::second_api_client {

namespace {

// The converted body's size as the traffic count takes it: JSON text by its characters.
qint64 estimatedBytes(const api_client::RequestOptions& options)
{
    if (!options.jsonBody) {
        return 0;
    }
    return QString::fromStdString(
               options.jsonBody->get().dump(-1, ' ', false,
                                            nlohmann::ordered_json::error_handler_t::replace))
        .size();
}

} // namespace

ChopperResponseInterceptor::ChopperResponseInterceptor(Deps deps, Clock& clock,
                                                       std::function<QString()> signedInUserId,
                                                       RequestEnvironment environment,
                                                       std::shared_ptr<OndrelLogger> logger)
    : m_deps(std::move(deps)), m_clock(clock), m_credential(m_deps.resolver, m_deps.credentials),
      m_signedInUserId(std::move(signedInUserId)), m_environment(std::move(environment)),
      m_logger(logger ? std::move(logger)
                      : LoggerFactory::getLogger(QStringLiteral("ChopperResponseInterceptor")))
{}

QCoro::Task<ChopperResult> ChopperResponseInterceptor::intercept(ChopperChain chain)
{
    if (!m_appVersion) {
        m_appVersion = m_environment.appVersion ? m_environment.appVersion() : QString();
    }
    auto crediting = applyCredential(chain.request());
    ChopperRequest request = co_await std::move(crediting);
    const int offset = m_environment.utcOffsetMinutes ? m_environment.utcOffsetMinutes() : 0;
    request = request.withHeaderIfAbsent("platform", QStringLiteral("iOS"))
                  .withHeaderIfAbsent("mobile-app-version", *m_appVersion)
                  .withHeaderIfAbsent("timezone-offset", QString::number(offset))
                  .withHeader("start-time", QString::number(m_clock.epochMilliseconds()));
    const qint64 requestBytes = estimatedBytes(request.options);

    auto rest = chain.proceed(std::move(request));
    ChopperResult result = co_await std::move(rest);
    if (!result) {
        co_return result;
    }
    countTraffic(requestBytes, *result);

    const api_client::RequestOptions& sent = result->base.requestOptions;
    qint64 durationMs = 0;
    if (const auto started = sent.header("start-time")) {
        bool ok = false;
        const qint64 start = started->toLongLong(&ok);
        durationMs = ok ? m_clock.epochMilliseconds() - start : 0;
    }
    const QString url = NetworkLogMasking::urlForLog(requestUrl(sent));
    m_logger->d(QStringLiteral("RESPONSE: %1 - %2 - StatusCode: %3 Duration: %4 ms")
                    .arg(QString::fromLatin1(sent.method).toUpper(), url)
                    .arg(result->statusCode())
                    .arg(durationMs));
    if (!result->isSuccessful() && m_signedInUserId && !m_signedInUserId().isEmpty()) {
        onError(result->statusCode(), url);
    }
    co_return result;
}

QCoro::Task<ChopperRequest> ChopperResponseInterceptor::applyCredential(ChopperRequest request)
{
    CredentialQuery query{.url = request.url(),
                          .serviceBase = QUrl(request.baseUrl),
                          .hasAuthorization = request.hasHeader(kAuthorizationHeader.toLatin1()),
                          .hasHvToken = request.hasHeader(kHvTokenHeader.toLatin1()),
                          .context = {}};
    auto asking = m_credential.headerFor(std::move(query));
    const std::optional<CredentialHeader> credential = co_await std::move(asking);
    if (!credential) {
        co_return request;
    }
    co_return request.withHeaderIfAbsent(credential->name.toLatin1(), credential->value);
}

void ChopperResponseInterceptor::countTraffic(qint64 requestBytes, const ChopperResponse& response)
{
    try {
        if (!m_deps.traffic) {
            return;
        }
        const qint64 downloaded =
            response.base.extra.value(QString::fromLatin1(SecondClientTransport::kRawBytesKey), 0)
                .toLongLong();
        m_deps.traffic->recordRequest(NetworkTrafficChannel::api, requestBytes, downloaded);
    } catch (...) {
        // Counting never affects the call.
    }
}

void ChopperResponseInterceptor::onError(int status, const QString& url)
{
    m_logger->d(QStringLiteral("Error %1 StatusCode:%2").arg(url).arg(status));
    if (status != 403 || !m_deps.analytics) {
        return;
    }
    try {
        m_deps.analytics->trackEvent(QStringLiteral("Access Denied"),
                                     {{QStringLiteral("url"), url}});
    } catch (...) {
        // Analytics never affects the call.
    }
}

} // namespace ondrel::second_api_client
