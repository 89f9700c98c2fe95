#include "app/conversations/engagement_use_cases.h"

#include "data/messages/repository/message_repository_impl.h"
#include "domain/contacts/contact_repository.h"
#include "domain/contacts/get_contacts_by_ids.h"
#include "domain/contacts/get_my_profile.h"
#include "domain/core/logger_factory.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/clock.h"

#include <algorithm>

namespace ondrel {

namespace {

OndrelError engagementError(const char* key)
{
    return OndrelError{
        .message = QString::fromLatin1(key), .type = OndrelErrorType::custom, .code = 0};
}

struct EngagementSubject
{
    QString myId;
    Channel channel;
};

// The signed-in user and the conversation, both of which every engagement answer needs.
QCoro::Task<Result<EngagementSubject>> readSubject(std::shared_ptr<const GetMyProfile> getMyProfile,
                                                   ConversationRepositoryPtr conversations,
                                                   std::shared_ptr<OndrelLogger> log,
                                                   QString conversationId)
{
    const std::optional<MyProfile> profile = getMyProfile->call();
    if (!profile || profile->id.isEmpty()) {
        log->d(QStringLiteral("User not found"));
        co_return std::unexpected(engagementError("user_not_found"));
    }
    std::optional<Channel> channel = co_await conversations->getChannel(conversationId);
    if (!channel) {
        log->d(QStringLiteral("Conversation not found: ") + conversationId);
        co_return std::unexpected(engagementError("conversation_not_found"));
    }
    co_return EngagementSubject{.myId = profile->id, .channel = std::move(*channel)};
}

QStringList collaboratorIds(const Channel& channel)
{
    QStringList ids;
    for (const Collaborator& collaborator : channel.collaborators) {
        ids.append(collaborator.userGuid);
    }
    return ids;
}

// Moves the first entry of the user to the front; false when there is none.
template <typename T, typename IdOf> bool userFirst(QList<T>& list, const QString& myId, IdOf idOf)
{
    const auto mine =
        std::find_if(list.begin(), list.end(), [&](const T& entry) { return idOf(entry) == myId; });
    if (mine == list.end()) {
        return false;
    }
    std::rotate(list.begin(), mine, mine + 1);
    return true;
}

bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// Attachments without the voice or its transcript.
bool isAttachmentOnly(const Message& message)
{
    return message.attachments && !message.attachments->isEmpty() &&
           (!message.audio || !hasText(message.transcript));
}

} // namespace

GetUsersEngagement::GetUsersEngagement(Deps deps, Clock& clock)
    : ConversationRepositoryUseCase(std::move(deps.conversations)),
      m_getMyProfile(std::move(deps.getMyProfile)), m_contacts(std::move(deps.contacts)),
      m_messages(std::move(deps.messages)),
      m_log(deps.logger ? std::move(deps.logger)
                        : LoggerFactory::getLogger(QStringLiteral("GetUsersEngagement"))),
      m_clock(clock)
{}

QCoro::Task<Result<QList<UserEngagement>>> GetUsersEngagement::call(QString conversationId)
{
    Result<EngagementSubject> subject =
        co_await readSubject(m_getMyProfile, m_conversations, m_log, conversationId);
    if (!subject) {
        co_return std::unexpected(subject.error());
    }
    const Channel& channel = subject->channel;
    if (channel.type != ConversationType::asyncMeeting) {
        m_log->d(QStringLiteral("Conversation is not an async meeting: ") + conversationId);
        co_return std::unexpected(engagementError("conversation_not_async_meeting"));
    }
    const Result<QList<Message>> stored =
        co_await m_messages->getConversationMessages(conversationId);
    const QList<Message> all = stored ? *stored : QList<Message>();

    const DateTime now = DateTime::now(m_clock);
    const DateTime from = channel.hasMeetings() ? channel.meetings->last().startDate
                                                : now.subtract(std::chrono::hours(24));
    const DateTime windowStart =
        DateTime::utc(from.year(), from.month(), from.day()).value_or(from);
    const qint64 startMs = windowStart.millisecondsSinceEpoch();
    const qint64 endMs = now.millisecondsSinceEpoch();
    QList<Message> counted;
    for (const Message& message : all) {
        if (message.messageTs > startMs && message.messageTs < endMs &&
            message.status != MessageStatus::canceled && message.status != MessageStatus::deleted) {
            counted.append(message);
        }
    }

    const Result<QHash<QString, Contact>> contacts =
        co_await m_contacts->getContactsMapByIds(collaboratorIds(channel), true);
    const QHash<QString, Contact> people = contacts ? *contacts : QHash<QString, Contact>();
    QList<UserEngagement> engagement;
    for (const Collaborator& collaborator : channel.collaborators) {
        const auto person = people.constFind(collaborator.userGuid);
        if (person == people.constEnd()) {
            continue;
        }
        UserEngagement entry{.collaborator = collaborator, .user = person->presented()};
        for (const Message& message : counted) {
            if (message.creatorId != collaborator.userGuid || isAttachmentOnly(message)) {
                continue;
            }
            if (message.isTextMessage.value_or(false)) {
                ++entry.textMessagesCount;
            } else {
                ++entry.voiceMessagesCount;
            }
        }
        engagement.append(entry);
    }
    std::stable_sort(engagement.begin(), engagement.end(),
                     [](const UserEngagement& a, const UserEngagement& b) {
                         return a.voiceMessagesCount + a.textMessagesCount <
                                b.voiceMessagesCount + b.textMessagesCount;
                     });
    if (!userFirst(engagement, subject->myId,
                   [](const UserEngagement& e) { return e.collaborator.userGuid; })) {
        co_return std::unexpected(engagementError("bad_state"));
    }
    co_return engagement;
}

GetUserEngagementStatsUseCase::GetUserEngagementStatsUseCase(Deps deps, Clock& clock)
    : ConversationRepositoryUseCase(std::move(deps.conversations)),
      m_getMyProfile(std::move(deps.getMyProfile)),
      m_getContactsByIds(std::move(deps.getContactsByIds)),
      m_log(deps.logger
                ? std::move(deps.logger)
                : LoggerFactory::getLogger(QStringLiteral("GetUserEngagementStatsUseCase"))),
      m_clock(clock)
{}

QCoro::Task<Result<QList<UserEngagementSummary>>>
GetUserEngagementStatsUseCase::call(QString conversationId, std::optional<DateTime> fromDate)
{
    Result<EngagementSubject> subject =
        co_await readSubject(m_getMyProfile, m_conversations, m_log, conversationId);
    if (!subject) {
        co_return std::unexpected(subject.error());
    }
    const QHash<QString, BaseUser> people =
        co_await m_getContactsByIds->call(collaboratorIds(subject->channel));
    const DateTime now = DateTime::now(m_clock);
    const DateTime from = fromDate.value_or(now.subtract(std::chrono::hours(24)));
    const DateTime to = now.add(std::chrono::hours(24));
    Result<QList<UserEngagementSummary>> stats =
        co_await m_conversations->getUserEngagementStatsByConversationId(conversationId, from, to);
    if (!stats) {
        co_return std::unexpected(engagementError("bad_state"));
    }
    QList<UserEngagementSummary> summaries;
    for (UserEngagementSummary summary : *stats) {
        const auto person = people.constFind(summary.userId);
        summary.user =
            person == people.constEnd() ? std::nullopt : std::optional<BaseUser>(*person);
        summaries.append(std::move(summary));
    }
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const UserEngagementSummary& a, const UserEngagementSummary& b) {
                         return a.voiceMessagesSentCount > b.voiceMessagesSentCount;
                     });
    userFirst(summaries, subject->myId, [](const UserEngagementSummary& s) { return s.userId; });
    co_return summaries;
}

} // namespace ondrel
