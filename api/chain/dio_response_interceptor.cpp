#include "api/chain/dio_response_interceptor.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/http/http_client.h"
#include "api/netlog/loggable_body.h"
#include "api/netlog/network_log_masking.h"
#include "api/netlog/network_traffic_counter.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "utils/analytics.h"
#include "utils/crash_report_filter.h"
#include "utils/secret_masking.h"

#include <QCoreApplication>
#include <QDateTime>

namespace ondrel {

namespace {

QString orNull(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

} // namespace

RequestEnvironment RequestEnvironment::system(const Clock& clock)
{
    RequestEnvironment environment;
    environment.appVersion = []() -> QString {
        QString version = QCoreApplication::applicationVersion();
        if (version.isEmpty()) {
            version = QStringLiteral(ONDREL_APP_VERSION);
        }
        return version + QStringLiteral(" (") + QStringLiteral(ONDREL_BUILD_NUMBER) +
               QLatin1Char(')');
    };
    environment.utcOffsetMinutes = [&clock] {
        return QDateTime::fromMSecsSinceEpoch(clock.epochMilliseconds()).offsetFromUtc() / 60;
    };
    environment.random = defaultRandomSource();
    return environment;
}

DioResponseInterceptor::DioResponseInterceptor(Deps deps, HttpClient& client,
                                               RequestEnvironment environment,
                                               std::shared_ptr<OndrelLogger> logger)
    : m_deps(std::move(deps)), m_client(client), m_credential(m_deps.resolver, m_deps.credentials),
      m_environment(std::move(environment)),
      m_logger(logger ? std::move(logger)
                      : LoggerFactory::getLogger(QStringLiteral("DioResponseInterceptor")))
{}

bool DioResponseInterceptor::shouldReportHttpFailure(const HttpFailure& failure)
{
    return ondrel::shouldReportHttpFailure(HttpFailureCause(failure));
}

QCoro::Task<RequestStep> DioResponseInterceptor::onRequest(HttpRequest request)
{
    if (!m_appVersion) {
        m_appVersion = m_environment.appVersion ? m_environment.appVersion() : QString();
    }
    co_await attachCredential(request);
    if (request->context.managedRequest) {
        request->extra.managedRequest = true;
    }
    HttpHeaders& headers = request->headers;
    headers.setIfAbsent(QStringLiteral("platform"), QStringLiteral("Windows"));
    headers.setIfAbsent(QStringLiteral("mobile-app-version"), m_appVersion.value_or(QString()));
    headers.setIfAbsent(
        QStringLiteral("timezone-offset"),
        QString::number(m_environment.utcOffsetMinutes ? m_environment.utcOffsetMinutes() : 0));
    // Every attempt carries its own time.
    headers.set(QStringLiteral("start-time"),
                QString::number(m_client.clock().epochMilliseconds()));
    co_return RequestStep::next();
}

QCoro::Task<void> DioResponseInterceptor::attachCredential(HttpRequest request)
{
    HttpHeaders& headers = request->headers;
    CredentialQuery query{.url = request->uri(),
                          .serviceBase = QUrl(m_client.options().baseUrl),
                          .hasAuthorization = headers.has(kAuthorizationHeader),
                          .hasHvToken = headers.has(kHvTokenHeader),
                          .context = request->context};
    auto asking = m_credential.headerFor(std::move(query));
    const std::optional<CredentialHeader> credential = co_await std::move(asking);
    if (credential && !headers.has(credential->name)) {
        headers.set(credential->name, credential->value);
        request->extra.values.insert(credentialFromStackExtra(), true);
    }
}

QCoro::Task<ResponseStep> DioResponseInterceptor::onResponse(HttpResponse response)
{
    const HttpRequestOptions& request = *response.request;
    if (m_deps.traffic) {
        try {
            bool ok = false;
            qint64 downloaded = response.headers.value(QStringLiteral("content-length"))
                                    .value_or(QString())
                                    .toLongLong(&ok);
            if (!ok) {
                downloaded = response.body.estimatedBytes();
            }
            m_deps.traffic->recordRequest(NetworkTrafficChannel::api, request.body.estimatedBytes(),
                                          downloaded);
        } catch (...) {
            // Counting never affects the request.
        }
    }
    qint64 durationMs = 0;
    if (const auto started = request.headers.value(QStringLiteral("start-time"))) {
        bool ok = false;
        const qint64 start = started->toLongLong(&ok);
        durationMs = ok ? m_client.clock().epochMilliseconds() - start : 0;
    }
    m_logger->d(QStringLiteral("RESPONSE: %1 - %2 - StatusCode: %3 Duration: %4 ms")
                    .arg(request.method, NetworkLogMasking::urlForLog(request.uri()))
                    .arg(response.statusCode)
                    .arg(durationMs));
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> DioResponseInterceptor::onError(HttpFailure failure)
{
    const HttpRequest request = failure.request;
    const QString url = NetworkLogMasking::urlForLog(request->uri());
    for (;;) {
        const std::optional<int> status = failure.statusCode();
        if (status == 401 || status == 403) {
            m_logger->d(QStringLiteral("DioError (expected): %1 %2 StatusCode:%3")
                            .arg(request->method, url)
                            .arg(*status));
            if (status == 403) {
                trackEvent(QStringLiteral("Access Denied"), {{QStringLiteral("url"), url}});
            }
            request->extra.httpFailureHandled = true;
            co_return ErrorStep::next(std::move(failure));
        }
        if (request->extra.managedRequest ||
            !DioRetryPolicy::shouldRetry(request->method, status, request->uri().path())) {
            logFailure(failure);
            co_return ErrorStep::next(std::move(failure));
        }
        const int n = request->extra.retryCount.value_or(0);
        if (n >= DioRetryPolicy::kMaxRetries) {
            m_logger->d(QStringLiteral("Max retries (%1) reached for %2 %3")
                            .arg(DioRetryPolicy::kMaxRetries)
                            .arg(request->method, url));
            logFailure(failure);
            co_return ErrorStep::next(std::move(failure));
        }
        if (failure.kind == HttpFailureKind::cancel) {
            logFailure(failure);
            co_return ErrorStep::next(std::move(failure));
        }
        const auto retryAfter = DioRetryPolicy::parseRetryAfter(
            failure.response ? failure.response->headers.value(QStringLiteral("retry-after"))
                             : std::nullopt);
        const auto delay = DioRetryPolicy::delayFor(m_environment.random, retryAfter, n);
        m_logger->d(QStringLiteral("Retrying %1 %2 (attempt %3/%4) after %5ms")
                        .arg(request->method, url)
                        .arg(n + 1)
                        .arg(DioRetryPolicy::kMaxRetries)
                        .arg(delay.count()));
        co_await m_client.clock().delay(delay);
        request->extra.retryCount = n + 1;

        HttpResult result = co_await m_client.fetch(request);
        if (result) {
            co_return ErrorStep::resolve(std::move(*result));
        }
        // The re-send ran the whole chain, this hook included; its final failure comes back here
        // and is judged once more by the same rules.
        failure = std::move(result.error());
    }
}

void DioResponseInterceptor::logFailure(HttpFailure& failure)
{
    HttpRequestOptions& request = *failure.request;
    const LoggableBody body =
        failure.response ? LoggableBody::render(failure.response->body) : LoggableBody{};
    if (!body.encodeError.isEmpty()) {
        m_logger->e(QStringLiteral("Failed to encode body for logging"),
                    {.breadCrumbs = {},
                     .cause = {},
                     .context = {},
                     .ex = textCause(body.encodeError),
                     .stackTrace = {}});
    }
    request.extra.httpFailureHandled = true;

    const std::optional<int> status = failure.statusCode();
    const QUrl uri = request.uri();
    const QString url = NetworkLogMasking::urlForLog(uri);
    if (status == 404 || status == 410) {
        trackEvent(QStringLiteral("Resource Not Found"),
                   {{QStringLiteral("url"), NetworkLogMasking::pathForLog(uri)},
                    {QStringLiteral("http_method"), request.method},
                    {QStringLiteral("status_code"), QString::number(*status)}});
    }
    const QString error = failure.error ? failure.error->toString() : QStringLiteral("null");
    // Answers may echo what was sent (a failed sign-in, a token exchange): mask before logging.
    const QString responseText = maskSecrets(body.text);
    if (shouldReportHttpFailure(failure)) {
        m_logger->e(QStringLiteral("DioError: %1 %2 status=%3")
                        .arg(request.method, NetworkLogMasking::pathForLog(uri), orNull(status)),
                    {.breadCrumbs = {},
                     .cause = {},
                     .context = {{QStringLiteral("uri"), url},
                                 {QStringLiteral("status_code"), orNull(status)},
                                 {QStringLiteral("error"), error},
                                 {QStringLiteral("response"), responseText}},
                     .ex = {},
                     .stackTrace = {}});
    } else {
        m_logger->w(QStringLiteral("DioError: %1\n StatusCode:%2\n Error:%3\n Response:%4")
                        .arg(url, orNull(status), error, responseText));
    }
    if (body.oversized) {
        m_logger->w(QStringLiteral("OVERSIZED ERROR RESPONSE: %1 %2 — %3 bytes")
                        .arg(request.method, url)
                        .arg(body.size));
    }
}

void DioResponseInterceptor::trackEvent(const QString& event,
                                        std::vector<std::pair<QString, QString>> properties)
{
    if (!m_deps.analytics) {
        return;
    }
    try {
        AnalyticsData values;
        for (auto& [key, value] : properties) {
            values.emplace_back(std::move(key), std::move(value));
        }
        m_deps.analytics->trackEvent(event, values);
    } catch (...) {
        // Analytics never affects the request.
    }
}

} // namespace ondrel
