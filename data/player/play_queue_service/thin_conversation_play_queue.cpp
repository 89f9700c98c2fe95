#include "data/player/play_queue_service/thin_conversation_play_queue.h"

#include "data/messages/store/local_message_data_source_impl.h"
#include "platform/async/detached.h"

#include <utility>

namespace ondrel {

// One `load`: its output (held until a listener arrives) and its sequence watch.
struct ThinConversationPlayQueue::LoadRun
{
    std::weak_ptr<ThinConversationPlayQueue> queue;
    std::shared_ptr<Output> output;
    Subscription sequenceWatch;
    // The listener cancelled: the watch must not start, or stops at once.
    bool cancelled = false;
    bool appending = false;
};

ThinConversationPlayQueue::ThinConversationPlayQueue(
    QString conversationId, std::optional<QString> currentMessageId,
    std::shared_ptr<LocalMessageDataSourceImpl> local, Deps deps)
    : IPlayQueue(std::move(currentMessageId), std::move(deps)),
      m_conversationId(std::move(conversationId)), m_local(std::move(local))
{}

bool ThinConversationPlayQueue::isConversation(const QString& conversationId) const
{
    return conversationId == m_conversationId;
}

Stream<PlayQueueSnapshot> ThinConversationPlayQueue::load()
{
    auto run = std::make_shared<LoadRun>();
    run->queue = std::static_pointer_cast<ThinConversationPlayQueue>(shared_from_this());
    run->output = addOutput();
    // The initial load starts now, listened to or not; the run lives until the listener cancels
    // (or, without a listener, as long as the stream's source does).
    runDetached(doLoad(run), QStringLiteral("ThinConversationPlayQueue load"));
    struct Guard
    {
        std::shared_ptr<LoadRun> run;
        ~Guard()
        {
            if (!run) {
                return;
            }
            run->cancelled = true;
            run->sequenceWatch.cancel();
            run->output.reset();
        }
    };
    auto guard = std::make_shared<Guard>();
    guard->run = run;
    return detail::makeStream<PlayQueueSnapshot>(
        [guard](const std::shared_ptr<detail::Sink<PlayQueueSnapshot>>& sink) {
            if (!guard->run->output) {
                detail::completeLater(sink);
                return;
            }
            detail::pipe(guard->run->output->controller.stream(), sink,
                         [](detail::Sink<PlayQueueSnapshot>& down, const PlayQueueSnapshot& value) {
                             down.deliver(value);
                         });
            sink->hold(guard);
        });
}

QCoro::Task<void> ThinConversationPlayQueue::doLoad(std::shared_ptr<LoadRun> run)
{
    auto queue = run->queue.lock();
    if (!queue) {
        co_return;
    }
    const qint64 start = co_await queue->findStartSequence();
    queue->m_lastLoadedSequence = std::max(queue->m_lastLoadedSequence, start);
    if (!co_await queue->appendLiveMessages(start)) {
        co_return;
    }
    queue->assertSelectedMessage();
    if (run->cancelled || !run->output) {
        co_return;
    }
    run->output->controller.add(queue->m_messages);
    std::weak_ptr<LoadRun> weakRun = run;
    // The watch answers the present highest sequence first: only its changes grow the queue.
    auto present = std::make_shared<bool>(true);
    run->sequenceWatch = queue->m_local->watchMaxLiveSequence(queue->m_conversationId)
                             .listen([weakRun, present](qint64 sequence) {
                                 if (std::exchange(*present, false)) {
                                     return;
                                 }
                                 if (auto current = weakRun.lock()) {
                                     runDetached(onSequence(current, sequence),
                                                 QStringLiteral("ThinConversationPlayQueue grow"));
                                 }
                             });
}

QCoro::Task<void> ThinConversationPlayQueue::onSequence(std::shared_ptr<LoadRun> run,
                                                        qint64 sequence)
{
    auto queue = run->queue.lock();
    if (!queue || run->cancelled || run->appending) {
        co_return;
    }
    if (sequence <= queue->m_lastLoadedSequence) {
        co_return;
    }
    run->appending = true;
    const bool appended = co_await queue->appendLiveMessages(queue->m_lastLoadedSequence);
    run->appending = false;
    if (!appended || run->cancelled) {
        co_return;
    }
    queue->assertSelectedMessage();
    if (run->output) {
        run->output->controller.add(queue->m_messages);
    }
}

QCoro::Task<qint64> ThinConversationPlayQueue::findStartSequence()
{
    if (!currentMessageId()) {
        co_return -1;
    }
    const Result<std::optional<Message>> read = co_await m_local->read(*currentMessageId());
    if (!read || !*read) {
        co_return -1;
    }
    co_return std::max<qint64>((*read)->channelSequence - kBefore, -1);
}

QCoro::Task<bool> ThinConversationPlayQueue::appendLiveMessages(qint64 sequence)
{
    const Result<QList<Message>> page =
        co_await m_local->getNextLiveMessages(m_conversationId, sequence, kPage);
    if (!page) {
        log().w(QStringLiteral("[Queue] reading the next messages failed"), {.ex = page.error()});
        co_return false;
    }
    for (const Message& message : *page) {
        insertMessage(message);
        m_lastLoadedSequence = std::max(m_lastLoadedSequence, message.channelSequence);
    }
    co_return true;
}

QCoro::Task<bool> ThinConversationPlayQueue::extendForward()
{
    const std::optional<qsizetype> current = getCurrentMessageIndex();
    if (current && *current < length() - 3) {
        co_return false;
    }
    const auto keep = shared_from_this();
    const qsizetype before = length();
    (void)co_await appendLiveMessages(m_lastLoadedSequence);
    assertSelectedMessage();
    co_return length() != before;
}

qsizetype ThinConversationPlayQueue::insertInSortedOrder(const Message& message)
{
    const qsizetype present = getMessageIndex(message.messageId);
    if (present >= 0) {
        return present;
    }
    qsizetype low = 0;
    qsizetype high = m_messages.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (m_messages[middle].messageTs <= message.messageTs) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

QCoro::Task<VoidResult> ThinConversationPlayQueue::assertMessagesAroundCurrent()
{
    const std::optional<Message> current = currentMessage();
    if (!current) {
        co_return std::nullopt;
    }
    const auto keep = shared_from_this();
    co_return co_await ensureForwardWindowDownloaded(m_conversationId, current->channelSequence);
}

} // namespace ondrel
