#pragma once

#include "data/messages/heard_queue/local_heard_queue_data_source_impl.h"
#include "domain/core/ondrel_logger.h"
#include "domain/messages/heard_queue_repository.h"
#include "domain/session/internet_status.h"
#include "platform/async/clock.h"
#include "platform/async/stream.h"

#include <QSet>
#include <chrono>
#include <memory>

namespace ondrel {

class OndrelApiMessageCalls;

// The outcome of one heard-position send.
enum class ResponseStatus { success, retry, sessionBlocked, failed };
inline constexpr EnumTable<ResponseStatus, 4> kResponseStatusNames{{
    {ResponseStatus::success, "success"},
    {ResponseStatus::retry, "retry"},
    {ResponseStatus::sessionBlocked, "sessionBlocked"},
    {ResponseStatus::failed, "failed"},
}};
// "ResponseStatus.<name>".
QString responseStatusText(ResponseStatus status);

// Delivers the stored heard positions to the service: a loop that reads the store each pass and
// sends the due items with at most three requests in flight, retrying failed ones after
// 5 s x 2^failures (10 s after the first failure, at most 300 s), stopping while the network is
// down and making every waiting item due when it returns, pausing when the service rejects the
// session. A session token ties results to the session that sent them, so a result that comes
// back after a sign-out teardown touches nothing. Event loop only; made with `std::make_shared`.
class HeardQueueRepositoryImpl final : public HeardQueueRepository,
                                       public std::enable_shared_from_this<HeardQueueRepositoryImpl>
{
public:
    static constexpr int kMaxInFlight = 3;
    static constexpr std::chrono::milliseconds kSendTimeout{30'000};
    static constexpr std::chrono::milliseconds kMinRetryDelay{5'000};
    static constexpr std::chrono::milliseconds kMaxRetryDelay{300'000};

    struct Deps
    {
        // Sends through `postHeardUpdate` (the ids go into the path as one encoded segment each).
        OndrelApiMessageCalls* api = nullptr;
        std::shared_ptr<LocalHeardQueueDataSourceImpl> local = {};
        Stream<NetworkStatus> networkStatus = {};
        // Null: the named logger "HeardQueueRepositoryImpl".
        std::shared_ptr<OndrelLogger> logger = {};
    };

    HeardQueueRepositoryImpl(Deps deps, Clock& clock);

    QCoro::Task<void> enqueue(MessageHeardQueueItem item) override;
    QCoro::Task<void> beginProcessing() override;
    QCoro::Task<void> endProcessing(bool endSession) override;
    QCoro::Task<VoidResult> resumeAfterTeardown(bool dropLeftovers) override;
    QCoro::Task<qint64> getHeardQueueSize() override;

    // For the developer menu.
    QCoro::Task<Result<QList<MessageHeardQueueItem>>> readAll() { return m_local->readAll(); }
    QCoro::Task<VoidResult> remove(QString id) { return m_local->remove(std::move(id)); }

    bool isRunning() const { return m_running; }
    qsizetype inFlightCount() const { return m_inFlight.size(); }
    // 5 s x 2^n (n clamped to 0..16), clamped to 5..300 s.
    static std::chrono::milliseconds retryDelay(qint64 retryCount);

private:
    static bool isUp(NetworkStatus status);
    void startLoop();
    static QCoro::Task<void> loop(std::weak_ptr<HeardQueueRepositoryImpl> weak, quint64 ticket);
    static QCoro::Task<void> sendOne(std::weak_ptr<HeardQueueRepositoryImpl> weak,
                                     MessageHeardQueueItem item, quint64 session);
    QCoro::Task<ResponseStatus> send(MessageHeardQueueItem item);
    QCoro::Task<void> recordFailedAttempt(QString id);
    QCoro::Task<void> makePendingItemsEligibleNow();
    void onNetworkStatus(NetworkStatus status);

    OndrelApiMessageCalls* m_api;
    std::shared_ptr<LocalHeardQueueDataSourceImpl> m_local;
    Stream<NetworkStatus> m_networkStatus;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_logger;
    bool m_running = false;
    quint64 m_loopTicket = 0;
    NetworkStatus m_lastStatus = NetworkStatus::connected;
    // Absent between a session-ending stop and the next re-arm.
    std::optional<quint64> m_session = 1;
    quint64 m_nextSession = 2;
    QSet<QString> m_inFlight;
    Subscription m_network;
};

} // namespace ondrel
