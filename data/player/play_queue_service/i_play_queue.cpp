#include "data/player/play_queue_service/i_play_queue.h"

#include "data/messages/repository/message_repository_impl.h"
#include "data/player/play_queue_service/ear_con_service.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <algorithm>

namespace ondrel {

IPlayQueue::Output::~Output()
{
    if (auto owner = queue.lock()) {
        owner->removeOutput(id);
    }
}

struct IPlayQueue::LoadSession
{
    std::weak_ptr<IPlayQueue> queue;
    std::shared_ptr<Output> output;
    Subscription source;
    std::deque<Result<QList<Message>>> pending;
    bool running = false;
    bool first = true;
    bool sourceDone = false;
};

IPlayQueue::IPlayQueue(std::optional<QString> currentMessageId, Deps deps)
    : m_deps(std::move(deps)),
      m_log(m_deps.logger ? m_deps.logger : LoggerFactory::getLogger(QStringLiteral("PlayQueue"))),
      m_currentMessageId(std::move(currentMessageId)),
      m_playbackStarted(m_currentMessageId.has_value())
{}

IPlayQueue::~IPlayQueue() = default;

// ---- reading

qsizetype IPlayQueue::getMessageIndex(const QString& messageId) const
{
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        if (m_messages[i].messageId == messageId) {
            return i;
        }
    }
    return -1;
}

std::optional<qsizetype> IPlayQueue::getCurrentMessageIndex() const
{
    if (!m_currentMessage) {
        return std::nullopt;
    }
    const qsizetype index = getMessageIndex(m_currentMessage->messageId);
    return index < 0 ? std::nullopt : std::optional<qsizetype>(index);
}

std::optional<Message> IPlayQueue::getMessageById(const QString& messageId) const
{
    const auto found = m_messagesById.constFind(messageId);
    return found == m_messagesById.constEnd() ? std::nullopt : std::optional<Message>(*found);
}

QList<Message> IPlayQueue::upcomingMessages() const
{
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    if (!current) {
        return {};
    }
    QList<Message> out;
    for (qsizetype i = m_droppedGap == DroppedGap::beforeCurrent ? *current : *current + 1;
         i < m_messages.size(); ++i) {
        if (isPlayableInQueue(m_messages[i])) {
            out.append(m_messages[i]);
        }
    }
    return out;
}

std::optional<Message> IPlayQueue::nextMessage() const
{
    if (m_droppedGap == DroppedGap::beforeCurrent) {
        return m_currentMessage;
    }
    if (!m_currentMessageId || m_currentMessageId->trimmed().isEmpty()) {
        return std::nullopt;
    }
    bool found = false;
    for (const Message& message : m_messages) {
        if (!isPlayableInQueue(message)) {
            continue;
        }
        if (found) {
            return message;
        }
        found = message.messageId == *m_currentMessageId;
    }
    return std::nullopt;
}

QList<Message> IPlayQueue::cachedWindowMessages() const
{
    if (!m_currentMessageId || m_currentMessageId->trimmed().isEmpty()) {
        return {};
    }
    const qsizetype start = getMessageIndex(*m_currentMessageId);
    if (start < 0) {
        return {};
    }
    QList<Message> out;
    for (qsizetype i = start; i < m_messages.size() && out.size() < kWindow; ++i) {
        if (isPlayableInQueue(m_messages[i])) {
            out.append(m_messages[i]);
        }
    }
    return out;
}

bool IPlayQueue::isConversation(const QString&) const
{
    return false;
}

// ---- playhead

void IPlayQueue::setCurrentMessage(const Message& message)
{
    m_currentMessageId = message.messageId;
    m_currentMessage = message;
    m_log->d(QStringLiteral("Current message id is: ") + message.messageId);
    watchCurrent();
}

void IPlayQueue::clearCurrentMessage()
{
    m_currentMessageId.reset();
    m_currentMessage.reset();
    stopWatch();
    m_log->d(QStringLiteral("Current message was cleared"));
}

bool IPlayQueue::markPlaybackStarted()
{
    m_playbackStarted = true;
    return true;
}

void IPlayQueue::clearDroppedGap()
{
    m_droppedGap = DroppedGap::none;
    m_droppedMessageId.reset();
}

IPlayQueue::PlayheadMark IPlayQueue::markPlayhead() const
{
    return {m_currentMessage, m_droppedGap, m_droppedMessageId};
}

void IPlayQueue::restorePlayhead(const PlayheadMark& mark)
{
    if (mark.message && m_messagesById.contains(mark.message->messageId)) {
        setCurrentMessage(m_messagesById.value(mark.message->messageId));
        m_droppedGap = mark.gap;
        m_droppedMessageId = mark.droppedMessageId;
    } else if (mark.message && m_currentMessage) {
        m_droppedGap = DroppedGap::beforeCurrent;
        m_droppedMessageId = mark.message->messageId;
    }
}

std::optional<Message> IPlayQueue::settleOnPlayheadAfterDrop()
{
    if (m_droppedGap != DroppedGap::afterCurrent) {
        return std::nullopt;
    }
    clearDroppedGap();
    m_playbackStarted = true;
    return m_currentMessage;
}

qsizetype IPlayQueue::firstUnplayedIndex() const
{
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    return m_playbackStarted && current ? *current + 1 : 0;
}

void IPlayQueue::assertSelectedMessage()
{
    if (m_messages.isEmpty()) {
        return;
    }
    if (!m_playbackStarted) {
        m_log->d(QStringLiteral("Keeping playhead on sorted head ") + m_messages.front().messageId);
        setCurrentMessage(m_messages.front());
    } else if (!m_currentMessageId) {
        m_log->d(QStringLiteral("Setting first message as currentMessageId ") +
                 m_messages.front().messageId);
        setCurrentMessage(m_messages.front());
    }
}

// ---- content

void IPlayQueue::insertMessage(const Message& message)
{
    if (!isPlayableInQueue(message)) {
        return;
    }
    const auto queued = m_messagesById.constFind(message.messageId);
    if (queued != m_messagesById.constEnd() && *queued == message) {
        return;
    }
    const qsizetype index = insertInSortedOrder(message);
    if (index < 0) {
        return;
    }
    if (queued != m_messagesById.constEnd()) {
        m_messages[index] = message;
    } else {
        m_messages.insert(std::min(index, m_messages.size()), message);
    }
    m_messagesById.insert(message.messageId, message);
    if (m_currentMessageId == message.messageId) {
        m_log->d(QStringLiteral("Setting current message ") + message.messageId);
        setCurrentMessage(message);
    }
}

void IPlayQueue::dropAt(qsizetype index)
{
    if (index < 0 || index >= m_messages.size()) {
        return;
    }
    const bool wasCurrent = getCurrentMessageIndex() == index;
    const Message dropped = m_messages.takeAt(index);
    m_messagesById.remove(dropped.messageId);
    if (!wasCurrent) {
        return;
    }
    if (!m_droppedMessageId) {
        m_droppedMessageId = dropped.messageId;
    }
    if (index < m_messages.size()) {
        m_droppedGap = DroppedGap::beforeCurrent;
        setCurrentMessage(m_messages[index]);
    } else if (index >= 1) {
        m_droppedGap = DroppedGap::afterCurrent;
        setCurrentMessage(m_messages[index - 1]);
    } else {
        m_droppedGap = DroppedGap::beforeCurrent;
        m_currentMessage.reset();
        m_currentMessageId.reset();
        stopWatch();
    }
}

QCoro::Task<void> IPlayQueue::refreshMessage(Message message)
{
    if (m_messagesById.contains(message.messageId)) {
        insertMessage(message);
    }
    co_return;
}

bool IPlayQueue::removeMessageIfDeleted(const Message& message)
{
    if (isPlayableInQueue(message)) {
        return false;
    }
    const qsizetype index = getMessageIndex(message.messageId);
    if (index < 0) {
        return false;
    }
    dropAt(index);
    return true;
}

bool IPlayQueue::dropIfDeleted(const Message& message)
{
    const bool dropped = removeMessageIfDeleted(message);
    if (dropped) {
        emitQueue();
    }
    return dropped;
}

bool IPlayQueue::removeUnplayedWhere(const std::function<bool(const Message&)>& test)
{
    bool dropped = false;
    const qsizetype first = firstUnplayedIndex();
    for (qsizetype i = m_messages.size() - 1; i >= first; --i) {
        if (test(m_messages[i])) {
            dropAt(i);
            dropped = true;
        }
    }
    return dropped;
}

void IPlayQueue::sortUnplayed(const std::function<int(const Message&, const Message&)>& compare)
{
    const qsizetype first = firstUnplayedIndex();
    if (first < m_messages.size()) {
        std::stable_sort(
            m_messages.begin() + first, m_messages.end(),
            [&compare](const Message& a, const Message& b) { return compare(a, b) < 0; });
    }
    if (!m_playbackStarted && !m_messages.isEmpty()) {
        setCurrentMessage(m_messages.front());
    }
}

bool IPlayQueue::passOverUpTo(const QString& messageId,
                              const std::function<bool(const Message&)>& keep)
{
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    const qsizetype start = m_playbackStarted && current ? *current : 0;
    qsizetype target = -1;
    for (qsizetype i = start; i < m_messages.size(); ++i) {
        if (m_messages[i].messageId == messageId) {
            target = i;
            break;
        }
    }
    if (target < 0) {
        return false;
    }
    QList<Message> passed;
    QList<Message> kept;
    for (qsizetype i = start; i < m_messages.size(); ++i) {
        if (i == target) {
            continue;
        }
        const Message& message = m_messages[i];
        const bool isCurrent = m_currentMessage && message.messageId == m_currentMessage->messageId;
        (isCurrent || !keep(message) ? passed : kept).append(message);
    }
    const Message targetMessage = m_messages[target];
    m_messages.resize(start);
    m_messages << passed << targetMessage << kept;
    emitQueue();
    return true;
}

// ---- moves

QList<Message> IPlayQueue::messagesAhead(Direction direction) const
{
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    qsizetype from = 0;
    qsizetype to = 0;
    if (!current) {
        to = kWindow;
    } else if (direction == Direction::forward) {
        from = m_droppedGap == DroppedGap::beforeCurrent ? *current : *current + 1;
        to = from + kWindow;
    } else {
        to = m_droppedGap == DroppedGap::afterCurrent ? *current + 1 : *current;
        from = to - kWindow;
    }
    from = std::clamp<qsizetype>(from, 0, m_messages.size());
    to = std::clamp<qsizetype>(to, from, m_messages.size());
    return m_messages.mid(from, to - from);
}

QCoro::Task<bool> IPlayQueue::purgeDeleted(QList<Message> window)
{
    if (window.isEmpty() || !m_deps.messages) {
        co_return false;
    }
    QStringList ids;
    for (const Message& message : window) {
        ids.append(message.messageId);
    }
    const Result<QList<Message>> reread = co_await m_deps.messages->getMessagesByIds(ids);
    if (!reread) {
        m_log->e(QStringLiteral("[Queue] could not re-read queued messages"),
                 {.ex = reread.error()});
        co_return false;
    }
    QHash<QString, Message> found;
    for (const Message& message : *reread) {
        found.insert(message.messageId, message);
    }
    bool dropped = false;
    for (const QString& id : ids) {
        const auto stored = found.constFind(id);
        if (stored == found.constEnd() || !isPlayableInQueue(*stored)) {
            const qsizetype index = getMessageIndex(id);
            if (index >= 0) {
                dropAt(index);
                dropped = true;
            }
        }
    }
    co_return dropped;
}

QCoro::Task<bool> IPlayQueue::purgeAhead(Direction direction)
{
    const auto keep = shared_from_this();
    bool any = false;
    while (co_await purgeDeleted(messagesAhead(direction))) {
        any = true;
    }
    co_return any;
}

QCoro::Task<void> IPlayQueue::playEarConForMove(Message landed)
{
    if (!m_deps.earCons) {
        co_return;
    }
    if (landed.parentMessageId && !landed.parentMessageId->isEmpty()) {
        co_await m_deps.earCons->playDiscussionStart1();
    } else {
        co_await m_deps.earCons->playMessageTransition1();
    }
}

QCoro::Task<void> IPlayQueue::playEndSound()
{
    if (m_deps.earCons) {
        co_await m_deps.earCons->playDiscussionEnd();
    }
}

std::optional<Message> IPlayQueue::landedForward(const Message& landed)
{
    if (m_droppedMessageId != landed.messageId) {
        return m_currentMessage;
    }
    const DroppedGap gap = m_droppedGap;
    clearDroppedGap();
    if (gap == DroppedGap::beforeCurrent && m_currentMessage) {
        return m_currentMessage;
    }
    return std::nullopt;
}

std::optional<Message> IPlayQueue::landedBackward(const Message& landed)
{
    if (m_droppedMessageId != landed.messageId) {
        return m_currentMessage;
    }
    const DroppedGap gap = m_droppedGap;
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    clearDroppedGap();
    if (gap == DroppedGap::beforeCurrent && current && *current > 0) {
        setCurrentMessage(m_messages[*current - 1]);
        return m_currentMessage;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<Message>> IPlayQueue::stepNext(bool withEarCon)
{
    if (m_droppedGap == DroppedGap::beforeCurrent) {
        if (!m_currentMessage) {
            co_return std::nullopt;
        }
        clearDroppedGap();
        m_playbackStarted = true;
        const Message landed = *m_currentMessage;
        if (withEarCon) {
            co_await playEarConForMove(landed);
        }
        co_return landedForward(landed);
    }
    if (!m_currentMessageId) {
        co_return std::nullopt;
    }
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    if (!current) {
        m_log->d(QStringLiteral("[Sound] No message"));
        co_return std::nullopt;
    }
    if (*current + 1 < m_messages.size()) {
        clearDroppedGap();
        m_playbackStarted = true;
        const Message landed = m_messages[*current + 1];
        setCurrentMessage(landed);
        m_log->d(QStringLiteral("[Sound] next message sound"));
        if (withEarCon) {
            co_await playEarConForMove(landed);
        }
        co_return landedForward(landed);
    }
    if (withEarCon) {
        co_await playEndSound();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Message>> IPlayQueue::moveToNext(bool withEarCon)
{
    const auto keep = shared_from_this();
    const bool purged = co_await purgeAhead(Direction::forward);
    const bool extended = co_await extendForward();
    std::optional<Message> landed = co_await stepNext(withEarCon);
    if (purged || extended) {
        emitQueue();
    }
    co_return landed;
}

QCoro::Task<std::optional<Message>> IPlayQueue::stepPrevious()
{
    if (m_droppedGap == DroppedGap::afterCurrent && m_currentMessage) {
        clearDroppedGap();
        m_playbackStarted = true;
        const Message current = *m_currentMessage;
        co_await playEarConForMove(current);
        // Returning the member itself would move it out.
        std::optional<Message> landed = m_currentMessage;
        co_return landed;
    }
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    if (!m_currentMessageId || !current) {
        co_return std::nullopt;
    }
    if (*current > 0) {
        clearDroppedGap();
        m_playbackStarted = true;
        const Message landed = m_messages[*current - 1];
        setCurrentMessage(landed);
        co_await playEarConForMove(landed);
        co_return landedBackward(landed);
    }
    co_await playEndSound();
    co_return std::nullopt;
}

QCoro::Task<std::optional<Message>> IPlayQueue::moveToPrevious()
{
    const auto keep = shared_from_this();
    const bool purged = co_await purgeAhead(Direction::backward);
    std::optional<Message> landed = co_await stepPrevious();
    if (purged) {
        emitQueue();
    }
    co_return landed;
}

QCoro::Task<std::optional<Message>> IPlayQueue::moveForwardTo(QString messageId)
{
    const auto keep = shared_from_this();
    const bool purged = co_await purgeAhead(Direction::forward);
    const PlayheadMark mark = markPlayhead();
    std::optional<Message> result;
    if (const std::optional<Message> target = getMessageById(messageId)) {
        clearDroppedGap();
        m_playbackStarted = true;
        setCurrentMessage(*target);
        co_await playEarConForMove(*target);
        if (m_droppedMessageId == messageId) {
            restorePlayhead(mark);
        } else {
            result = m_currentMessage;
        }
    }
    if (purged) {
        emitQueue();
    }
    co_return result;
}

std::optional<Message> IPlayQueue::moveToMessageById(const QString& messageId)
{
    const std::optional<Message> target = getMessageById(messageId);
    if (!target) {
        return std::nullopt;
    }
    clearDroppedGap();
    m_playbackStarted = true;
    setCurrentMessage(*target);
    if (m_deps.earCons) {
        runDetached(m_deps.earCons->playMessageTransition1(), QStringLiteral("ear-con"));
    }
    return target;
}

// ---- the deletion watch

void IPlayQueue::watchCurrentForDeletion()
{
    m_watchesCurrentForDeletion = true;
    watchCurrent();
}

void IPlayQueue::watchCurrent()
{
    if (!m_watchesCurrentForDeletion || !m_deps.messages || !m_currentMessageId) {
        return;
    }
    bool listened = false;
    for (const auto& output : std::as_const(m_outputs)) {
        listened = listened || !output.expired();
    }
    if (!listened || m_watchedMessageId == m_currentMessageId) {
        return;
    }
    m_currentWatch.cancel();
    const QString id = *m_currentMessageId;
    m_watchedMessageId = id;
    m_watchedSeen = false;
    std::weak_ptr<IPlayQueue> weak = weak_from_this();
    m_currentWatch = m_deps.messages->watchOne(id).listen(
        [weak, id](const Result<std::optional<Message>>& report) {
            auto queue = weak.lock();
            if (!queue || queue->m_watchedMessageId != id) {
                return;
            }
            if (!report) {
                queue->m_log->e(
                    QStringLiteral("[Queue] watching current message failed"),
                    {.cause = report.error(), .context = {{QStringLiteral("messageId"), id}}});
                return;
            }
            if (*report) {
                queue->m_watchedSeen = true;
                if (isPlayableInQueue(**report)) {
                    return;
                }
            } else if (!queue->m_watchedSeen) {
                return;
            }
            const qsizetype index = queue->getMessageIndex(id);
            if (index >= 0) {
                queue->dropAt(index);
                queue->emitQueue();
            }
        });
}

void IPlayQueue::stopWatch()
{
    m_watchedMessageId.reset();
    m_currentWatch.cancel();
}

// ---- loading and publishing

std::shared_ptr<IPlayQueue::Output> IPlayQueue::addOutput()
{
    auto output = std::make_shared<Output>();
    output->id = ++m_nextOutputId;
    output->queue = weak_from_this();
    m_outputs.insert(output->id, output);
    watchCurrent();
    return output;
}

void IPlayQueue::removeOutput(int id)
{
    m_outputs.remove(id);
    bool listened = false;
    for (const auto& output : std::as_const(m_outputs)) {
        listened = listened || !output.expired();
    }
    if (!listened) {
        stopWatch();
    }
}

void IPlayQueue::emitQueue()
{
    for (const auto& weak : std::as_const(m_outputs)) {
        if (auto output = weak.lock()) {
            output->controller.add(m_messages);
        }
    }
}

Stream<Result<QList<Message>>> IPlayQueue::dataSource()
{
    return {};
}

QCoro::Task<bool> IPlayQueue::extendForward()
{
    co_return false;
}

void IPlayQueue::onBatch(const QList<Message>&, bool) {}

QCoro::Task<VoidResult> IPlayQueue::assertMessagesAroundCurrent()
{
    co_return std::nullopt;
}

Stream<PlayQueueSnapshot> IPlayQueue::load()
{
    std::weak_ptr<IPlayQueue> weak = weak_from_this();
    return detail::makeStream<PlayQueueSnapshot>(
        [weak](const std::shared_ptr<detail::Sink<PlayQueueSnapshot>>& sink) {
            auto queue = weak.lock();
            if (!queue) {
                detail::completeLater(sink);
                return;
            }
            auto session = std::make_shared<LoadSession>();
            session->queue = weak;
            session->output = queue->addOutput();
            detail::pipe(session->output->controller.stream(), sink,
                         [](detail::Sink<PlayQueueSnapshot>& down, const PlayQueueSnapshot& value) {
                             down.deliver(value);
                         });
            sink->hold(session);
            std::weak_ptr<LoadSession> weakSession = session;
            session->source = queue->dataSource().listen(
                [weakSession](const Result<QList<Message>>& batch) {
                    if (auto s = weakSession.lock()) {
                        s->pending.push_back(batch);
                        if (!s->running) {
                            runDetached(drain(s), QStringLiteral("PlayQueue pass"));
                        }
                    }
                },
                [weakSession] {
                    if (auto s = weakSession.lock()) {
                        s->sourceDone = true;
                        if (!s->running) {
                            s->output->controller.close();
                        }
                    }
                });
        });
}

QCoro::Task<void> IPlayQueue::drain(std::shared_ptr<LoadSession> session)
{
    session->running = true;
    while (!session->pending.empty()) {
        const Result<QList<Message>> batch = session->pending.front();
        session->pending.pop_front();
        auto queue = session->queue.lock();
        if (!queue) {
            break;
        }
        if (!batch) {
            session->output->controller.add(batch);
            continue;
        }
        const bool first = session->first;
        session->first = false;
        queue->onBatch(*batch, first);
        if (VoidResult failed = co_await queue->consumeBatch(*batch, first)) {
            session->output->controller.add(PlayQueueSnapshot(std::unexpected(*failed)));
            continue;
        }
        session->output->controller.add(queue->m_messages);
    }
    session->running = false;
    if (session->sourceDone) {
        session->output->controller.close();
    }
}

QCoro::Task<VoidResult> IPlayQueue::consumeBatch(QList<Message> batch, bool first)
{
    const auto started = std::chrono::steady_clock::now();
    m_log->d(QStringLiteral("[Queue] Queue consumed: ") + QString::number(batch.size()) +
             QStringLiteral(" messages"));
    if (first) {
        qsizetype timeCodes = 0;
        for (const Message& message : batch) {
            timeCodes += message.timeCodes.size();
        }
        m_log->d(QStringLiteral("PT_PlayQueue.firstEmit type=") + queueTypeName() +
                 QStringLiteral(" messages=") + QString::number(batch.size()) +
                 QStringLiteral(" timecodes=") + QString::number(timeCodes));
    }
    QSet<QString> rootsOfBatch;
    for (const Message& message : batch) {
        if (!message.parentMessageId || message.parentMessageId->isEmpty()) {
            m_threadRoots.insert(message.messageId, message);
            rootsOfBatch.insert(message.messageId);
        }
    }
    QStringList parents;
    for (const Message& message : batch) {
        if (message.parentMessageId && !message.parentMessageId->isEmpty() &&
            !rootsOfBatch.contains(*message.parentMessageId) &&
            !parents.contains(*message.parentMessageId)) {
            parents.append(*message.parentMessageId);
        }
    }
    if (!parents.isEmpty() && m_deps.messages) {
        const Result<QList<Message>> read = co_await m_deps.messages->getMessagesByIds(parents);
        if (!read) {
            co_return read.error();
        }
        for (const Message& parent : *read) {
            m_threadRoots.insert(parent.messageId, parent);
        }
    }
    for (const Message& message : batch) {
        if (isPlayableInQueue(message)) {
            insertMessage(message);
        } else {
            const qsizetype index = getMessageIndex(message.messageId);
            if (index >= 0) {
                dropAt(index);
            }
        }
    }
    assertSelectedMessage();
    m_log->d(QStringLiteral("[Queue] Queue Time to Load ms: ") +
             QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - started)
                                 .count()));
    co_return std::nullopt;
}

// ---- the download window

QCoro::Task<qint64> IPlayQueue::forwardWindowEnd(QString conversationId, qint64 startSequence)
{
    qint64 end = startSequence + kForwardWindow;
    if (m_deps.lastSequence) {
        if (const std::optional<qint64> last = co_await m_deps.lastSequence(conversationId);
            last && *last < end) {
            end = *last;
        }
    }
    co_return end;
}

QCoro::Task<VoidResult> IPlayQueue::ensureForwardWindowDownloaded(QString conversationId,
                                                                  qint64 startSequence)
{
    const auto keep = shared_from_this();
    const qint64 end = co_await forwardWindowEnd(conversationId, startSequence);
    if (!m_deps.messages) {
        co_return std::nullopt;
    }
    co_return co_await m_deps.messages->loadMissingBySequences(conversationId, startSequence, end);
}

} // namespace ondrel
