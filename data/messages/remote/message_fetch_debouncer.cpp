#include "data/messages/remote/message_fetch_debouncer.h"

#include "domain/session/batch_scheduler.h"

#include <algorithm>
#include <map>

namespace ondrel {

namespace {

using namespace std::chrono_literals;

OndrelError unknownBatchError(const OndrelError& cause)
{
    return OndrelError::unknown(causeFrom(cause), cause.stackTrace);
}

} // namespace

// Arms one timer at the first request after a flush, with the delay read at that moment; the
// requests that follow ride on it.
class MessageFetchDebouncer::AdaptiveScheduler final : public BatchScheduler
{
public:
    AdaptiveScheduler(Clock& clock, std::function<std::chrono::milliseconds()> delay)
        : m_clock(clock), m_delay(std::move(delay))
    {}

    void onRequest(std::function<void()> flush) override
    {
        if (m_pending) {
            return;
        }
        m_pending = true;
        const auto generation = ++m_generation;
        m_timer = m_clock.singleShot(m_delay(), [this, generation, flush = std::move(flush)] {
            if (generation != m_generation) {
                return;
            }
            m_pending = false;
            flush();
        });
    }
    void cancel() override
    {
        m_pending = false;
        ++m_generation;
        m_timer.cancel();
    }

private:
    Clock& m_clock;
    std::function<std::chrono::milliseconds()> m_delay;
    Timer m_timer;
    bool m_pending = false;
    quint64 m_generation = 0;
};

std::shared_ptr<MessageFetchDebouncer> MessageFetchDebouncer::create(Deps deps, Clock& clock)
{
    return std::make_shared<MessageFetchDebouncer>(Passkey{}, std::move(deps), clock);
}

MessageFetchDebouncer::MessageFetchDebouncer(Passkey, Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock)
{}

std::chrono::milliseconds MessageFetchDebouncer::delayFor(int inFlight)
{
    if (inFlight <= 0) {
        return kIdleDelay;
    }
    const int steps = std::clamp(inFlight - 1, 1, 10);
    return std::chrono::milliseconds(std::clamp(steps * 150, 150, 1000));
}

QList<std::pair<qint64, qint64>> MessageFetchDebouncer::groupIntoRanges(const QList<qint64>& sorted)
{
    QList<std::pair<qint64, qint64>> ranges;
    if (sorted.isEmpty()) {
        return ranges;
    }
    qint64 start = sorted.first();
    qint64 previous = start;
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const qint64 current = sorted[i];
        if (current - previous > kRangeGap || current - start >= kRangeSpan) {
            ranges.append({start, previous});
            start = current;
        }
        previous = current;
    }
    ranges.append({start, previous});
    return ranges;
}

bool MessageFetchDebouncer::isPermanentIdFailure(const OndrelError& error)
{
    return error.isTerminalClientError() && error.code != 401 &&
           !(error.type == OndrelErrorType::apiError && error.code == 403);
}

QList<QList<MessageFetchDebouncer::SequenceKey>>
MessageFetchDebouncer::groupSequenceKeys(const QList<SequenceKey>& keys)
{
    QStringList conversations;
    QHash<QString, QList<qint64>> sequences;
    for (const SequenceKey& key : keys) {
        if (!sequences.contains(key.first)) {
            conversations.append(key.first);
        }
        sequences[key.first].append(key.second);
    }
    QList<QList<SequenceKey>> groups;
    for (const QString& conversation : conversations) {
        QList<qint64> sorted = sequences.value(conversation);
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (const auto& [first, last] : groupIntoRanges(sorted)) {
            QList<SequenceKey> group;
            for (qint64 s : sorted) {
                if (s >= first && s <= last) {
                    group.append({conversation, s});
                }
            }
            groups.append(group);
        }
    }
    return groups;
}

MessageFetchDebouncer::IdDebouncer& MessageFetchDebouncer::idDebouncer()
{
    if (!m_idDebouncer) {
        std::weak_ptr<MessageFetchDebouncer> weak = weak_from_this();
        m_idDebouncer = std::make_unique<IdDebouncer>(IdDebouncer::Options{
            .fetch = [weak](QList<QString> ids) { return fetchIds(weak, std::move(ids)); },
            .scheduler = std::make_unique<AdaptiveScheduler>(
                m_clock, [this] { return delayFor(m_idInFlight); }),
            .group =
                [](const QList<QString>& ids) {
                    QList<QList<QString>> slices;
                    for (qsizetype start = 0; start < ids.size(); start += kIdsPerBatch) {
                        slices.append(ids.mid(start, kIdsPerBatch));
                    }
                    return slices;
                },
            .onError = {}});
    }
    return *m_idDebouncer;
}

MessageFetchDebouncer::SeqDebouncer& MessageFetchDebouncer::seqDebouncer()
{
    if (!m_seqDebouncer) {
        std::weak_ptr<MessageFetchDebouncer> weak = weak_from_this();
        m_seqDebouncer = std::make_unique<SeqDebouncer>(
            SeqDebouncer::Options{.fetch =
                                      [weak](QList<SequenceKey> keys) {
                                          return fetchSequenceGroup(weak, std::move(keys));
                                      },
                                  .scheduler = std::make_unique<AdaptiveScheduler>(
                                      m_clock, [this] { return delayFor(m_seqInFlight); }),
                                  .group = &MessageFetchDebouncer::groupSequenceKeys,
                                  .onError = {}});
    }
    return *m_seqDebouncer;
}

QCoro::Task<MessageFetchDebouncer::Answer>
MessageFetchDebouncer::fetchMessage(QString messageId, std::optional<QString> requestedFrom)
{
    return requestMessageId(std::move(messageId), std::move(requestedFrom));
}

std::optional<OndrelError> MessageFetchDebouncer::terminalIdFailure(const QString& messageId)
{
    auto it = m_terminalIdFailures.find(messageId);
    if (it == m_terminalIdFailures.end()) {
        return std::nullopt;
    }
    if (nowMs() - it->settledMs < kTerminalFailureMemory.count()) {
        return it->error;
    }
    m_terminalIdFailures.erase(it);
    return std::nullopt;
}

QCoro::Task<MessageFetchDebouncer::Answer>
MessageFetchDebouncer::requestMessageId(QString messageId, std::optional<QString> requestedFrom)
{
    if (std::optional<OndrelError> remembered = terminalIdFailure(messageId)) {
        co_return failure(*remembered);
    }
    if (!m_requestOrigins.contains(messageId)) {
        m_requestOrigins.insert(
            messageId, requestedFrom.value_or(QStringLiteral("fetchMessage ") + messageId));
    }
    std::weak_ptr<MessageFetchDebouncer> weak = weak_from_this();
    std::optional<Answer> settled = co_await idDebouncer().request(messageId);
    if (auto self = weak.lock()) {
        self->m_requestOrigins.remove(messageId);
    }
    if (!settled) {
        co_return std::optional<Message>();
    }
    co_return *settled;
}

QCoro::Task<Result<QList<std::optional<Message>>>>
MessageFetchDebouncer::fetchMessageByIds(QStringList messageIds)
{
    if (messageIds.isEmpty()) {
        co_return QList<std::optional<Message>>();
    }
    std::vector<QCoro::Task<Answer>> requests;
    requests.reserve(std::size_t(messageIds.size()));
    for (const QString& id : messageIds) {
        requests.push_back(requestMessageId(id, std::nullopt));
    }
    QList<std::optional<Message>> values;
    std::optional<OndrelError> firstFailure;
    for (auto& request : requests) {
        Answer answer = co_await std::move(request);
        if (!answer) {
            if (!firstFailure) {
                firstFailure = answer.error();
            }
            continue;
        }
        values.append(*answer);
    }
    if (firstFailure) {
        co_return failure(*firstFailure);
    }
    co_return values;
}

QCoro::Task<MessageFetchDebouncer::Answer>
MessageFetchDebouncer::fetchMessageBySequence(QString conversationId, qint64 sequence,
                                              bool respectCooldown)
{
    if (conversationId.isEmpty()) {
        co_return std::optional<Message>();
    }
    if (respectCooldown && isInSeqCooldown(conversationId, sequence)) {
        scheduleCooldownRearm(conversationId, sequence);
        co_return std::optional<Message>();
    }
    const SequenceKey key{conversationId, sequence};
    std::optional<Answer> settled = co_await seqDebouncer().request(key);
    if (!settled) {
        co_return std::optional<Message>();
    }
    co_return *settled;
}

bool MessageFetchDebouncer::isInSeqCooldown(const QString& conversationId, qint64 sequence)
{
    auto conversation = m_seqCooldowns.find(conversationId);
    if (conversation == m_seqCooldowns.end()) {
        return false;
    }
    auto stamp = conversation->find(sequence);
    if (stamp == conversation->end()) {
        return false;
    }
    if (nowMs() - *stamp < kSequenceCooldown.count()) {
        return true;
    }
    conversation->erase(stamp);
    return false;
}

void MessageFetchDebouncer::scheduleCooldownRearm(const QString& conversationId, qint64 sequence)
{
    const SequenceKey key{conversationId, sequence};
    if (m_armedRearms.contains(key)) {
        return;
    }
    qint64 elapsed = kSequenceCooldown.count();
    auto conversation = m_seqCooldowns.constFind(conversationId);
    if (conversation != m_seqCooldowns.constEnd() && conversation->contains(sequence)) {
        elapsed = nowMs() - conversation->value(sequence);
    }
    const auto delay =
        std::chrono::milliseconds(std::max<qint64>(0, kSequenceCooldown.count() - elapsed) + 1);
    m_armedRearms.insert(key);
    std::weak_ptr<MessageFetchDebouncer> weak = weak_from_this();
    m_cooldownRearmTimers[key] = m_clock.singleShot(delay, [weak, key] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        self->m_armedRearms.remove(key);
        // The fetched message reaches its watchers through the store.
        runDetached(self->fetchMessageBySequence(key.first, key.second, true),
                    QStringLiteral("MessageFetchDebouncer cooldown re-request"));
    });
}

void MessageFetchDebouncer::stampSeqCooldown(const QString& conversationId,
                                             const QList<qint64>& sequences)
{
    const qint64 now = nowMs();
    for (auto conversation = m_seqCooldowns.begin(); conversation != m_seqCooldowns.end();) {
        for (auto stamp = conversation->begin(); stamp != conversation->end();) {
            stamp = now - *stamp >= kSequenceCooldown.count() ? conversation->erase(stamp)
                                                              : std::next(stamp);
        }
        conversation =
            conversation->isEmpty() ? m_seqCooldowns.erase(conversation) : std::next(conversation);
    }
    if (sequences.isEmpty()) {
        return;
    }
    QHash<qint64, qint64>& stamps = m_seqCooldowns[conversationId];
    for (qint64 sequence : sequences) {
        stamps.insert(sequence, now);
    }
}

void MessageFetchDebouncer::stampTerminalIdFailure(const QStringList& ids, const OndrelError& error)
{
    const qint64 now = nowMs();
    for (auto it = m_terminalIdFailures.begin(); it != m_terminalIdFailures.end();) {
        it = now - it->settledMs >= kTerminalFailureMemory.count() ? m_terminalIdFailures.erase(it)
                                                                   : std::next(it);
    }
    for (const QString& id : ids) {
        m_terminalIdFailures.insert(id, {.error = error, .settledMs = now});
    }
}

void MessageFetchDebouncer::reportIfBadRequest(const OndrelError& error, const QString& reason,
                                               const std::optional<QString>& requestedFrom)
{
    if (error.code == kBadRequest && m_deps.onBadRequest) {
        m_deps.onBadRequest(error, reason, requestedFrom);
    }
}

QCoro::Task<Result<QHash<QString, MessageFetchDebouncer::Answer>>>
MessageFetchDebouncer::fetchIds(std::weak_ptr<MessageFetchDebouncer> weak, QList<QString> ids)
{
    QHash<QString, Answer> answers;
    auto self = weak.lock();
    if (!self) {
        co_return answers;
    }
    self->m_idInFlight += 1;
    std::shared_ptr<RemoteMessageDataSource> source = self->m_deps.source;
    StoreMessages store = self->m_deps.storeMessages;
    self.reset();
    bool retry = false;
    std::optional<OndrelError> storeFailure;
    if (ids.size() == 1) {
        const QString& id = ids.first();
        Result<Message> fetched = co_await source->fetchMessage(id);
        self = weak.lock();
        if (!fetched) {
            const OndrelError& e = fetched.error();
            if (self) {
                self->reportIfBadRequest(e, QStringLiteral("fetchMessage id=") + id,
                                         self->m_requestOrigins.value(id));
                if (isPermanentIdFailure(e)) {
                    self->stampTerminalIdFailure({id}, e);
                }
            }
            retry = !e.isTerminalClientError();
            answers.insert(id, failure(e));
        } else {
            self.reset();
            const QList<Message> one{*fetched};
            if (VoidResult failed = co_await store(one)) {
                storeFailure = failed;
            } else {
                answers.insert(id, std::optional<Message>(*fetched));
            }
            self = weak.lock();
        }
    } else {
        Result<QList<Message>> fetched = co_await source->fetchMessageByIds(ids);
        self = weak.lock();
        if (!fetched) {
            const OndrelError& e = fetched.error();
            if (self) {
                self->reportIfBadRequest(
                    e, QStringLiteral("fetchMessageByIds ids=") + ids.join(QLatin1Char(',')),
                    self->m_requestOrigins.value(ids.first()));
                if (isPermanentIdFailure(e)) {
                    self->stampTerminalIdFailure(ids, e);
                }
            }
            retry = !e.isTerminalClientError();
            for (const QString& id : ids) {
                answers.insert(id, failure(e));
            }
        } else {
            self.reset();
            if (VoidResult failed = co_await store(*fetched)) {
                storeFailure = failed;
            } else {
                QHash<QString, Message> byId;
                for (const Message& m : *fetched) {
                    byId.insert(m.messageId, m);
                }
                for (const QString& id : ids) {
                    auto found = byId.constFind(id);
                    answers.insert(id, found == byId.constEnd() ? std::optional<Message>()
                                                                : std::optional<Message>(*found));
                }
            }
            self = weak.lock();
        }
    }
    if (storeFailure) {
        // The messages could not be kept: nobody gets them, and nothing is retried.
        retry = false;
        for (const QString& id : ids) {
            answers.insert(id, failure(unknownBatchError(*storeFailure)));
        }
    }
    if (self) {
        self->m_idInFlight -= 1;
        if (retry) {
            for (const QString& id : ids) {
                self->m_pendingIds.insert(id);
            }
            self->queueRetry(RequestType::fetchMessageByIds);
        }
    }
    co_return answers;
}

QCoro::Task<Result<QHash<MessageFetchDebouncer::SequenceKey, MessageFetchDebouncer::Answer>>>
MessageFetchDebouncer::fetchSequenceGroup(std::weak_ptr<MessageFetchDebouncer> weak,
                                          QList<SequenceKey> keys)
{
    QHash<SequenceKey, Answer> answers;
    auto self = weak.lock();
    if (!self || keys.isEmpty()) {
        co_return answers;
    }
    const QString conversationId = keys.first().first;
    QList<qint64> sequences;
    for (const SequenceKey& key : keys) {
        sequences.append(key.second);
    }
    std::sort(sequences.begin(), sequences.end());
    const qint64 first = sequences.first();
    const qint64 last = sequences.last();
    self->m_seqInFlight += 1;
    std::shared_ptr<RemoteMessageDataSource> source = self->m_deps.source;
    StoreMessages store = self->m_deps.storeMessages;
    self.reset();
    bool stamp = false;
    bool retry = false;
    // The whole range is asked for, also the sequences nobody asked for.
    Result<QList<Message>> fetched = co_await source->fetchGap(conversationId, first, last);
    if (!fetched) {
        const OndrelError& e = fetched.error();
        if ((self = weak.lock())) {
            self->reportIfBadRequest(e,
                                     QStringLiteral("fetchGap conversationId=%1 range=%2-%3")
                                         .arg(conversationId)
                                         .arg(first)
                                         .arg(last),
                                     std::nullopt);
        }
        retry = !e.isTerminalClientError();
        stamp = e.isTerminalClientError();
        for (const SequenceKey& key : keys) {
            answers.insert(key, failure(e));
        }
    } else if (VoidResult failed = co_await store(*fetched)) {
        for (const SequenceKey& key : keys) {
            answers.insert(key, failure(unknownBatchError(*failed)));
        }
    } else {
        QHash<qint64, Message> bySequence;
        for (const Message& m : *fetched) {
            bySequence.insert(m.channelSequence, m);
        }
        for (const SequenceKey& key : keys) {
            auto found = bySequence.constFind(key.second);
            answers.insert(key, found == bySequence.constEnd() ? std::optional<Message>()
                                                               : std::optional<Message>(*found));
        }
        stamp = true;
    }
    if ((self = weak.lock())) {
        self->m_seqInFlight -= 1;
        if (stamp) {
            self->stampSeqCooldown(conversationId, sequences);
        }
        if (retry) {
            for (const SequenceKey& key : keys) {
                self->m_pendingSequenceKeys.insert(key);
            }
            self->queueRetry(RequestType::fetchMessageBySequence);
        }
    }
    co_return answers;
}

void MessageFetchDebouncer::queueRetry(RequestType type)
{
    if (!m_deps.triggerManaged) {
        return;
    }
    std::weak_ptr<MessageFetchDebouncer> weak = weak_from_this();
    if (type == RequestType::fetchMessageByIds) {
        m_deps.triggerManaged(type, [weak](CallContext) {
            return retryPending(weak, &MessageFetchDebouncer::m_pendingIds,
                                &MessageFetchDebouncer::idDebouncer);
        });
    } else {
        m_deps.triggerManaged(type, [weak](CallContext) {
            return retryPending(weak, &MessageFetchDebouncer::m_pendingSequenceKeys,
                                &MessageFetchDebouncer::seqDebouncer);
        });
    }
}

template <class Key, class Debouncer>
QCoro::Task<NetworkOutcome>
MessageFetchDebouncer::retryPending(std::weak_ptr<MessageFetchDebouncer> weak,
                                    QSet<Key> MessageFetchDebouncer::*pending,
                                    Debouncer& (MessageFetchDebouncer::*debouncer)())
{
    auto self = weak.lock();
    if (!self) {
        co_return NetworkOutcome::success();
    }
    Clock& clock = self->m_clock;
    self.reset();
    // Lets the current turn of the loop finish first.
    co_await clock.delay(std::chrono::milliseconds(0));
    if (!(self = weak.lock())) {
        co_return NetworkOutcome::success();
    }
    const QSet<Key> keys = std::exchange((*self).*pending, {});
    for (const Key& key : keys) {
        // Only the store hears of the result.
        ((*self).*debouncer)().prefetch(key);
    }
    co_return NetworkOutcome::success();
}

} // namespace ondrel
