#include "data/conversations/seen_line.h"

#include "data/conversations/channel_repository_impl.h"
#include "data/preferences/local_repository.h"
#include "domain/core/logger_factory.h"
#include "domain/messages/seen_line_message_source.h"

#include <algorithm>

namespace ondrel {

namespace {

std::optional<QString> seenLineUser(LocalRepository& preferences)
{
    const std::optional<MyProfile> profile = preferences.getMyProfile();
    if (!profile || profile->id.isEmpty()) {
        return std::nullopt;
    }
    return profile->id;
}

QString lineText(const std::optional<qint64>& line)
{
    return line ? QString::number(*line) : QStringLiteral("null");
}

bool isGone(const Message& message)
{
    return message.status == MessageStatus::canceled || message.status == MessageStatus::deleted;
}

} // namespace

MoveSeenSequenceLine::MoveSeenSequenceLine(SeenLineDeps deps)
    : m_deps(std::move(deps)),
      m_log(LoggerFactory::getLogger(QStringLiteral("MoveSeenSequenceLine")))
{}

QCoro::Task<Result<bool>> MoveSeenSequenceLine::call(Args args)
{
    auto lock = co_await m_lock.lock();
    co_return co_await move(std::move(args));
}

QCoro::Task<Result<bool>> MoveSeenSequenceLine::move(Args args)
{
    const QString& id = args.conversationId;
    const std::optional<QString> me = seenLineUser(*m_deps.localRepository);
    if (!me) {
        m_log->w(QStringLiteral("Cannot move seen sequence line: no profile found"));
        co_return false;
    }
    auto conversation = co_await m_deps.conversations->getConversation(id, false);
    const std::optional<qint64> current =
        conversation ? std::optional<qint64>(conversation->seenSeq) : std::nullopt;
    if (args.expectedSeenSeq && current != args.expectedSeenSeq) {
        m_log->i(QStringLiteral("Skipping seen line move of %1: line is at %2, expected %3")
                     .arg(id, lineText(current))
                     .arg(*args.expectedSeenSeq));
        co_return false;
    }
    if (current && args.targetSeenSeq < *current && !args.force) {
        m_log->i(
            QStringLiteral("Skipping unforced backward seen line move of %1 to %2 (line at %3)")
                .arg(id)
                .arg(args.targetSeenSeq)
                .arg(*current));
        co_return false;
    }
    if (args.isManual) {
        m_deps.completed->reset(id);
    }
    m_log->i(QStringLiteral("Moving seen sequence line of %1 from %2 to %3")
                 .arg(id, lineText(current))
                 .arg(args.targetSeenSeq));
    qint64 delta = 0;
    auto notified =
        co_await m_deps.messages->getNotifiedMessagesUpToSequence(id, *me, args.targetSeenSeq);
    if (!notified) {
        co_return failure(notified.error());
    }
    for (const Message& message : *notified) {
        if (auto failed = co_await m_deps.messages->updateNotify(message.messageId, false)) {
            co_return failure(*failed);
        }
        --delta;
    }
    if (args.force) {
        auto unseen = co_await m_deps.messages->getUnseenMessages(id, *me, args.targetSeenSeq);
        if (!unseen) {
            co_return failure(unseen.error());
        }
        for (const Message& message : *unseen) {
            if (message.notify.value_or(false)) {
                continue;
            }
            if (auto failed = co_await m_deps.messages->updateNotify(message.messageId, true)) {
                co_return failure(*failed);
            }
            if (auto failed =
                    co_await m_deps.messages->updateMyMessageInteractions(message.messageId)) {
                co_return failure(*failed);
            }
            ++delta;
        }
    }
    if (delta != 0) {
        if (m_deps.plusOneBadge) {
            co_await m_deps.plusOneBadge(delta);
        }
        auto stored = co_await m_deps.conversations->readOne(id);
        if (!stored) {
            co_return failure(stored.error());
        }
        if (*stored) {
            const qint64 unheard =
                std::clamp((*stored)->unreadCnt + delta, qint64(0), kMaxUnheardCount);
            ChannelRepositoryImpl::Fields fields{.unheardCount = unheard};
            auto written = co_await m_deps.conversations->update(id, std::move(fields));
            if (!written) {
                co_return failure(written.error());
            }
        }
    }
    if (auto failed =
            co_await m_deps.conversations->updateSeenSeq(id, args.targetSeenSeq, args.force)) {
        co_return failure(*failed);
    }
    m_log->i(QStringLiteral("Moved seen sequence line of %1 to %2 (notify delta %3)")
                 .arg(id)
                 .arg(args.targetSeenSeq)
                 .arg(delta));
    co_return true;
}

AdvanceSeenLineOverCompleted::AdvanceSeenLineOverCompleted(
    SeenLineDeps deps, std::shared_ptr<MoveSeenSequenceLine> move)
    : m_deps(std::move(deps)), m_move(std::move(move)),
      m_log(LoggerFactory::getLogger(QStringLiteral("AdvanceSeenLineOverCompleted")))
{}

QCoro::Task<Result<std::optional<qint64>>>
AdvanceSeenLineOverCompleted::call(QString conversationId)
{
    auto lock = co_await m_lock.lock();
    const std::optional<QString> me = seenLineUser(*m_deps.localRepository);
    if (!me) {
        co_return std::optional<qint64>();
    }
    for (int attempt = 0; attempt < kMaxWalks; ++attempt) {
        auto walked = co_await walk(conversationId, *me);
        if (!walked) {
            co_return failure(walked.error());
        }
        if (!walked->retry) {
            co_return walked->line;
        }
    }
    co_return std::optional<qint64>();
}

QCoro::Task<Result<AdvanceSeenLineOverCompleted::Walk>>
AdvanceSeenLineOverCompleted::walk(QString conversationId, QString userId)
{
    auto conversation = co_await m_deps.conversations->getConversation(conversationId, false);
    if (!conversation) {
        co_return Walk{};
    }
    const qint64 seen = conversation->seenSeq;
    auto loaded = co_await m_deps.messages->getMaxLoadedSequence(conversationId);
    if (!loaded) {
        co_return failure(loaded.error());
    }
    const qint64 end = std::max(conversation->maxSequenceNumber, *loaded);
    const QSet<QString> heard = m_deps.completed->messageIds(conversationId);
    qint64 last = seen;
    bool blocked = false;
    for (qint64 start = seen + 1; !blocked && start <= end; start += kWindow) {
        const qint64 count = std::min(start + kWindow - 1, end) - start + 1;
        auto messages = co_await m_deps.messages->getMessagesAfter(conversationId, start, count);
        if (!messages) {
            co_return failure(messages.error());
        }
        QSet<qint64> confirmedEmpty;
        if (messages->size() < count) {
            confirmedEmpty = (co_await m_deps.messages->resolveMissingSequences(
                                  conversationId, start, start + count - 1))
                                 .value_or(QSet<qint64>());
            messages = co_await m_deps.messages->getMessagesAfter(conversationId, start, count);
            if (!messages) {
                co_return failure(messages.error());
            }
        }
        QHash<qint64, Message> bySequence;
        for (const Message& message : *messages) {
            bySequence.insert(message.channelSequence, message);
        }
        for (qint64 sequence = start; sequence < start + count; ++sequence) {
            const auto found = bySequence.constFind(sequence);
            if (found == bySequence.constEnd()) {
                if (confirmedEmpty.contains(sequence)) {
                    continue; // passed over, never stopped on
                }
                blocked = true;
                break;
            }
            const bool passes =
                found->creatorId == userId || isGone(*found) || heard.contains(found->messageId);
            if (!passes) {
                blocked = true;
                break;
            }
            last = sequence;
        }
    }
    if (last <= seen) {
        co_return Walk{};
    }
    m_log->i(QStringLiteral("Advancing seen line of %1 from %2 to %3 over heard messages")
                 .arg(conversationId)
                 .arg(seen)
                 .arg(last));
    MoveSeenSequenceLine::Args args{
        .conversationId = conversationId, .targetSeenSeq = last, .expectedSeenSeq = seen};
    auto moved = co_await m_move->call(std::move(args));
    if (!moved) {
        co_return failure(moved.error());
    }
    if (*moved) {
        co_return Walk{.line = last};
    }
    auto again = co_await m_deps.conversations->getConversation(conversationId, false);
    co_return Walk{.retry = again && again->seenSeq != seen};
}

RecordMessageHeard::RecordMessageHeard(std::shared_ptr<CompletedPlaybackSet> completed,
                                       std::shared_ptr<AdvanceSeenLineOverCompleted> advance)
    : m_completed(std::move(completed)), m_advance(std::move(advance))
{}

QCoro::Task<VoidResult> RecordMessageHeard::call(Message message)
{
    if (!message.conversationId || message.channelSequence <= 0) {
        co_return std::nullopt;
    }
    m_completed->add(*message.conversationId, message.messageId, message.channelSequence);
    auto advanced = co_await m_advance->call(*message.conversationId);
    if (!advanced) {
        co_return advanced.error();
    }
    co_return std::nullopt;
}

MarkConversationRead::MarkConversationRead(std::shared_ptr<SeenLineMessageSource> messages,
                                           std::shared_ptr<MoveSeenSequenceLine> move)
    : m_messages(std::move(messages)), m_move(std::move(move))
{}

QCoro::Task<Result<qint64>> MarkConversationRead::call(Channel channel,
                                                       std::optional<qint64> loadedMaxSequence)
{
    qint64 loaded = 0;
    if (loadedMaxSequence) {
        loaded = *loadedMaxSequence;
    } else {
        auto read = co_await m_messages->getMaxLoadedSequence(channel.channelGuid);
        if (!read) {
            co_return failure(read.error());
        }
        loaded = *read;
    }
    const qint64 target = std::max(loaded, channel.maxSequenceNumber);
    MoveSeenSequenceLine::Args args{
        .conversationId = channel.channelGuid, .targetSeenSeq = target, .isManual = true};
    auto moved = co_await m_move->call(std::move(args));
    if (!moved) {
        co_return failure(moved.error());
    }
    co_return target;
}

} // namespace ondrel
