#include "data/messages/repository/message_repository_impl.h"

#include "api/resilience/network_failure_mapping.h"
#include "data/preferences/local_repository.h"
#include "domain/core/logger_factory.h"
#include "platform/async/just_stream.h"
#include "utils/analytics.h"

#include <algorithm>

namespace ondrel {

namespace {

using namespace std::chrono_literals;

constexpr qint64 kPrefetchAgeMs = qint64(31) * 24 * 60 * 60 * 1000;
constexpr qint64 kRecentsAgeMs = qint64(30) * 24 * 60 * 60 * 1000;

OndrelError emptyIdError()
{
    return OndrelError{
        .message = QStringLiteral("an_error_occurred"), .type = OndrelErrorType::custom, .code = 0};
}

OndrelError apiError(CausePtr cause = nullptr)
{
    return OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                       .type = OndrelErrorType::apiError,
                       .code = 0,
                       .cause = std::move(cause)};
}

// The later of two optional times.
std::optional<DateTime> later(const std::optional<DateTime>& a, const std::optional<DateTime>& b)
{
    if (!a) {
        return b;
    }
    if (!b) {
        return a;
    }
    return *b > *a ? b : a;
}

QCoro::Task<VoidResult> asVoid(QCoro::Task<Result<QList<Message>>> storing)
{
    Result<QList<Message>> stored = co_await std::move(storing);
    if (!stored) {
        co_return stored.error();
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> nothingStored()
{
    co_return std::nullopt;
}

using MessageSink = detail::Sink<std::optional<Message>>;

// Reads the message once the read before it has delivered, so the values keep the ids' order.
QCoro::Task<void> readInTurn(std::weak_ptr<LocalMessageDataSource> local, QString id,
                             Completer<void> previous, Completer<void> done,
                             std::weak_ptr<MessageSink> sink)
{
    co_await previous.future();
    std::optional<Message> message;
    if (auto store = local.lock()) {
        Result<std::optional<Message>> read = co_await store->read(id);
        if (read) {
            message = *read;
        }
    }
    if (auto target = sink.lock(); target && target->isActive()) {
        target->deliver(message);
    }
    done.complete();
}

using DiscussionSink = detail::Sink<MessageRepositoryImpl::Discussion>;

MessageRepositoryImpl::Discussion discussionOf(const std::optional<Message>& root,
                                               const QList<Message>& replies)
{
    MessageRepositoryImpl::Discussion out;
    if (!root) {
        return out;
    }
    out.append({root->messageId, *root});
    for (const Message& reply : replies) {
        out.append({reply.messageId, reply});
    }
    return out;
}

// The replies of the root, read once the delivery before has gone out.
QCoro::Task<void> deliverDiscussion(std::weak_ptr<LocalMessageDataSource> local,
                                    std::optional<Message> root, bool parentedOnly,
                                    Completer<void> previous, Completer<void> done,
                                    std::weak_ptr<DiscussionSink> sink)
{
    co_await previous.future();
    QList<Message> replies;
    if (root) {
        if (auto store = local.lock()) {
            Result<QList<Message>> read = co_await store->readReplies(root->messageId);
            if (read) {
                for (const Message& m : *read) {
                    if (!parentedOnly || m.parentMessageId) {
                        replies.append(m);
                    }
                }
            }
        }
    }
    if (auto target = sink.lock(); target && target->isActive()) {
        target->deliver(discussionOf(root, replies));
    }
    done.complete();
}

QCoro::Task<void> loadRoot(std::weak_ptr<MessageRepositoryImpl> repository, QString rootId,
                           Completer<std::optional<Message>> loaded)
{
    std::optional<Message> root;
    if (auto self = repository.lock()) {
        root = co_await self->getOrLoadMessage(rootId);
    }
    loaded.complete(root);
}

// Delivers the first map once the root is known, then follows the stored root; a listener gone
// before that leaves no watch behind.
QCoro::Task<void> driveDiscussion(std::weak_ptr<LocalMessageDataSource> local, QString rootId,
                                  Completer<std::optional<Message>> loaded,
                                  std::weak_ptr<DiscussionSink> sink)
{
    const std::optional<Message> root = co_await loaded.future();
    auto tail = std::make_shared<Completer<void>>();
    Completer<void> first;
    *tail = first;
    Completer<void> ready;
    ready.complete();
    runDetached(deliverDiscussion(local, root, false, ready, first, sink),
                QStringLiteral("streamDiscussion first map"));
    auto target = sink.lock();
    auto store = local.lock();
    if (!target || !target->isActive() || !store) {
        co_return;
    }
    target->hold(std::make_shared<Subscription>(store->watchById(rootId).listen(
        [local, tail, sink](const Result<std::optional<Message>>& value) {
            Completer<void> previous = *tail;
            Completer<void> done;
            *tail = done;
            runDetached(
                deliverDiscussion(local, value ? *value : std::nullopt, true, previous, done, sink),
                QStringLiteral("streamDiscussion map"));
        })));
}

} // namespace

std::shared_ptr<MessageRepositoryImpl> MessageRepositoryImpl::create(Deps deps)
{
    auto repository = std::make_shared<MessageRepositoryImpl>(Passkey{}, std::move(deps));
    repository->start();
    return repository;
}

MessageRepositoryImpl::MessageRepositoryImpl(Passkey, Deps deps)
    : m_deps(std::move(deps)),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("MessageRepository")))
{}

void MessageRepositoryImpl::start()
{
    std::weak_ptr<MessageRepositoryImpl> weak = weak_from_this();
    m_debouncer = MessageFetchDebouncer::create(
        {.source = m_deps.remote,
         .storeMessages = [weak](QList<Message> messages) -> QCoro::Task<VoidResult> {
             auto self = weak.lock();
             if (!self) {
                 return nothingStored();
             }
             return asVoid(self->storeListCore(std::move(messages), false));
         },
         .onBadRequest =
             [weak](const OndrelError& error, const QString& reason,
                    const std::optional<QString>& requestedFrom) {
                 if (auto self = weak.lock()) {
                     self->reportMessageFetchBadRequest(error, reason, requestedFrom);
                 }
             },
         .triggerManaged = m_deps.triggerManaged},
        m_deps.clock);
    if (m_deps.localRepository) {
        m_profileSubscription = m_deps.localRepository->myProfileStream().listen(
            [weak](const std::optional<MyProfile>& profile) {
                auto self = weak.lock();
                if (!self) {
                    return;
                }
                self->m_myProfile = profile;
                self->m_deps.local->setCurrentUserId(profile ? std::optional<QString>(profile->id)
                                                             : std::nullopt);
            });
    }
}

void MessageRepositoryImpl::reportMessageFetchBadRequest(
    const OndrelError& error, const QString& reason, const std::optional<QString>& requestedFrom)
{
    m_log->e(QStringLiteral("Message Fetch Bad Request"),
             {.breadCrumbs = {reason},
              .ex = LoggedError(error),
              .stackTrace = requestedFrom.value_or(QString())});
    if (m_deps.analytics) {
        m_deps.analytics->trackEvent(
            QStringLiteral("Message Fetch Bad Request"),
            {{QStringLiteral("reason"), reason}, {QStringLiteral("error"), error.message}});
    }
}

// ---- clear

QCoro::Task<VoidResult> MessageRepositoryImpl::clearAll()
{
    VoidResult reset = co_await storeRecentsPosition(std::nullopt, std::nullopt);
    VoidResult cleaned = co_await m_deps.local->clean();
    forgetWarmState();
    co_return reset ? reset : cleaned;
}

QCoro::Task<void> MessageRepositoryImpl::clear()
{
    if (VoidResult failed = co_await clearAll()) {
        m_log->e(QStringLiteral("Failed to clear the messages"), {.cause = LoggedError(*failed)});
    }
}

void MessageRepositoryImpl::forgetWarmState()
{
    m_warmedConversations.clear();
    m_warmingConversations.clear();
    ++m_warmGeneration;
    m_absentSequences.clear();
}

void MessageRepositoryImpl::clearPeekCache()
{
    m_deps.local->clearPeekCache();
    m_warmedConversations.clear();
    m_warmingConversations.clear();
    ++m_warmGeneration;
}

// ---- warming

QCoro::Task<VoidResult> MessageRepositoryImpl::loadMissingBySequences(QString conversationId,
                                                                      qint64 first, qint64 last)
{
    if (last < first) {
        co_return std::nullopt;
    }
    Result<QList<qint64>> missing =
        co_await m_deps.local->findMissingSequences(conversationId, first, last);
    if (!missing) {
        co_return missing.error();
    }
    for (qint64 sequence : *missing) {
        // The messages reach the store through the debouncer.
        runDetached(m_debouncer->fetchMessageBySequence(conversationId, sequence, true),
                    QStringLiteral("MessageRepository loadMissingBySequences"));
    }
    co_return std::nullopt;
}

QCoro::Task<void> MessageRepositoryImpl::warmConversationMessages(QString conversationId,
                                                                  qint64 anchorSequence,
                                                                  qint64 highestSequence)
{
    if (m_warmedConversations.contains(conversationId)) {
        co_return;
    }
    if (auto running = m_warmingConversations.constFind(conversationId);
        running != m_warmingConversations.constEnd()) {
        Completer<void> shared = running->done;
        co_await shared.future();
        co_return;
    }
    auto self = shared_from_this();
    const quint64 generation = m_warmGeneration;
    const quint64 ticket = ++m_nextWarmTicket;
    Completer<void> done;
    m_warmingConversations.insert(conversationId, {.ticket = ticket, .done = done});
    VoidResult failed =
        co_await self->m_deps.local->warmConversationMessages(conversationId, anchorSequence);
    if (!failed) {
        failed = co_await self->loadMissingBySequences(
            conversationId, std::max<qint64>(anchorSequence - 2, 1),
            std::min(highestSequence, anchorSequence + 10));
    }
    if (failed) {
        self->m_log->e(QStringLiteral("Warming conversation messages failed"),
                       {.ex = LoggedError(*failed)});
    } else if (self->m_warmGeneration == generation) {
        self->m_warmedConversations.insert(conversationId);
    }
    if (auto it = self->m_warmingConversations.find(conversationId);
        it != self->m_warmingConversations.end() && it->ticket == ticket) {
        self->m_warmingConversations.erase(it);
    }
    done.complete();
}

// ---- storing

bool MessageRepositoryImpl::shouldPrefetch(const std::optional<Message>& stored, const Message& m,
                                           qint64 nowMs)
{
    if (m.status != MessageStatus::active || !m.audio || m.audio->isStreaming() ||
        m.notify != true || nowMs - m.messageTs >= kPrefetchAgeMs) {
        return false;
    }
    return !stored || stored->status != MessageStatus::active || !stored->audio ||
           stored->audio->isStreaming();
}

QCoro::Task<Result<QList<Message>>>
MessageRepositoryImpl::updateMessagesForStorage(QList<Message> messages)
{
    QStringList ids;
    for (const Message& m : messages) {
        ids.append(m.messageId);
    }
    Result<QList<Message>> read = co_await m_deps.local->readByIds(ids);
    if (!read) {
        co_return failure(read.error());
    }
    QHash<QString, Message> storedById;
    for (const Message& s : *read) {
        storedById.insert(s.messageId, s);
    }
    const qint64 now = m_deps.clock.epochMilliseconds();
    QStringList order;
    QHash<QString, Message> prepared;
    QList<Message> prefetch;
    for (Message m : messages) {
        const auto found = storedById.constFind(m.messageId);
        const std::optional<Message> s =
            found == storedById.constEnd() ? std::nullopt : std::optional<Message>(*found);
        if (s && !m.hasUserState) {
            // The answer carries none of the user's own state: keep what is stored.
            m.notify = s->notify;
            m.labelIds = s->labelIds;
            m.serverHeardMs = std::max(m.serverHeardMs, s->serverHeardMs);
            m.clientHeardMs = std::max(m.clientHeardMs, s->clientHeardMs);
            m.notes = s->notes ? s->notes : m.notes;
        }
        if (s && s->lastHeardAt && (!m.lastHeardAt || *m.lastHeardAt < *s->lastHeardAt)) {
            m.lastHeardAt = s->lastHeardAt;
        }
        if (m_myProfile && m.creatorId == m_myProfile->id && m.clientHeardMs < m.durationMs) {
            m.serverHeardMs = m.durationMs;
            m.clientHeardMs = m.durationMs;
        }
        if (s && !m.audio && s->audioDelivery != m.audioDelivery) {
            m.audioDelivery = s->audioDelivery;
        }
        if (!prepared.contains(m.messageId)) {
            order.append(m.messageId);
        }
        prepared.insert(m.messageId, m);
        if (m_deps.audioCache && shouldPrefetch(s, m, now)) {
            prefetch.append(m);
        }
    }
    for (const Message& m : prefetch) {
        m_deps.audioCache->cache({m});
    }
    QList<Message> out;
    out.reserve(order.size());
    for (const QString& id : order) {
        out.append(prepared.value(id));
    }
    co_return out;
}

QCoro::Task<Result<QList<Message>>> MessageRepositoryImpl::storeListCore(QList<Message> messages,
                                                                         bool acceptSameTimestamp)
{
    if (messages.isEmpty()) {
        m_log->d(QStringLiteral("ATTEMPTING TO STORE 0 messages"));
        co_return QList<Message>();
    }
    Result<QList<Message>> prepared = co_await updateMessagesForStorage(std::move(messages));
    if (!prepared) {
        co_return prepared;
    }
    // Two awaits in one conditional expression make g++ 12 destroy the failure twice.
    VoidResult failed;
    if (acceptSameTimestamp) {
        failed = co_await m_deps.local->forceUpsert(*prepared);
    } else {
        failed = co_await m_deps.local->bulkUpsert(*prepared);
    }
    if (failed) {
        co_return failure(*failed);
    }
    co_return prepared;
}

QCoro::Task<Result<QList<Message>>> MessageRepositoryImpl::storeList(QList<Message> messages)
{
    return storeListCore(std::move(messages), false);
}

QCoro::Task<VoidResult> MessageRepositoryImpl::store(Message message)
{
    if (message.messageId.isEmpty()) {
        m_log->e(QStringLiteral("Attempt to store message without messageGuid"));
        co_return std::nullopt;
    }
    const QList<Message> one{std::move(message)};
    co_return co_await asVoid(storeListCore(one, false));
}

QCoro::Task<std::optional<Message>> MessageRepositoryImpl::createPendingMessage(PendingMessage row)
{
    std::optional<MyProfile> profile = m_myProfile;
    if (!profile && m_deps.localRepository) {
        profile = m_deps.localRepository->myProfileStreamValue();
    }
    if (!profile) {
        m_log->e(QStringLiteral("createPendingMessage without a profile"),
                 {.breadCrumbs = {QStringLiteral("id=") + row.uniqueMessageId}});
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("Streaming: message ") + row.uniqueMessageId +
             QStringLiteral(" added to message repository"));
    const DateTime epoch = DateTime::fromMillisecondsSinceEpoch(0, true);
    Message message{.messageId = row.uniqueMessageId,
                    .creatorId = profile->id,
                    .messageTs = m_deps.clock.epochMilliseconds(),
                    .lastUpdatedAt = epoch,
                    .durationMs = 0,
                    .workspaceGuid = row.workspaceGuid,
                    .conversationId = row.channelGuid,
                    .serverHeardMs = 0,
                    .clientHeardMs = 0,
                    .notify = false,
                    .status = MessageStatus::queued,
                    .audioDelivery = row.audioDelivery,
                    .parentMessageId = row.parentMessageGuid,
                    .isTextMessage = row.isTextMessage,
                    .transcript = row.transcriptionText,
                    .isOriginalLanguage = true,
                    .lastHeardAt = epoch,
                    .channelSequence = 0,
                    .clientUpdatedAt = epoch,
                    .clientId = row.uniqueMessageId,
                    .wordCloudIsTopic = false,
                    .hasUserState = true};
    if (VoidResult failed = co_await store(message)) {
        m_log->e(QStringLiteral("createPendingMessage could not store the message"),
                 {.cause = LoggedError(*failed)});
    }
    co_return message;
}

// ---- reads

QCoro::Task<std::optional<Message>> MessageRepositoryImpl::readOne(QString messageId)
{
    Result<std::optional<Message>> read = co_await m_deps.local->read(messageId);
    co_return read ? *read : std::nullopt;
}

QCoro::Task<std::optional<Message>> MessageRepositoryImpl::getById(QString messageId)
{
    if (std::optional<Message> stored = co_await readOne(messageId)) {
        co_return stored;
    }
    MessageFetchDebouncer::Answer fetched = co_await m_debouncer->fetchMessage(messageId);
    co_return fetched ? *fetched : std::nullopt;
}

QCoro::Task<std::optional<Message>> MessageRepositoryImpl::getOrLoadMessage(QString messageId)
{
    if (std::optional<Message> stored = co_await readOne(messageId)) {
        co_return stored;
    }
    Result<Message> loaded = co_await loadMessage(messageId);
    co_return loaded ? std::optional<Message>(*loaded) : std::nullopt;
}

QCoro::Task<Result<Message>> MessageRepositoryImpl::loadMessage(QString messageId)
{
    if (messageId.isEmpty()) {
        m_log->e(QStringLiteral("MessageId is empty on loadMessage"));
        co_return failure(emptyIdError());
    }
    MessageFetchDebouncer::Answer fetched = co_await m_debouncer->fetchMessage(messageId);
    if (!fetched) {
        const OndrelError& e = fetched.error();
        m_log->d(
            QStringLiteral("Error load message"),
            {.breadCrumbs = {QStringLiteral("MessageId: ") + messageId,
                             QStringLiteral("Error Message: ") + e.message,
                             QStringLiteral("Error Type Name: ") + ondrelErrorTypeName(e.type)}});
        co_return failure(e);
    }
    if (!*fetched) {
        co_return failure(apiError());
    }
    m_log->d(QStringLiteral("Message loaded from server: ") + (*fetched)->messageId);
    co_return **fetched;
}

QCoro::Task<Result<Message>> MessageRepositoryImpl::refreshMessage(QString messageId)
{
    if (messageId.isEmpty()) {
        m_log->e(QStringLiteral("MessageId is empty on refreshMessage"));
        co_return failure(emptyIdError());
    }
    Result<Message> fetched = co_await m_deps.remote->fetchMessage(messageId);
    if (!fetched) {
        const OndrelError& e = fetched.error();
        m_log->d(QStringLiteral("Error refreshing message"),
                 {.breadCrumbs = {QStringLiteral("MessageId: ") + messageId,
                                  QStringLiteral("Error Message: ") + e.message}});
        if (e.code == MessageFetchDebouncer::kBadRequest) {
            reportMessageFetchBadRequest(e, QStringLiteral("refreshMessage id=") + messageId,
                                         QStringLiteral("refreshMessage"));
        }
        co_return failure(e);
    }
    const QList<Message> one{*fetched};
    Result<QList<Message>> prepared = co_await storeListCore(one, true);
    if (!prepared) {
        m_log->e(QStringLiteral("Error refreshing message ") + messageId,
                 {.ex = LoggedError(prepared.error())});
        co_return failure(OndrelError::unknown(causeFrom(prepared.error())));
    }
    if (std::optional<Message> stored = co_await readOne(fetched->messageId)) {
        co_return *stored;
    }
    co_return prepared->isEmpty() ? *fetched : prepared->first();
}

QCoro::Task<std::optional<Message>> MessageRepositoryImpl::getMessageByClientId(QString clientId)
{
    Result<std::optional<Message>> read = co_await m_deps.local->readByClientId(clientId);
    if (read && *read) {
        co_return *read;
    }
    Result<Message> loaded = co_await loadMessage(clientId);
    co_return loaded ? std::optional<Message>(*loaded) : std::nullopt;
}

QCoro::Task<std::optional<Message>> MessageRepositoryImpl::getBySequence(QString conversationId,
                                                                         qint64 sequence)
{
    Result<std::optional<Message>> read =
        co_await m_deps.local->readBySequence(conversationId, sequence);
    if (read && *read) {
        co_return *read;
    }
    MessageFetchDebouncer::Answer fetched =
        co_await m_debouncer->fetchMessageBySequence(conversationId, sequence, false);
    co_return fetched ? *fetched : std::nullopt;
}

QCoro::Task<bool> MessageRepositoryImpl::isMessageStored(QString messageId)
{
    if (m_deps.local->peek(messageId)) {
        co_return true;
    }
    co_return (co_await readOne(messageId)).has_value();
}

QCoro::Task<Result<QList<Message>>> MessageRepositoryImpl::readChannelMessagesWithFilters(
    QString conversationId, std::optional<bool> notify, std::optional<DateTime> date)
{
    Result<QList<Message>> all = co_await m_deps.local->readAll(conversationId);
    if (!all) {
        co_return all;
    }
    QList<Message> kept;
    for (const Message& m : *all) {
        if (date && m.messageTs < date->millisecondsSinceEpoch()) {
            continue;
        }
        if (notify && m.notify != *notify) {
            continue;
        }
        kept.append(m);
    }
    co_return kept;
}

QCoro::Task<Result<QList<MessageInteraction>>>
MessageRepositoryImpl::readMessageInteractions(QString messageId)
{
    return m_deps.localInteractions->readByMessageId(std::move(messageId));
}

// ---- watches

Stream<Result<std::optional<Message>>> MessageRepositoryImpl::watchById(QString messageId)
{
    if (messageId.isEmpty()) {
        return justStream<Result<std::optional<Message>>>(std::optional<Message>());
    }
    std::weak_ptr<MessageFetchDebouncer> debouncer = m_debouncer;
    const QString origin = QStringLiteral("watchById ") + messageId;
    return m_deps.local->watchById(messageId).map(
        [debouncer, messageId, origin](const Result<std::optional<Message>>& value) {
            if (value && !*value) {
                if (auto d = debouncer.lock()) {
                    // The fetched message reaches the watcher through the store.
                    runDetached(d->fetchMessage(messageId, origin),
                                QStringLiteral("MessageRepository watchById fetch"));
                }
            }
            return value;
        });
}

Stream<Result<std::optional<Message>>>
MessageRepositoryImpl::watchBySequence(QString conversationId, qint64 sequence)
{
    if (conversationId.isEmpty()) {
        return justStream<Result<std::optional<Message>>>(std::optional<Message>());
    }
    std::weak_ptr<MessageFetchDebouncer> debouncer = m_debouncer;
    return m_deps.local->watchBySequence(conversationId, sequence)
        .map([debouncer, conversationId, sequence](const Result<std::optional<Message>>& value) {
            if (value && !*value) {
                if (auto d = debouncer.lock()) {
                    runDetached(d->fetchMessageBySequence(conversationId, sequence, true),
                                QStringLiteral("MessageRepository watchBySequence fetch"));
                }
            }
            return value;
        });
}

Stream<Result<std::optional<MessageStatus>>> MessageRepositoryImpl::watchStatus(QString messageId)
{
    return m_deps.local->watchById(messageId)
        .map([](const Result<std::optional<Message>>& value)
                 -> Result<std::optional<MessageStatus>> {
            if (!value) {
                return failure(value.error());
            }
            return *value ? std::optional<MessageStatus>((*value)->status) : std::nullopt;
        })
        .distinct();
}

Stream<Result<std::optional<MessageAudio>>> MessageRepositoryImpl::watchAudio(QString messageId)
{
    return m_deps.local->watchById(messageId)
        .map(
            [](const Result<std::optional<Message>>& value) -> Result<std::optional<MessageAudio>> {
                if (!value) {
                    return failure(value.error());
                }
                return *value ? (*value)->audio : std::nullopt;
            })
        .distinct();
}

Stream<std::optional<Message>>
MessageRepositoryImpl::watchFirstConversationMessage(QString conversationId)
{
    std::weak_ptr<LocalMessageDataSource> local = m_deps.local;
    Stream<QString> firstIds = m_deps.local->watchConversationMessageList(conversationId)
                                   .where([](const Result<QList<MessageListEntry>>& list) {
                                       return list && !list->isEmpty();
                                   })
                                   .map([](const Result<QList<MessageListEntry>>& list) {
                                       const MessageListEntry* first = &list->first();
                                       for (const MessageListEntry& entry : *list) {
                                           if (entry.channelSequence < first->channelSequence) {
                                               first = &entry;
                                           }
                                       }
                                       return first->messageId;
                                   })
                                   .distinct();
    // Each id is read in turn, in the order the ids came.
    return detail::makeStream<std::optional<Message>>(
        [firstIds, local](const std::shared_ptr<MessageSink>& sink) {
            std::weak_ptr<MessageSink> weakSink = sink;
            auto tail = std::make_shared<Completer<void>>();
            tail->complete();
            sink->hold(std::make_shared<Subscription>(firstIds.listen(
                [local, tail, weakSink](const QString& id) {
                    Completer<void> previous = *tail;
                    Completer<void> done;
                    *tail = done;
                    runDetached(readInTurn(local, id, previous, done, weakSink),
                                QStringLiteral("watchFirstConversationMessage read"));
                },
                [weakSink] {
                    if (auto target = weakSink.lock()) {
                        target->complete();
                    }
                })));
        });
}

Stream<MessageRepositoryImpl::Discussion>
MessageRepositoryImpl::streamDiscussion(QString rootMessageId)
{
    // The root is asked for now, not when the stream is listened to.
    Completer<std::optional<Message>> loaded;
    runDetached(loadRoot(weak_from_this(), rootMessageId, loaded),
                QStringLiteral("streamDiscussion root"));
    std::weak_ptr<LocalMessageDataSource> local = m_deps.local;
    return detail::makeStream<Discussion>(
        [local, rootMessageId, loaded](const std::shared_ptr<DiscussionSink>& sink) {
            runDetached(driveDiscussion(local, rootMessageId, loaded, sink),
                        QStringLiteral("streamDiscussion"));
        });
}

Stream<Result<QList<Attachment>>> MessageRepositoryImpl::watchConversationAttachments(
    QString conversationId, std::optional<ConversationAttachmentCategory> category)
{
    Stream<Result<QList<Attachment>>> all =
        m_deps.local->watchConversationAttachments(conversationId);
    if (!category) {
        return all;
    }
    return all.map([category](const Result<QList<Attachment>>& list) -> Result<QList<Attachment>> {
        if (!list) {
            return list;
        }
        QList<Attachment> kept;
        for (const Attachment& a : *list) {
            if (a.conversationCategory() == category) {
                kept.append(a);
            }
        }
        return kept;
    });
}

// ---- removals

QCoro::Task<VoidResult> MessageRepositoryImpl::removeAll(Result<QList<Message>> rows)
{
    if (!rows) {
        co_return rows.error();
    }
    QStringList ids;
    for (const Message& m : *rows) {
        ids.append(m.messageId);
    }
    if (ids.isEmpty()) {
        co_return std::nullopt;
    }
    co_return co_await m_deps.local->bulkRemove(ids);
}

QCoro::Task<VoidResult> MessageRepositoryImpl::removeMessagesByConversation(QString conversationId)
{
    Result<QList<Message>> rows = co_await m_deps.local->readAll(conversationId);
    co_return co_await removeAll(std::move(rows));
}

QCoro::Task<VoidResult>
MessageRepositoryImpl::removeMessagesByWorkspaceIds(QStringList workspaceIds)
{
    Result<QList<Message>> rows = co_await m_deps.local->readByWorkspaceIds(workspaceIds);
    co_return co_await removeAll(std::move(rows));
}

QCoro::Task<VoidResult> MessageRepositoryImpl::handleUpdate(Update update, QString userId)
{
    if (update.action == UpdateAction::deleted && update.resource == UpdateResource::channel) {
        co_return co_await removeMessagesByConversation(update.channelId.value_or(update.objectId));
    }
    if (update.workspaceId && update.action == UpdateAction::deleted &&
        update.resource == UpdateResource::workspace) {
        const QStringList workspaces{*update.workspaceId};
        co_return co_await removeMessagesByWorkspaceIds(workspaces);
    }
    const bool membership = update.resource == UpdateResource::user ||
                            update.resource == UpdateResource::channelMembership ||
                            update.resource == UpdateResource::workspaceMembership;
    const bool removal =
        update.action == UpdateAction::removed || update.action == UpdateAction::deleted;
    if (membership && removal && update.objectId == userId) {
        if (update.channelId) {
            co_return co_await removeMessagesByConversation(*update.channelId);
        }
        if (update.workspaceId) {
            const QStringList workspaces{*update.workspaceId};
            co_return co_await removeMessagesByWorkspaceIds(workspaces);
        }
    }
    co_return std::nullopt;
}

// ---- notified messages

QCoro::Task<VoidResult> MessageRepositoryImpl::ensureNotifiedFromServer(Direction direction,
                                                                        CallContext context)
{
    Q_UNUSED(context);
    return ensureNotifiedFromServer(direction, std::nullopt, std::nullopt);
}

QCoro::Task<VoidResult> MessageRepositoryImpl::ensureNotifiedFromServer(
    Direction direction, std::optional<QString> conversationId, std::optional<QString> workspaceId)
{
    QStringList conversations;
    if (conversationId) {
        conversations.append(*conversationId);
    }
    MessageIdSearch search{.notifiedOnly = true};
    if (workspaceId) {
        search.workspaceIds.append(*workspaceId);
    }
    const QStringList creators;
    Result<QList<MessageId>> ids = co_await m_deps.remote->searchMessageIds(
        conversations, creators, kNotifiedIdsLimit, direction, search);
    if (!ids) {
        co_return ids.error();
    }
    if (ids->isEmpty()) {
        co_return std::nullopt;
    }
    co_return co_await ensureCached(*ids);
}

QCoro::Task<VoidResult> MessageRepositoryImpl::ensureCached(QList<MessageId> ids)
{
    QStringList all;
    for (const MessageId& id : ids) {
        all.append(id.messageId);
    }
    Result<QList<Message>> read = co_await m_deps.local->readByIds(all);
    if (!read) {
        co_return read.error();
    }
    QHash<QString, Message> stored;
    for (const Message& m : *read) {
        stored.insert(m.messageId, m);
    }
    QStringList stale;
    for (const MessageId& id : ids) {
        const auto found = stored.constFind(id.messageId);
        if (found == stored.constEnd() ||
            (found->lastUpdatedAt && *found->lastUpdatedAt < id.lastUpdatedAt)) {
            stale.append(id.messageId);
        }
    }
    if (stale.isEmpty()) {
        m_log->d(
            QStringLiteral("All %1 messages are already cached and up to date").arg(ids.size()));
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("Fetching %1 out of %2 messages").arg(stale.size()).arg(ids.size()));
    Result<QList<std::optional<Message>>> fetched = co_await m_debouncer->fetchMessageByIds(stale);
    if (!fetched) {
        co_return fetched.error();
    }
    const auto returned =
        std::count_if(fetched->cbegin(), fetched->cend(),
                      [](const std::optional<Message>& m) { return m.has_value(); });
    m_log->d(QStringLiteral("Successfully cached %1 messages").arg(returned));
    co_return std::nullopt;
}

// ---- the recents feed

QCoro::Task<NetworkOutcome> MessageRepositoryImpl::refreshRecentMessages(CallContext context)
{
    Q_UNUSED(context);
    if (m_recentsRefresh) {
        m_recentsRerunRequested = true;
        Completer<NetworkOutcome> running = *m_recentsRefresh;
        co_return co_await running.future();
    }
    Completer<NetworkOutcome> done;
    m_recentsRefresh = done;
    auto self = shared_from_this();
    NetworkOutcome outcome = co_await runRecents(self);
    self->m_recentsRefresh.reset();
    done.complete(outcome);
    if (self->m_recentsRerunRequested) {
        self->m_recentsRerunRequested = false;
        runDetached(self->refreshRecentMessages(CallContext{}),
                    QStringLiteral("MessageRepository recents rerun"));
    }
    co_return outcome;
}

QCoro::Task<NetworkOutcome>
MessageRepositoryImpl::runRecents(std::shared_ptr<MessageRepositoryImpl> self)
{
    co_return co_await self->refreshRecentMessagesWalk();
}

void MessageRepositoryImpl::logPageWithoutCursor(const QString& message,
                                                 const RecentMessagesPage& page,
                                                 bool anchoredByCursor)
{
    // A page that ends the feed carries nothing and says so; anything else is the service's
    // fault, and the position cannot move past it.
    if (!page.hasMore && page.messages.isEmpty()) {
        return;
    }
    m_log->e(message,
             {.context = {{QStringLiteral("messages"), QString::number(page.messages.size())},
                          {QStringLiteral("has_more"),
                           page.hasMore ? QStringLiteral("true") : QStringLiteral("false")},
                          {QStringLiteral("anchored_by"),
                           anchoredByCursor ? QStringLiteral("cursor") : QStringLiteral("date")}}});
}

std::optional<DateTime> MessageRepositoryImpl::newestLastUpdatedAt(const QList<Message>& messages)
{
    std::optional<DateTime> latest;
    for (const Message& m : messages) {
        if (m.lastUpdatedAt) {
            latest = later(latest, m.lastUpdatedAt->toUtc());
        }
    }
    return latest;
}

QCoro::Task<VoidResult> MessageRepositoryImpl::storeMessagesPosition(QString positionId,
                                                                     std::optional<QString> cursor,
                                                                     std::optional<DateTime> date)
{
    return m_deps.requestTimeInfo->updateRequestTimeInfo(
        {.id = std::move(positionId),
         .type = RequestTimeInfoType::recentMessages,
         .lastRequestTime =
             date ? std::optional<qint64>(date->millisecondsSinceEpoch()) : std::nullopt,
         .cursor = std::move(cursor)});
}

QCoro::Task<VoidResult> MessageRepositoryImpl::storeRecentsPosition(std::optional<QString> cursor,
                                                                    std::optional<DateTime> date)
{
    return storeMessagesPosition(QString::fromLatin1(kRecentsPositionId), std::move(cursor),
                                 std::move(date));
}

QCoro::Task<NetworkOutcome> MessageRepositoryImpl::refreshRecentMessagesWalk()
{
    Result<std::optional<RequestTimeInfo>> position =
        co_await m_deps.requestTimeInfo->getRequestTimeInfo(QString::fromLatin1(kRecentsPositionId),
                                                            RequestTimeInfoType::recentMessages);
    if (!position) {
        co_return toNetworkOutcome(position.error());
    }
    std::optional<QString> cursor = *position ? (*position)->cursor : std::nullopt;
    std::optional<DateTime> date;
    if (*position && (*position)->lastRequestTime && *(*position)->lastRequestTime >= 1) {
        date = DateTime::fromMillisecondsSinceEpoch(*(*position)->lastRequestTime, true);
    }
    if (!cursor && !date) {
        auto [newest, outcome] = co_await backFillRecentMessages();
        if (!outcome.isSuccess()) {
            co_return outcome;
        }
        date = newest;
        if (VoidResult failed = co_await storeRecentsPosition(std::nullopt, date)) {
            co_return toNetworkOutcome(*failed);
        }
    }
    co_return co_await catchUpRecentMessages(date, cursor);
}

QCoro::Task<std::pair<DateTime, NetworkOutcome>> MessageRepositoryImpl::backFillRecentMessages()
{
    const DateTime nowUtc = DateTime::now(m_deps.clock).toUtc();
    const DateTime anchor = nowUtc.add(1h);
    m_log->d(QStringLiteral("First recents sync: back-filling the newest messages older than ") +
             anchor.toIso8601String());
    std::optional<QString> cursor;
    std::optional<DateTime> newest;
    int pages = 0;
    for (;;) {
        Result<RecentMessagesPage> page = co_await m_deps.remote->fetchMessageUpdates(
            cursor ? std::nullopt : std::optional<DateTime>(anchor), Direction::older,
            kRecentsPageSize, std::nullopt, cursor);
        if (!page) {
            co_return std::pair{newest.value_or(nowUtc), toNetworkOutcome(page.error())};
        }
        if (!page->messages.isEmpty()) {
            Result<QList<Message>> stored = co_await storeListCore(page->messages, false);
            if (!stored) {
                co_return std::pair{newest.value_or(nowUtc), toNetworkOutcome(stored.error())};
            }
            newest = later(newest, newestLastUpdatedAt(page->messages));
        }
        if (!page->hasMore || !page->nextCursor || pages + 1 >= kBackFillPages) {
            break;
        }
        ++pages;
        cursor = page->nextCursor;
    }
    co_return std::pair{newest.value_or(nowUtc), NetworkOutcome::success()};
}

QCoro::Task<QList<Message>>
MessageRepositoryImpl::filterRecentMessagesToPersist(QList<Message> messages)
{
    const qint64 cutoff = m_deps.clock.epochMilliseconds() - kRecentsAgeMs;
    QList<Message> kept;
    QList<Message> old;
    for (const Message& m : messages) {
        if (m.messageTs < cutoff && m.notify != true) {
            old.append(m);
        } else {
            kept.append(m);
        }
    }
    if (old.isEmpty()) {
        co_return kept;
    }
    QStringList ids;
    for (const Message& m : old) {
        ids.append(m.messageId);
    }
    // An old message that does not notify only updates a copy the client already has.
    Result<QSet<QString>> held = co_await m_deps.local->existingIds(ids);
    if (held) {
        for (const Message& m : old) {
            if (held->contains(m.messageId)) {
                kept.append(m);
            }
        }
    }
    co_return kept;
}

QCoro::Task<std::pair<std::optional<DateTime>, NetworkOutcome>>
MessageRepositoryImpl::rebuildRecentsPosition()
{
    if (VoidResult failed = co_await storeRecentsPosition(std::nullopt, std::nullopt)) {
        co_return std::pair{std::optional<DateTime>(), toNetworkOutcome(*failed)};
    }
    auto [newest, outcome] = co_await backFillRecentMessages();
    if (!outcome.isSuccess()) {
        co_return std::pair{std::optional<DateTime>(), outcome};
    }
    if (VoidResult failed = co_await storeRecentsPosition(std::nullopt, newest)) {
        co_return std::pair{std::optional<DateTime>(), toNetworkOutcome(*failed)};
    }
    co_return std::pair{std::optional<DateTime>(newest), NetworkOutcome::success()};
}

QCoro::Task<NetworkOutcome>
MessageRepositoryImpl::catchUpRecentMessages(std::optional<DateTime> date,
                                             std::optional<QString> cursor)
{
    m_log->d(QStringLiteral("Catching up recents from ") +
             (cursor ? QStringLiteral("cursor")
                     : QStringLiteral("date ") +
                           (date ? date->toIso8601String() : QStringLiteral("null"))));
    bool rebuilt = false;
    bool resumed = false;
    int requests = 0;
    while (requests < kCatchUpRequests) {
        Result<RecentMessagesPage> page = co_await m_deps.remote->fetchMessageUpdates(
            cursor ? std::nullopt : date, Direction::newer, kRecentsPageSize, std::nullopt, cursor);
        if (page) {
            QList<Message> kept = co_await filterRecentMessagesToPersist(page->messages);
            if (!kept.isEmpty()) {
                Result<QList<Message>> stored = co_await storeListCore(kept, false);
                if (!stored) {
                    co_return toNetworkOutcome(stored.error());
                }
            }
            if (!page->nextCursor) {
                logPageWithoutCursor(QStringLiteral("Recents page carried no cursor"), *page,
                                     cursor.has_value());
                co_return NetworkOutcome::success();
            }
            if (std::optional<DateTime> latest = newestLastUpdatedAt(page->messages)) {
                date = latest;
            }
            cursor = page->nextCursor;
            if (VoidResult failed = co_await storeRecentsPosition(cursor, date)) {
                co_return toNetworkOutcome(*failed);
            }
            if (!page->hasMore) {
                co_return NetworkOutcome::success();
            }
            ++requests;
            continue;
        }
        const OndrelError& e = page.error();
        if (e.code == 400 && cursor && date && !resumed) {
            m_log->e(QStringLiteral("Recents cursor rejected; resuming from the saved date"));
            if (VoidResult failed = co_await storeRecentsPosition(std::nullopt, date)) {
                co_return toNetworkOutcome(*failed);
            }
            cursor.reset();
            resumed = true;
            ++requests;
            continue;
        }
        if (e.code == 400 && !rebuilt) {
            m_log->e(QStringLiteral("Recents request rejected; rebuilding the sync position"),
                     {.context = {{QStringLiteral("anchored_by"),
                                   cursor ? QStringLiteral("cursor") : QStringLiteral("date")}}});
            auto [rebuiltDate, outcome] = co_await rebuildRecentsPosition();
            if (!outcome.isSuccess()) {
                co_return outcome;
            }
            cursor.reset();
            date = rebuiltDate;
            rebuilt = true;
            ++requests;
            continue;
        }
        co_return toNetworkOutcome(e);
    }
    co_return NetworkOutcome::success();
}

} // namespace ondrel
