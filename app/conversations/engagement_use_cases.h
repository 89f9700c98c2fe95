#pragma once

#include "app/conversations/conversation_use_cases.h"
#include "domain/conversations/user_engagement.h"

#include <memory>
#include <optional>

namespace ondrel {

class ContactRepository;
class GetContactsByIds;
class GetMyProfile;
class MessageRepositoryImpl;
class OndrelLogger;

// Who took part in a conversation and how much; the signed-in user always first. Nothing is
// kept between calls. Failures are custom errors (code 0) named "user_not_found",
// "conversation_not_found", "conversation_not_async_meeting" and "bad_state".

// The voice and text messages each member posted to an async meeting during its current window
// (from midnight UTC of the last meeting's start date, or of yesterday without meetings, to now;
// both edges left out), counted on the device. Members the contacts do not know are left out.
class GetUsersEngagement final : public ConversationRepositoryUseCase
{
public:
    struct Deps
    {
        ConversationRepositoryPtr conversations;
        std::shared_ptr<const GetMyProfile> getMyProfile;
        std::shared_ptr<ContactRepository> contacts;
        std::shared_ptr<MessageRepositoryImpl> messages;
        // Null: the named logger "GetUsersEngagement".
        std::shared_ptr<OndrelLogger> logger = nullptr;
    };
    GetUsersEngagement(Deps deps, Clock& clock);
    // Fewest messages first, after the signed-in user.
    QCoro::Task<Result<QList<UserEngagement>>> call(QString conversationId);

private:
    std::shared_ptr<const GetMyProfile> m_getMyProfile;
    std::shared_ptr<ContactRepository> m_contacts;
    std::shared_ptr<MessageRepositoryImpl> m_messages;
    std::shared_ptr<OndrelLogger> m_log;
    Clock& m_clock;
};

// The service's engagement figures of each member from `fromDate` (by default a day ago) to a
// day ahead, with the members' people attached where known. Any failure of the service is
// "bad_state".
class GetUserEngagementStatsUseCase final : public ConversationRepositoryUseCase
{
public:
    struct Deps
    {
        ConversationRepositoryPtr conversations;
        std::shared_ptr<const GetMyProfile> getMyProfile;
        std::shared_ptr<GetContactsByIds> getContactsByIds;
        // Null: the named logger "GetUserEngagementStatsUseCase".
        std::shared_ptr<OndrelLogger> logger = nullptr;
    };
    GetUserEngagementStatsUseCase(Deps deps, Clock& clock);
    // Most voice messages first, after the signed-in user.
    QCoro::Task<Result<QList<UserEngagementSummary>>>
    call(QString conversationId, std::optional<DateTime> fromDate = std::nullopt);

private:
    std::shared_ptr<const GetMyProfile> m_getMyProfile;
    std::shared_ptr<GetContactsByIds> m_getContactsByIds;
    std::shared_ptr<OndrelLogger> m_log;
    Clock& m_clock;
};

} // namespace ondrel
