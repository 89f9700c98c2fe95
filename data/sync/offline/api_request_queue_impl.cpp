#include "data/sync/offline/api_request_queue_impl.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/http/http_client.h"
#include "domain/core/logger_factory.h"
#include "domain/session/internet_connectivity_provider.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ondrel {

struct ApiRequestQueueImpl::Sent
{
    std::optional<int> status;
    // The "Authorization" header the request carried, to tell whether a 401 was the user's.
    std::optional<QString> authorization;
    std::optional<HttpFailure> failure;
};

namespace {

OndrelError apiError(int code = 0, CausePtr cause = nullptr)
{
    return OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                       .type = OndrelErrorType::apiError,
                       .code = code,
                       .cause = std::move(cause)};
}

bool isCredentialHeader(const QString& name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("hvtoken") || lower == QLatin1String("authorization");
}

QCoro::Task<void> insertLogged(std::shared_ptr<LocalApiRequestQueueDataSource> local,
                               OndrelApiRequest request, std::shared_ptr<OndrelLogger> log)
{
    if (VoidResult failed = co_await local->insert(std::move(request))) {
        log->w(QStringLiteral("Could not store a queued request"),
               {.ex = *failed, .stackTrace = {}});
    }
}

// Resets the processing flag however a pass ends.
class ProcessingFlag
{
public:
    ProcessingFlag(bool& flag, std::weak_ptr<bool> alive) : m_flag(flag), m_alive(std::move(alive))
    {
        m_flag = true;
    }
    ~ProcessingFlag()
    {
        // A pass that outlived its queue has no flag left to clear.
        if (!m_alive.expired()) {
            m_flag = false;
        }
    }
    ProcessingFlag(const ProcessingFlag&) = delete;
    ProcessingFlag& operator=(const ProcessingFlag&) = delete;

private:
    bool& m_flag;
    std::weak_ptr<bool> m_alive;
};

} // namespace

ApiRequestQueueImpl::ApiRequestQueueImpl(Dependencies dependencies)
    : m_deps(std::move(dependencies)),
      m_log(LoggerFactory::getLogger(QStringLiteral("ApiRequestQueue")))
{}

ApiRequestQueueImpl::~ApiRequestQueueImpl()
{
    *m_alive = false;
}

void ApiRequestQueueImpl::enqueue(OndrelApiRequest request)
{
    if (!request.userId && m_deps.currentUserId) {
        request.userId = m_deps.currentUserId();
    }
    const qint64 now = m_deps.clock->now().time_since_epoch().count();
    request.queuedAt = std::max(now, m_lastQueuedAt + 1);
    m_lastQueuedAt = request.queuedAt;
    m_queue.append(request);
    runDetached(insertLogged(m_deps.local, std::move(request), m_log),
                QStringLiteral("store a queued request"));
    m_log->d(QStringLiteral("Ondrel Api Request has been queued. Total: %1").arg(m_queue.size()));
}

void ApiRequestQueueImpl::startProcessing()
{
    m_connectivity.cancel();
    m_connectivity = m_deps.connectivity->watch().listen([this](InternetStatus status) {
        if (isDisconnected(status) || m_processing) {
            return;
        }
        if (std::shared_ptr<ApiRequestQueueImpl> self = weak_from_this().lock()) {
            runDetached(passHolding(std::move(self)), QStringLiteral("offline request queue pass"));
        } else {
            runDetached(processQueue(), QStringLiteral("offline request queue pass"));
        }
    });
}

QCoro::Task<void> ApiRequestQueueImpl::passHolding(std::shared_ptr<ApiRequestQueueImpl> self)
{
    co_await self->processQueue();
}

QCoro::Task<void> ApiRequestQueueImpl::loadQueue()
{
    const Result<QList<OndrelApiRequest>> stored = co_await m_deps.local->getAll();
    if (!stored) {
        m_log->w(QStringLiteral("Could not load the queued requests"),
                 {.ex = stored.error(), .stackTrace = {}});
        co_return;
    }
    m_loadedThisRun = true;
    for (const OndrelApiRequest& request : *stored) {
        const bool known = std::any_of(m_queue.cbegin(), m_queue.cend(),
                                       [&](const auto& held) { return held.id == request.id; });
        if (!known) {
            m_queue.append(request);
        }
    }
    // The order the user acted in, also across restarts.
    std::stable_sort(m_queue.begin(), m_queue.end(),
                     [](const auto& a, const auto& b) { return a.queuedAt < b.queuedAt; });
}

QCoro::Task<VoidResult> ApiRequestQueueImpl::processQueue()
{
    if (m_processing) {
        co_return std::nullopt;
    }
    const std::weak_ptr<bool> alive = m_alive;
    ProcessingFlag processing(m_processing, alive);

    // The first pass of a run also takes what an earlier run left in the store.
    if (!m_loadedThisRun || m_queue.isEmpty()) {
        co_await loadQueue();
    }
    if (m_queue.isEmpty()) {
        co_return std::nullopt;
    }
    const std::optional<QString> userId =
        m_deps.currentUserId ? m_deps.currentUserId() : std::nullopt;
    if (!userId || userId->isEmpty()) {
        m_log->d(QStringLiteral("Queued requests wait for a signed-in account"));
        co_return std::nullopt;
    }
    co_await dropForeignRequests(*userId);
    if (m_queue.isEmpty()) {
        co_return std::nullopt;
    }

    co_await m_deps.credentials->ensureUserBearerFresh();

    // Requests queued from now on wait for the next pass.
    const QList<OndrelApiRequest> pass = m_queue;
    int total = 0;
    int inGroup = 0;
    for (qsizetype index = 0; index < pass.size(); ++index) {
        const OndrelApiRequest& request = pass[index];
        const std::optional<QString> current =
            m_deps.currentUserId ? m_deps.currentUserId() : std::nullopt;
        if (current != request.userId) {
            // Signed out or switched during the pass: the rest waits for its own account.
            break;
        }
        // A request the clean-up removed meanwhile is not sent.
        if (isQueued(request)) {
            const bool delivered = co_await replay(request);
            if (!delivered) {
                ++inGroup;
            }
        }
        if (alive.expired()) {
            co_return std::nullopt;
        }
        if ((index + 1) % kFailureGroup == 0) {
            total += inGroup;
            inGroup = 0;
            if (total >= kMaxFailures) {
                co_await clear();
                m_log->d(QStringLiteral("Queue cleared due to excessive failures"));
                co_return apiError();
            }
        }
    }
    total += inGroup;
    if (total > 0) {
        m_log->d(QStringLiteral("%1 Queued Requests Failed").arg(total));
        co_return apiError();
    }
    m_log->d(QStringLiteral("All Queued Requests Successfully Called"));
    co_return std::nullopt;
}

QCoro::Task<void> ApiRequestQueueImpl::dropForeignRequests(QString userId)
{
    QList<OndrelApiRequest> foreign;
    for (const OndrelApiRequest& request : m_queue) {
        if (request.userId != userId) {
            foreign.append(request);
        }
    }
    if (foreign.isEmpty()) {
        co_return;
    }
    for (const OndrelApiRequest& request : foreign) {
        removeFromMemory(request);
        co_await m_deps.local->remove(request.id);
    }
    m_log->w(QStringLiteral("Dropped %1 queued requests of another account").arg(foreign.size()));
}

QCoro::Task<bool> ApiRequestQueueImpl::replay(OndrelApiRequest request)
{
    if (!isSafePath(request.path)) {
        // Only a service path may be joined to the base URL; anything else could take the
        // credential elsewhere.
        m_log->w(QStringLiteral("Dropping queued request %1: not a service path").arg(request.id));
        removeFromMemory(request);
        co_await m_deps.local->remove(request.id);
        co_return true;
    }
    Sent sent = co_await send(request);
    if (sent.status == 401 && m_deps.credentials->isUserBearer(sent.authorization)) {
        const BearerRefreshResult refreshed =
            co_await m_deps.credentials->refreshUserBearer(sent.authorization);
        if (refreshed.token) {
            m_log->d(
                QStringLiteral("Replaying a queued request after refreshing the Keycloak session"));
            sent = co_await send(request);
        } else {
            m_log->w(QStringLiteral("Keycloak refresh did not produce a token; leaving the "
                                    "queued request as failed"));
        }
    }
    OndrelError failed;
    if (sent.failure) {
        failed = apiError(0, std::make_shared<HttpFailureCause>(*sent.failure));
    } else if (sent.status && *sent.status >= 200 && *sent.status <= 299) {
        removeFromMemory(request);
        co_await m_deps.local->remove(request.id);
        co_return true;
    } else {
        failed = apiError(sent.status.value_or(0));
    }
    m_log->d(QStringLiteral("Queued request %1 failed: %2").arg(request.id).arg(failed.code));
    co_return false;
}

QCoro::Task<ApiRequestQueueImpl::Sent> ApiRequestQueueImpl::send(OndrelApiRequest request)
{
    const HttpHeaders credential = co_await m_deps.credentials->credentialHeaders();
    HttpRequest http =
        m_deps.http->newRequest(enumToText(kHttpMethodTexts, request.method), request.path);
    http->baseUrl = m_deps.baseUrl();
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
        if (!isCredentialHeader(it.key())) {
            http->headers.set(it.key(), it.value());
        }
    }
    for (const auto& [name, values] : credential.entries()) {
        http->headers.set(name, values.join(QStringLiteral(", ")));
    }
    if (request.method != HttpMethod::get && request.body && !request.body->is_null()) {
        http->body = HttpBody::fromJson(*request.body);
    }
    http->validateStatus = [](int) { return true; };
    http->responseType = ResponseType::plain;

    Sent sent;
    sent.authorization = http->headers.value(kAuthorizationHeader);
    HttpResult result = co_await m_deps.http->fetch(http);
    if (result) {
        sent.status = result->statusCode;
    } else {
        sent.failure = std::move(result.error());
    }
    co_return sent;
}

QCoro::Task<void> ApiRequestQueueImpl::clear()
{
    m_queue.clear();
    if (VoidResult failed = co_await m_deps.local->clear()) {
        m_log->w(QStringLiteral("Could not clear the stored queued requests"),
                 {.ex = *failed, .stackTrace = {}});
    }
}

// Within a run the time of queueing tells apart even requests without an id.
static bool isSame(const OndrelApiRequest& a, const OndrelApiRequest& b)
{
    return a.id == b.id && a.queuedAt == b.queuedAt;
}

void ApiRequestQueueImpl::removeFromMemory(const OndrelApiRequest& request)
{
    m_queue.removeIf([&request](const OndrelApiRequest& held) { return isSame(held, request); });
}

bool ApiRequestQueueImpl::isQueued(const OndrelApiRequest& request) const
{
    return std::any_of(m_queue.cbegin(), m_queue.cend(),
                       [&request](const OndrelApiRequest& held) { return isSame(held, request); });
}

bool ApiRequestQueueImpl::isSafePath(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("//")) &&
           !path.contains(QLatin1Char('\\')) && !path.contains(QLatin1String("://"));
}

} // namespace ondrel
