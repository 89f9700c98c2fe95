#pragma once

#include "app/recording/application/take_packet_queue.h"
#include "platform/async/completer.h"
#include "platform/async/subscription.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class Clock;
class OndrelLogger;

// Turns the pages of one take into numbered packets of its pending message, stored in order in
// the outgoing queue: sequence 0, 1, 2, ... for the chunks in the order they came, each store
// starting when the one before it has finished. A store that fails is retried in the background
// (1 s, then doubling up to 30 s, for 300 s) while the later packets go on; each packet carries
// its number, so a late one keeps its place. The writer also keeps the end-of-data signal that
// the end of the take waits for.
//
// Event loop only. Made with `std::make_shared`: its background work keeps it alive.
class TakeWriter final : public std::enable_shared_from_this<TakeWriter>
{
public:
    static constexpr std::chrono::seconds kRetryBudget{300};
    static constexpr std::chrono::seconds kFirstRetryWait{1};
    static constexpr std::chrono::seconds kLongestRetryWait{30};

    TakeWriter(std::shared_ptr<OndrelLogger> logger, QString messageId,
               std::shared_ptr<TakePacketQueue> sendQueue, Clock& clock);

    const QString& messageId() const { return m_messageId; }
    // The recorder's data subscription feeding this writer; cancelled by `close`.
    void setSubscription(Subscription subscription) { m_subscription = std::move(subscription); }

    // Accepts one non-empty chunk (dropped after `close`) with the recorder's duration.
    void onChunk(QByteArray bytes, std::chrono::microseconds duration);
    // The recorder's end-of-data marker.
    void onEndOfData();
    // The end of the take's data: a handle whose `future()` completes when it arrives (at once
    // when the marker came before anybody asked).
    Completer<void> expectEndOfData();
    bool reachedEndOfData() const;
    // Completes when every accepted chunk has been stored or given up.
    QCoro::Task<void> written();
    // Accepts no more chunks and stops listening; accepted chunks are still written.
    void close();

    qint64 nextSequence() const { return m_nextSequence; }
    bool gaveUp() const { return m_gaveUp; }
    bool isClosed() const { return m_closed; }
    const std::optional<QString>& conversationId() const { return m_conversationId; }
    void setConversationId(std::optional<QString> id) { m_conversationId = std::move(id); }

    struct RetryOptions
    {
        // Answers true when the work is done anyway (the action is then not run again).
        std::function<bool()> isDone = {};
        // Each failed attempt that is retried.
        std::function<void(const OndrelError&)> onFailure = {};
        // Waits before the first attempt.
        bool waitFirst = false;
    };
    // Runs `action` until it succeeds, `isDone` answers true, or an attempt fails at or after
    // 300 s from the start (then `giveUp` gets its failure). Waits 1, 2, 4, 8, 16, 30, 30, ... s
    // between attempts. Never fails.
    static QCoro::Task<void> retryWithBackoff(Clock& clock,
                                              std::function<QCoro::Task<VoidResult>()> action,
                                              std::function<void(const OndrelError&)> giveUp,
                                              RetryOptions options);

private:
    struct Pending
    {
        StreamingPacket packet;
        std::optional<qint64> durationMs;
    };
    static QCoro::Task<void> pump(std::shared_ptr<TakeWriter> self);
    void startRetry(Pending pending);
    static QCoro::Task<VoidResult> storeAgain(std::shared_ptr<TakePacketQueue> queue,
                                              Pending pending);
    static QCoro::Task<void> afterRetry(std::shared_ptr<TakeWriter> self, QCoro::Task<void> retry,
                                        int key);

    std::shared_ptr<OndrelLogger> m_log;
    QString m_messageId;
    std::shared_ptr<TakePacketQueue> m_queue;
    Clock& m_clock;
    Subscription m_subscription;
    qint64 m_nextSequence = 0;
    // The write chain: packets waiting for their turn, and whether one is being stored.
    std::deque<Pending> m_waiting;
    bool m_pumping = false;
    Completer<void> m_chainIdle;
    // Background retries by key.
    std::map<int, Completer<void>> m_retries;
    int m_nextRetryKey = 0;
    std::optional<Completer<void>> m_endOfData;
    bool m_endSeen = false;
    bool m_closed = false;
    bool m_gaveUp = false;
    std::optional<QString> m_conversationId;
};

} // namespace ondrel
