#pragma once

#include "api/resilience/network_request_manager.h"
#include "api/resilience/request_type.h"
#include "data/messages/remote/remote_message_data_source.h"
#include "domain/session/fetch_debouncer.h"
#include "platform/async/clock.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace ondrel {

// The one way the message repository fetches single messages it lacks, by id or by a
// conversation's sequence. Requests that come in bursts are collected for a short delay that
// grows while earlier batches are still under way (100 ms idle; 150 ms to 1 s busy) and merged
// into few calls: ids in batches of 500, sequences in contiguous ranges of one conversation.
// What comes back is stored through the repository before the callers are answered. Three
// memories stop useless calls: a sequence settled less than 3 s ago is not asked again (a
// re-request is scheduled for when the cooldown ends), an id the service refused for good
// answers that refusal for 5 minutes, and a batch that failed for a passing reason (429, 5xx, no
// answer) is retried through the managed-request queue, only to refresh the store.
//
// Everything runs on the event loop; made with `create`. Fetches under way keep it alive.
class MessageFetchDebouncer final : public std::enable_shared_from_this<MessageFetchDebouncer>
{
public:
    using Answer = Result<std::optional<Message>>;
    using SequenceKey = std::pair<QString, qint64>;
    // Stores fetched messages; completes when they are written.
    using StoreMessages = std::function<QCoro::Task<VoidResult>(QList<Message>)>;
    // A 400 answer: the error, a reason naming the request, where the request came from.
    using OnBadRequest = std::function<void(const OndrelError&, const QString& reason,
                                            const std::optional<QString>& requestedFrom)>;
    // `NetworkRequestDispatcher::triggerManaged` with the request type and the retry.
    using TriggerManaged = std::function<void(RequestType, NetworkRequestManager::Task)>;

    static constexpr std::chrono::milliseconds kIdleDelay{100};
    static constexpr int kIdsPerBatch = 500;
    static constexpr qint64 kRangeGap = 5;
    static constexpr qint64 kRangeSpan = 500;
    static constexpr std::chrono::milliseconds kSequenceCooldown{3'000};
    static constexpr std::chrono::milliseconds kTerminalFailureMemory{300'000};
    static constexpr int kBadRequest = 400;

    struct Deps
    {
        std::shared_ptr<RemoteMessageDataSource> source = {};
        StoreMessages storeMessages = {};
        OnBadRequest onBadRequest = {};
        TriggerManaged triggerManaged = {};
    };

    static std::shared_ptr<MessageFetchDebouncer> create(Deps deps, Clock& clock);

    // A success without a message: the service has none, or did not return it in the batch.
    QCoro::Task<Answer> fetchMessage(QString messageId,
                                     std::optional<QString> requestedFrom = std::nullopt);
    // A success without a message also when the request was skipped by the cooldown.
    QCoro::Task<Answer> fetchMessageBySequence(QString conversationId, qint64 sequence,
                                               bool respectCooldown = true);
    // One entry per id in the given order; the first failure in id order fails the whole.
    QCoro::Task<Result<QList<std::optional<Message>>>> fetchMessageByIds(QStringList messageIds);

    // The batching delay for n batches in flight.
    static std::chrono::milliseconds delayFor(int inFlight);
    // Ranges (first, last) of a sorted list: a break after a gap above 5 or at 500 from the start.
    static QList<std::pair<qint64, qint64>> groupIntoRanges(const QList<qint64>& sorted);
    // Not 401, and not the 403 in which the single-message read reports a 401.
    static bool isPermanentIdFailure(const OndrelError& error);

private:
    struct Passkey
    {
    };

public:
    MessageFetchDebouncer(Passkey, Deps deps, Clock& clock);

private:
    class AdaptiveScheduler;
    using IdDebouncer = FetchDebouncer<QString, Answer>;
    using SeqDebouncer = FetchDebouncer<SequenceKey, Answer>;
    struct TerminalFailure
    {
        OndrelError error;
        qint64 settledMs = 0;
    };

    qint64 nowMs() const { return m_clock.epochMilliseconds(); }
    IdDebouncer& idDebouncer();
    SeqDebouncer& seqDebouncer();
    QCoro::Task<Answer> requestMessageId(QString messageId, std::optional<QString> requestedFrom);
    std::optional<OndrelError> terminalIdFailure(const QString& messageId);
    bool isInSeqCooldown(const QString& conversationId, qint64 sequence);
    void scheduleCooldownRearm(const QString& conversationId, qint64 sequence);
    void stampSeqCooldown(const QString& conversationId, const QList<qint64>& sequences);
    void stampTerminalIdFailure(const QStringList& ids, const OndrelError& error);
    void reportIfBadRequest(const OndrelError& error, const QString& reason,
                            const std::optional<QString>& requestedFrom);
    static QList<QList<SequenceKey>> groupSequenceKeys(const QList<SequenceKey>& keys);
    static QCoro::Task<Result<QHash<QString, Answer>>>
    fetchIds(std::weak_ptr<MessageFetchDebouncer> weak, QList<QString> ids);
    static QCoro::Task<Result<QHash<SequenceKey, Answer>>>
    fetchSequenceGroup(std::weak_ptr<MessageFetchDebouncer> weak, QList<SequenceKey> keys);
    // Hands every key of `pending` to its debouncer once the current turn of the loop is over.
    template <class Key, class Debouncer>
    static QCoro::Task<NetworkOutcome>
    retryPending(std::weak_ptr<MessageFetchDebouncer> weak,
                 QSet<Key> MessageFetchDebouncer::*pending,
                 Debouncer& (MessageFetchDebouncer::*debouncer)());
    void queueRetry(RequestType type);

    Deps m_deps;
    Clock& m_clock;
    std::unique_ptr<IdDebouncer> m_idDebouncer;
    std::unique_ptr<SeqDebouncer> m_seqDebouncer;
    QHash<QString, QHash<qint64, qint64>> m_seqCooldowns;
    QSet<SequenceKey> m_pendingSequenceKeys;
    QSet<QString> m_pendingIds;
    QHash<QString, TerminalFailure> m_terminalIdFailures;
    QHash<QString, QString> m_requestOrigins;
    // A timer's entry is dropped when it fires; the finished timer is kept until its pair arms
    // another one (a timer is never destroyed inside its own callback).
    QSet<SequenceKey> m_armedRearms;
    std::map<SequenceKey, Timer> m_cooldownRearmTimers;
    int m_seqInFlight = 0;
    int m_idInFlight = 0;
};

} // namespace ondrel
