#include "app/conversations/meeting_use_cases.h"

#include "domain/messages/message_repository.h"

namespace ondrel {

WatchMeetingInfo::WatchMeetingInfo(Clock& clock, GetMeetingInfo getMeetingInfo)
    : m_clock(clock), m_getMeetingInfo(std::move(getMeetingInfo))
{}

WatchMeetingInfo::~WatchMeetingInfo()
{
    cancel();
}

Stream<MeetingInfo> WatchMeetingInfo::call(Channel channel)
{
    cancel();
    m_channel = std::move(channel);
    m_controller = std::make_unique<StreamController<MeetingInfo>>();
    const DateTime now = DateTime::now(m_clock);
    const std::optional<DateTime> minute =
        DateTime::local(now.year(), now.month(), now.day(), now.hour(), now.minute());
    const DateTime next =
        minute ? minute->add(std::chrono::minutes(1)) : now.add(std::chrono::minutes(1));
    const auto delay = std::chrono::ceil<std::chrono::milliseconds>(next.difference(now));
    m_first = m_clock.singleShot(delay, [this] {
        computeAndEmit();
        m_periodic = m_clock.periodic(std::chrono::minutes(1), [this] { computeAndEmit(); });
    });
    return m_controller->stream();
}

void WatchMeetingInfo::cancel()
{
    m_first.reset();
    m_periodic.reset();
    if (m_controller) {
        m_controller->close();
        m_controller.reset();
    }
}

void WatchMeetingInfo::computeAndEmit()
{
    std::optional<MeetingInfo> info = m_getMeetingInfo(m_channel);
    if (info && m_controller && !m_controller->isClosed()) {
        m_controller->add(std::move(*info));
    }
}

DateTime meetingEndOnTheMinute(const DateTime& endDate)
{
    const DateTime local = endDate.toLocal();
    const std::optional<DateTime> minute =
        DateTime::local(local.year(), local.month(), local.day(), local.hour(), local.minute());
    // A minute that does not exist locally (skipped by a clock change) keeps the time as given.
    return minute.value_or(endDate).toUtc();
}

StartAsyncMeeting::StartAsyncMeeting(ConversationRepositoryPtr conversations,
                                     std::shared_ptr<MessageRepository> messages)
    : ConversationRepositoryUseCase(std::move(conversations)), m_messages(std::move(messages))
{}

QCoro::Task<Result<Channel>> StartAsyncMeeting::call(QString conversationTopic, DateTime endDate,
                                                     QString messageId,
                                                     ConversationVisibility visibility,
                                                     QString workspaceId,
                                                     QList<ConversationInvite> users)
{
    const std::optional<Message> opening = co_await m_messages->getOrLoadMessage(messageId);
    const DateTime end = meetingEndOnTheMinute(endDate);
    if (opening && opening->status == MessageStatus::queued) {
        co_return std::unexpected(
            OndrelError{.message = QStringLiteral("Message not initialized on the server yet."),
                        .type = OndrelErrorType::known,
                        .code = 0});
    }
    co_return co_await m_conversations->startAsyncMeeting(conversationTopic, end, messageId, users,
                                                          visibility, workspaceId);
}

QCoro::Task<Result<Channel>> UpdateAsyncMeeting::call(QString conversationId, QString meetingId,
                                                      ConversationVisibility visibility,
                                                      std::optional<DateTime> endDate,
                                                      std::optional<QList<RoleAssignment>> users)
{
    std::optional<DateTime> end;
    if (endDate) {
        end = meetingEndOnTheMinute(*endDate);
    }
    return m_conversations->updateAsyncMeeting(std::move(conversationId), end, std::move(meetingId),
                                               std::move(users), visibility);
}

} // namespace ondrel
