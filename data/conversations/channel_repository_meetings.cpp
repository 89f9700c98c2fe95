// Async meetings, AI chats (derived conversations) and the engagement figures of a conversation.
#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/http/http_body.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/src/model/personalized_channel.h"
#include "data/conversations/channel_mapper.h"
#include "data/conversations/channel_repository_impl.h"
#include "data/conversations/channel_repository_wire.h"
#include "data/conversations/conversation_answer_mappers.h"
#include "domain/core/logger_factory.h"
#include "second_api_client/models/conversation_summary.h"

#include <algorithm>

namespace ondrel {

using channel_repository_wire::bodyAsksForceLogout;
using channel_repository_wire::wireVisibility;

QCoro::Task<Result<Channel>> ChannelRepositoryImpl::storeMeetingAnswer(
    api_client::ApiResult<api_client::PersonalizedChannel> answer)
{
    // A refused status is an answer too; the client reports it as a failure with the answer.
    int status = 0;
    if (answer) {
        status = answer->raw.statusCode;
    } else if (answer.error().response) {
        status = answer.error().response->statusCode;
    }
    const bool hasBody = answer && answer->data.has_value();
    if (status == 0 && !answer && !answer.error().response) {
        co_return failure(OndrelError::unknown(causeOf(answer.error())));
    }
    if (status == 0 || (status != 204 && (status < 200 || status >= 300 || !hasBody))) {
        co_return failure(OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                                      .type = OndrelErrorType::apiError,
                                      .code = status});
    }
    if (!hasBody) {
        // A 204 has no conversation to read.
        co_return failure(OndrelError::unknown(CausePtr()));
    }
    Channel mapped = ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
    if (auto failed = co_await storeFromRemoteResponse(mapped)) {
        m_log->w(QStringLiteral("Storing the meeting's conversation failed"), {.ex = *failed});
    }
    co_return mapped;
}

QCoro::Task<Result<Channel>>
ChannelRepositoryImpl::startAsyncMeeting(QString topic, DateTime endDate, QString messageId,
                                         QList<ConversationInvite> invites,
                                         ConversationVisibility visibility, QString workspaceId)
{
    auto answer = co_await m_deps.api.startAsyncMeeting(
        endDate, messageId, topic, toDioRoleAssignmentList(invites),
        wireVisibility<api_client::CreateAsyncMeetingRequestVisibilityEnum>(visibility),
        workspaceId);
    co_return co_await storeMeetingAnswer(std::move(answer));
}

QCoro::Task<Result<Channel>> ChannelRepositoryImpl::updateAsyncMeeting(
    QString conversationId, std::optional<DateTime> endDate, QString meetingId,
    std::optional<QList<RoleAssignment>> users, ConversationVisibility visibility)
{
    std::optional<wire::List<api_client::RoleAssignment>> wireUsers;
    if (users) {
        std::vector<api_client::RoleAssignment> list;
        for (const RoleAssignment& user : *users) {
            list.push_back(roleAssignmentToDio(user));
        }
        wireUsers = wire::List<api_client::RoleAssignment>(list);
    }
    auto answer = co_await m_deps.api.updateAsyncMeeting(
        conversationId, endDate, meetingId, std::move(wireUsers),
        wireVisibility<api_client::ChannelVisibility>(visibility));
    co_return co_await storeMeetingAnswer(std::move(answer));
}

QCoro::Task<Result<MeetingSummary>>
ChannelRepositoryImpl::getAiSummary(QString conversationId, std::optional<QString> meetingId)
{
    auto stored = co_await m_deps.local->read(conversationId);
    if (stored && *stored && meetingId && (*stored)->meetings) {
        for (const Meeting& meeting : *(*stored)->meetings) {
            if (meeting.id == *meetingId && meeting.meetingSummary) {
                MeetingSummary kept = *meeting.meetingSummary;
                co_return kept;
            }
        }
    }
    auto answer =
        co_await m_deps.api.getMeetingSummary(conversationId, meetingId.value_or(QString()));
    if (!answer) {
        const CausePtr cause = causeOf(answer.error());
        m_log->e(QStringLiteral("Failed to get ai summary"),
                 {.ex = LoggedError(cause),
                  .stackTrace = answer.error().stackTrace.value_or(QString())});
        co_return failure(OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                                      .type = OndrelErrorType::apiError,
                                      .code = 0,
                                      .cause = cause});
    }
    if (answer->isSuccessful() && answer->body) {
        MeetingSummary summary = ChannelMapper::fromSwaggerConversationSummary(*answer->body);
        std::optional<Channel> owner = co_await getChannel(summary.conversationId);
        if (owner && owner->meetings) {
            QList<Meeting> meetings = *owner->meetings;
            for (Meeting& meeting : meetings) {
                if (meeting.id == summary.spanId) {
                    meeting.meetingSummary = summary;
                }
            }
            Channel withSummary = owner->copyWith({.meetings = meetings});
            // The summary is this client's change of an unchanged conversation: without a newer
            // client time the store would keep its copy and the summary would never be kept.
            const DateTime now = DateTime::now(m_deps.clock);
            withSummary.clientLastUpdated =
                now.millisecondsSinceEpoch() > owner->clientLastUpdated.millisecondsSinceEpoch()
                    ? now
                    : owner->clientLastUpdated.add(std::chrono::milliseconds(1));
            if (auto failed = co_await m_deps.local->upsert(std::move(withSummary))) {
                m_log->w(QStringLiteral("Storing the meeting summary failed"), {.ex = *failed});
            }
        }
        co_return summary;
    }
    if (answer->statusCode() == 403 && !bodyAsksForceLogout(answer->base)) {
        co_await handleForbiddenError(conversationId, QStringLiteral("getAiSummary"),
                                      QStringLiteral("ChannelRepositoryImpl"));
    }
    co_return failure(OndrelError{.message = QStringLiteral("Failed to get AI summary"),
                                  .type = OndrelErrorType::known,
                                  .code = 0});
}

QCoro::Task<Result<Channel>>
ChannelRepositoryImpl::createAiChat(QString workspaceId, QList<DerivedConversationSource> sources,
                                    std::optional<QString> language,
                                    std::optional<QString> promptId)
{
    auto created = co_await m_deps.remote->createAiChat(workspaceId, std::move(sources),
                                                        std::move(language), std::move(promptId));
    if (created) {
        if (auto failed = co_await storeFromRemoteResponse(*created)) {
            m_log->w(QStringLiteral("Storing the new AI chat failed"), {.ex = *failed});
        }
    }
    co_return created;
}

QCoro::Task<Result<QList<Channel>>>
ChannelRepositoryImpl::getRecentAiChats(QString conversationId, DateTime date,
                                        FilterDirection direction)
{
    // The service's listing takes no deleted flag nor limit: it answers 50, deleted ones left out.
    auto chats = co_await m_deps.remote->getRecentAiChats(conversationId, date, direction);
    if (!chats) {
        if (chats.error().type == OndrelErrorType::forbidden &&
            !ondrelErrorRequestsForceLogout(chats.error())) {
            co_await handleForbiddenError(conversationId, QStringLiteral("getRecentAiChats"),
                                          QStringLiteral("ChannelRepositoryImpl"));
        }
        co_return chats;
    }
    if (auto failed = co_await bulkStoreFromRemoteResponse(*chats)) {
        m_log->w(QStringLiteral("Storing the recent AI chats failed"), {.ex = *failed});
    }
    co_return chats;
}

Stream<QList<Channel>> ChannelRepositoryImpl::watchAllAiChatsByConversation(QString conversationId)
{
    return m_deps.local->watchBySourceId(std::move(conversationId))
        .where([](const Result<QList<Channel>>& read) { return read.has_value(); })
        .map([](const Result<QList<Channel>>& read) {
            QList<Channel> chats;
            for (const Channel& channel : *read) {
                if (channel.kind == ConversationKind::derived) {
                    chats.append(channel);
                }
            }
            std::stable_sort(chats.begin(), chats.end(), [](const Channel& a, const Channel& b) {
                return a.lastUpdatedTs > b.lastUpdatedTs;
            });
            return chats;
        });
}

QCoro::Task<Result<QList<UserEngagementSummary>>>
ChannelRepositoryImpl::getUserEngagementStatsByConversationId(QString conversationId,
                                                              DateTime start, DateTime end)
{
    auto stats =
        co_await m_deps.remote->getUserEngagementStatsByConversationId(conversationId, start, end);
    if (!stats && stats.error().type == OndrelErrorType::forbidden &&
        !ondrelErrorRequestsForceLogout(stats.error())) {
        if (auto failed = co_await m_deps.local->remove(conversationId)) {
            m_log->w(QStringLiteral("Removing a refused conversation failed"), {.ex = *failed});
        }
    }
    co_return stats;
}

} // namespace ondrel
