#pragma once

#include "app/conversations/conversation_use_cases.h"
#include "domain/conversations/meeting_info.h"
#include "domain/users/role_assignment.h"
#include "platform/async/clock.h"

#include <functional>
#include <memory>
#include <optional>

namespace ondrel {

// A meeting conversation's deadline display, recomputed at every whole minute of local time: the
// first value at the next whole minute (the caller shows its own before), then every 60 s; a
// conversation without meetings gives nothing. A new `call` or `cancel` ends the previous stream.
// One per request; event loop only.
class WatchMeetingInfo
{
public:
    // The conversation's display for the current time; none without meetings.
    using GetMeetingInfo = std::function<std::optional<MeetingInfo>(const Channel&)>;

    WatchMeetingInfo(Clock& clock, GetMeetingInfo getMeetingInfo);
    ~WatchMeetingInfo();
    WatchMeetingInfo(const WatchMeetingInfo&) = delete;
    WatchMeetingInfo& operator=(const WatchMeetingInfo&) = delete;

    // One listener; the same conversation value is shown each time, only the time moves.
    Stream<MeetingInfo> call(Channel channel);
    void cancel();

private:
    void computeAndEmit();

    Clock& m_clock;
    GetMeetingInfo m_getMeetingInfo;
    Channel m_channel;
    std::optional<Timer> m_first;
    std::optional<Timer> m_periodic;
    std::unique_ptr<StreamController<MeetingInfo>> m_controller;
};

// The end of a meeting as the service takes it: cut to the whole minute of local time, in UTC.
DateTime meetingEndOnTheMinute(const DateTime& endDate);

// Starts an async meeting over a recorded opening message.
class StartAsyncMeeting final : public ConversationRepositoryUseCase
{
public:
    StartAsyncMeeting(ConversationRepositoryPtr conversations,
                      std::shared_ptr<MessageRepository> messages);
    // A message still queued for sending is refused ("Message not initialized on the server
    // yet.") without asking the service.
    QCoro::Task<Result<Channel>> call(QString conversationTopic, DateTime endDate,
                                      QString messageId, ConversationVisibility visibility,
                                      QString workspaceId, QList<ConversationInvite> users = {});

private:
    std::shared_ptr<MessageRepository> m_messages;
};

class UpdateAsyncMeeting final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<Result<Channel>> call(QString conversationId, QString meetingId,
                                      ConversationVisibility visibility,
                                      std::optional<DateTime> endDate = std::nullopt,
                                      std::optional<QList<RoleAssignment>> users = std::nullopt);
};

} // namespace ondrel
