#pragma once

#include "data/sync/offline/api_request_queue.h"
#include "data/sync/offline/local_api_request_queue_data_source.h"
#include "domain/core/ondrel_repository.h"
#include "platform/async/subscription.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel {

class AuthCredentialResolver;
class Clock;
class HttpClient;
class InternetConnectivityProvider;
class OndrelLogger;
struct HttpResponse;

// Keeps the offline calls in memory and in the document store and replays them, one after the
// other, whenever the connectivity status reports a connection.
//
// A replay goes to the environment's base URL of that moment, never to an address fixed when the
// request was made, and carries only the credential of that moment (stored credential headers are
// stripped). Each request remembers the account that queued it: while another account is signed
// in, that request is dropped unsent, so one account's actions are never replayed under
// another's credential; with nobody signed in, the queue waits.
//
// Five failures counted at the five-request marks of one pass discard the whole queue.
class ApiRequestQueueImpl final : public ApiRequestQueue,
                                  public OndrelRepository,
                                  public std::enable_shared_from_this<ApiRequestQueueImpl>
{
public:
    struct Dependencies
    {
        std::shared_ptr<LocalApiRequestQueueDataSource> local;
        std::shared_ptr<InternetConnectivityProvider> connectivity;
        std::shared_ptr<AuthCredentialResolver> credentials;
        // The plain HTTP client: no interceptors, retries or breaker. Must outlive the queue.
        HttpClient* http = nullptr;
        // The environment's REST base URL, read at every send.
        std::function<QString()> baseUrl;
        // The signed-in user's id, read at every enqueue and every pass.
        std::function<std::optional<QString>()> currentUserId;
        Clock* clock = nullptr;
    };

    static constexpr int kFailureGroup = 5;
    static constexpr int kMaxFailures = 5;

    explicit ApiRequestQueueImpl(Dependencies dependencies);
    ~ApiRequestQueueImpl() override;

    void enqueue(OndrelApiRequest request) override;
    void startProcessing() override;
    QCoro::Task<void> loadQueue() override;

    // One replay pass over the requests queued when it starts: nothing on full success, else the
    // "Api error." failure. A pass that finds one running does nothing.
    QCoro::Task<VoidResult> processQueue();
    // Empties the store and the memory (logout, or too many failures).
    QCoro::Task<void> clear() override;

    const QList<OndrelApiRequest>& queuedRequests() const { return m_queue; }
    bool isProcessing() const { return m_processing; }

private:
    struct Sent;
    // A pass started by a status event keeps the queue alive until it ends.
    static QCoro::Task<void> passHolding(std::shared_ptr<ApiRequestQueueImpl> self);
    QCoro::Task<Sent> send(OndrelApiRequest request);
    QCoro::Task<bool> replay(OndrelApiRequest request);
    QCoro::Task<void> dropForeignRequests(QString userId);
    void removeFromMemory(const OndrelApiRequest& request);
    bool isQueued(const OndrelApiRequest& request) const;
    static bool isSafePath(const QString& path);

    Dependencies m_deps;
    std::shared_ptr<OndrelLogger> m_log;
    QList<OndrelApiRequest> m_queue;
    Subscription m_connectivity;
    bool m_processing = false;
    bool m_loadedThisRun = false;
    qint64 m_lastQueuedAt = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ondrel
