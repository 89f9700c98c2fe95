#include "api/facade/ondrel_api_conversation_calls.h"

#include "api/facade/ondrel_api.h"
#include "api/facade/ondrel_api_call_support.h"
#include "api/http/http_client.h"
#include "api_client/src/api/channels_api.h"
#include "api_client/src/api/conversations_v5_api.h"
#include "api_client/src/api/message_share_links_api.h"
#include "api_client/src/api/public_api.h"
#include "second_api_client/models/channel_users_not_allowed_receive_notifications.h"
#include "second_api_client/models/conversation_summary.h"
#include "second_api_client/models/create_named_conversation.h"
#include "second_api_client/models/personalized_channel.h"
#include "second_api_client/models/user_engagement_summary.h"
#include "second_api_client/operations/conversation_operations.h"
#include "second_api_client/operations/message_operations.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace ondrel {

namespace {

namespace sac = second_api_client;
namespace fac = api_client;
using sac::ConversationOperations;
using namespace api_calls;

fac::ChannelsApi channelsApi(const OndrelApi& api)
{
    return fac::ChannelsApi(api.ondrelDioClient());
}

} // namespace

QString OndrelApiConversationCalls::engagementDateText(const DateTime& date)
{
    QString text = date.toIso8601String();
    const qsizetype separator = text.indexOf(QLatin1Char('T'));
    if (separator >= 0) {
        text[separator] = QLatin1Char(' ');
    }
    return text;
}

// ---- reading

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::getChannel(QString channelId)
{
    return channelsApi(m_api).channelControllerGetChannelV2(channelId);
}

QCoro::Task<fac::ApiResult<wire::List<fac::PersonalizedChannel>>>
OndrelApiConversationCalls::getRecentChannels(fac::Direction direction, DateTime date)
{
    auto filter = fac::RecentChannelsFilter::make([&](fac::RecentChannelsFilterBuilder& b) {
        b.limit(wire::Number(kRecentChannelsLimit))
            .includeDeleted(true)
            .direction(direction)
            .date(date.toUtc());
    });
    if (!filter) {
        return firstRefused<wire::List<fac::PersonalizedChannel>>(filter.error());
    }
    return channelsApi(m_api).channelControllerGetRecentChannels(*filter);
}

QCoro::Task<fac::ApiResult<fac::RecentChannelsV4Response>>
OndrelApiConversationCalls::getRecentChannelsV4(std::optional<QString> cursor,
                                                std::optional<DateTime> date,
                                                fac::Direction direction, qint64 limit)
{
    const std::optional<DateTime> utc = date ? std::optional(date->toUtc()) : std::nullopt;
    return channelsApi(m_api).getRecentChannelsV4(direction, utc, cursor, limit);
}

QCoro::Task<fac::ApiResult<wire::List<fac::PersonalizedChannel>>>
OndrelApiConversationCalls::getWorkspaceChannels(QString workspaceId)
{
    return channelsApi(m_api).channelControllerGetChannels(workspaceId);
}

QCoro::Task<fac::ApiResult<wire::List<fac::PersonalizedChannel>>>
OndrelApiConversationCalls::getAvailableConversations(QString workspaceId)
{
    return channelsApi(m_api).channelControllerGetAvailableChannels(workspaceId);
}

QCoro::Task<HttpResult> OndrelApiConversationCalls::getAllAvailableConversations()
{
    return m_api.dio().fetch(
        m_api.dio().newRequest(QStringLiteral("GET"), QStringLiteral("/channels/available")));
}

QCoro::Task<fac::ApiResult<fac::PublicChannelResponse>>
OndrelApiConversationCalls::getPublicConversationInfo(QString channelId)
{
    return fac::PublicApi(m_api.ondrelDioClient()).publicControllerGetChannel(channelId);
}

QCoro::Task<sac::SwaggerResult<sac::ChannelUsersNotAllowedReceiveNotifications>>
OndrelApiConversationCalls::getNotNotifiedUsersForConversation(QString channelId)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.publicChannelChannelIdUsersNotAllowedToReceiveNotificationsGet(channelId);
    });
}

QCoro::Task<sac::SwaggerResult<wire::List<sac::UserEngagementSummary>>>
OndrelApiConversationCalls::getUsersEngagementStatsByConversationId(QString channelId,
                                                                    DateTime start, DateTime end)
{
    return viaSecond<sac::MessageOperations>(m_api, [&](const sac::MessageOperations& ops) {
        return ops.messageMetadataEngagementSummaryChannelIdGet(
            channelId, engagementDateText(start), engagementDateText(end));
    });
}

QCoro::Task<sac::SwaggerResult<sac::ConversationSummary>>
OndrelApiConversationCalls::getMeetingSummary(QString channelId, QString spanId)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelsChannelIdSummaryGet(channelId, spanId);
    });
}

QCoro::Task<fac::ApiResult<wire::List<fac::PersonalizedChannel>>>
OndrelApiConversationCalls::getRecentAiChats(QString channelId, DateTime date,
                                             fac::Direction direction)
{
    return channelsApi(m_api).channelControllerGetRecentDerivedChannels(channelId, direction,
                                                                        date.toUtc());
}

// ---- joining, members and roles

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiConversationCalls::joinConversation(QString channelId)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelChannelGuidJoinPut(channelId);
    });
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiConversationCalls::accessAsyncConversation(QString channelId)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelChannelIdAccessPut(channelId);
    });
}

QCoro::Task<std::expected<bool, fac::RequestFailure>>
OndrelApiConversationCalls::requestJoinConversation(QString channelId)
{
    auto sending = viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelsJoinrequestIdPut(std::move(channelId));
    });
    sac::SwaggerResult<bool> answer = co_await std::move(sending);
    if (!answer) {
        co_return std::unexpected(std::move(answer.error()));
    }
    // A success status that says `false` is a refusal too, not a request taken.
    co_return answer->isSuccessful() && answer->body != std::optional<bool>(false);
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiConversationCalls::leaveConversation(QString channelId, QString workspaceId)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelLeaveWorkspaceGuidChannelGuidPost(workspaceId, channelId);
    });
}

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::addCollaborators(QString workspaceId, QString channelId,
                                             wire::List<fac::RoleAssignment> users)
{
    auto body = fac::AddCollaborators::make([&](fac::AddCollaboratorsBuilder& b) {
        b.workspaceGuid(workspaceId).channelGuid(channelId).users(users);
    });
    if (!body) {
        return firstRefused<fac::PersonalizedChannel>(body.error());
    }
    return channelsApi(m_api).channelControllerAddCollaborators(*body);
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiConversationCalls::deleteConversationUser(QString channelId, QString userId)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelChannelGuidUserUserGuidDelete(channelId, userId);
    });
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiConversationCalls::updateConversationCollaboratorRole(QString channelId, QString role,
                                                               QString userId)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelChannelIdUserUserIdRoleRolePut(channelId, userId, role);
    });
}

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::updateConversationDefaultRole(QString channelId, QString role)
{
    return channelsApi(m_api).channelControllerUpdateDefaultChannelRole(channelId, role);
}

// ---- creating and changing

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::createDirectMessage(wire::List<fac::RoleAssignment> users,
                                                QString workspaceId)
{
    auto body = fac::CreateDirectMessage::make([&](fac::CreateDirectMessageBuilder& b) {
        b.workspaceGuid(workspaceId).users(users).type(fac::ChannelType::directMessage);
    });
    if (!body) {
        return firstRefused<fac::PersonalizedChannel>(body.error());
    }
    return channelsApi(m_api).channelControllerCreateDirectMessage(*body);
}

QCoro::Task<sac::SwaggerResult<sac::PersonalizedChannel>>
OndrelApiConversationCalls::createNamedConversation(sac::CreateNamedConversation body)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelsNamedConversationPost(body);
    });
}

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>> OndrelApiConversationCalls::startAsyncMeeting(
    DateTime endDate, QString messageId, QString name, wire::List<fac::RoleAssignment> users,
    fac::CreateAsyncMeetingRequestVisibilityEnum visibility, QString workspaceId)
{
    auto body = fac::CreateAsyncMeetingRequest::make([&](fac::CreateAsyncMeetingRequestBuilder& b) {
        b.workspaceGuid(workspaceId)
            .users(users)
            .type(fac::ChannelType::asyncMeeting)
            .nameValue(name)
            .visibility(visibility)
            .end(endDate)
            .messageId(messageId);
    });
    if (!body) {
        return firstRefused<fac::PersonalizedChannel>(body.error());
    }
    return channelsApi(m_api).channelControllerCreateAsyncMeeting(*body);
}

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::updateAsyncMeeting(QString channelId,
                                               std::optional<DateTime> spanEndDate, QString spanId,
                                               std::optional<wire::List<fac::RoleAssignment>> users,
                                               fac::ChannelVisibility visibility)
{
    auto body = fac::UpdateAsyncMeetingRequest::make([&](fac::UpdateAsyncMeetingRequestBuilder& b) {
        b.channelGuid(channelId).spanId(spanId).visibility(visibility);
        if (spanEndDate) {
            b.spanEndDate(*spanEndDate);
        }
        if (users) {
            b.users(*users);
        }
    });
    if (!body) {
        return firstRefused<fac::PersonalizedChannel>(body.error());
    }
    return channelsApi(m_api).channelControllerUpdateAsyncMeeting(*body);
}

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::updateConversation(std::optional<QString> description,
                                               QString channelId, QString name,
                                               fac::ChannelVisibility visibility)
{
    // imageUrl, postRule, isFavorite and smsPhone stay unset: absent from the body, so this
    // call cannot change them.
    auto body = fac::UpdateChannelParameters::make([&](fac::UpdateChannelParametersBuilder& b) {
        b.channelGuid(channelId)
            .channelName(name)
            .channelDescription(description)
            .visibility(visibility);
    });
    if (!body) {
        return firstRefused<fac::PersonalizedChannel>(body.error());
    }
    return channelsApi(m_api).channelControllerUpdateChannel(*body);
}

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::updateDMToNamedConversation(QString channelId, QString name)
{
    auto body = fac::ConvertDmIntoNamedConversationDto::make(
        [&](fac::ConvertDmIntoNamedConversationDtoBuilder& b) { b.nameValue(name); });
    if (!body) {
        return firstRefused<fac::PersonalizedChannel>(body.error());
    }
    return channelsApi(m_api).convertDmIntoNamedConversation(channelId, *body);
}

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::setConversationFavorite(QString channelId, bool favorite)
{
    return channelsApi(m_api).channelControllerSetFavorite(channelId, favorite);
}

QCoro::Task<fac::ApiResult<QString>>
OndrelApiConversationCalls::setChannelImage(QString channelId, fac::FormPart image)
{
    return channelsApi(m_api).channelControllerUpdateChannelImage(channelId, std::move(image));
}

QCoro::Task<fac::RawResult> OndrelApiConversationCalls::moveConversation(QString channelId,
                                                                         QString workspaceId)
{
    auto body = fac::MoveConversationPayload::make(
        [&](fac::MoveConversationPayloadBuilder& b) { b.workspaceId(workspaceId); });
    if (!body) {
        return ready<fac::RawResult>(
            std::unexpected(api_client::RequestFailure::unknown(body.error())));
    }
    return fac::ConversationsV5Api(m_api.ondrelDioClient()).moveConversationV5(channelId, *body);
}

QCoro::Task<fac::ApiResult<wire::Map<wire::Number>>>
OndrelApiConversationCalls::updateChannelSeenSeq(QString channelId, qint64 seenSeq, bool force)
{
    return channelsApi(m_api).channelControllerUpdateChannelSeenSeqV4V4(channelId, seenSeq, force);
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiConversationCalls::deleteConversation(QString channelId, QString workspaceId)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelWorkspaceGuidChannelGuidDelete(workspaceId, channelId);
    });
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiConversationCalls::deleteConversationAttachments(QString channelId, QString attachmentId)
{
    return viaSecond<ConversationOperations>(m_api, [&](const ConversationOperations& ops) {
        return ops.channelsChannelguidAttachmentAttachmentguidDelete(channelId, attachmentId);
    });
}

// ---- web contacts, share-link replies, AI chats and typing

QCoro::Task<fac::ApiResult<fac::WebContactResponse>>
OndrelApiConversationCalls::getWebContactChannel(QString workspaceId, QString channelName,
                                                 std::optional<QString> postWorkspaceId)
{
    auto body = fac::GetWebContactParameters::make([&](fac::GetWebContactParametersBuilder& b) {
        b.workspaceGuid(workspaceId).channelName(channelName).postWorkspaceGuid(postWorkspaceId);
    });
    if (!body) {
        return firstRefused<fac::WebContactResponse>(body.error());
    }
    return channelsApi(m_api).channelControllerGetWebContact(*body);
}

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::getOrCreateShareLinkReplyConversation(QString shareLinkId)
{
    return fac::MessageShareLinksApi(m_api.ondrelDioClient())
        .sharelinkConversationControllerGetOrCreateReplyConversation(shareLinkId);
}

QCoro::Task<fac::ApiResult<fac::PersonalizedChannel>>
OndrelApiConversationCalls::createAiChat(QString language, std::optional<QString> promptId,
                                         wire::List<fac::DerviedConversationSource> sources,
                                         QString workspaceId)
{
    std::vector<QString> messageIds;
    for (const fac::DerviedConversationSource& source : sources) {
        if (source.type() == fac::DerviedConversationSourceType::messageId) {
            messageIds.push_back(source.value());
        }
    }
    std::optional<fac::CreateAIResponse> aiResponse;
    if (promptId && !messageIds.empty()) {
        auto response = fac::CreateAIResponse::make([&](fac::CreateAIResponseBuilder& b) {
            b.promptId(*promptId).messageIds(wire::List<QString>(messageIds)).language(language);
        });
        if (!response) {
            return firstRefused<fac::PersonalizedChannel>(response.error());
        }
        aiResponse = *response;
    }
    auto body =
        fac::CreateDerivedConversationV2::make([&](fac::CreateDerivedConversationV2Builder& b) {
            b.workspaceGuid(workspaceId)
                .description(QString::fromLatin1(kAiChatDescription))
                .sources(sources)
                .aiResponse(aiResponse);
        });
    if (!body) {
        return firstRefused<fac::PersonalizedChannel>(body.error());
    }
    return channelsApi(m_api).channelControllerCreateDerivedConversationV2V3(*body);
}

QCoro::Task<HttpResult>
OndrelApiConversationCalls::sendConversationSignal(QString channelId,
                                                   std::optional<QString> messageId)
{
    std::expected<HttpRequest, HttpFailure> made = newRequestOnSegments(
        m_api.dio(), QStringLiteral("POST"), QStringLiteral("/v5/conversations/{id}/signal"),
        {{QStringLiteral("id"), channelId}},
        {QStringLiteral("A conversation id that is empty, \".\" or \"..\" names no "
                        "conversation.")});
    if (!made) {
        return ready<HttpResult>(std::unexpected(std::move(made.error())));
    }
    HttpRequest request = std::move(*made);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["signal_type"] = kTypingSignal;
    body["ttl_ms"] = kTypingSignalTtlMs;
    if (messageId) {
        body["message_id"] = messageId->toStdString();
    }
    request->body = HttpBody::fromJson(std::move(body));
    return m_api.dio().fetch(std::move(request));
}

} // namespace ondrel
