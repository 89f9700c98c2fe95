#include "second_api_client/operations/conversation_operations.h"

#include "second_api_client/models/channel_users_not_allowed_receive_notifications.h"
#include "second_api_client/models/conversation_summary.h"
#include "second_api_client/models/create_named_conversation.h"
#include "second_api_client/models/personalized_channel.h"

namespace ondrel::second_api_client {

ConversationOperations::ConversationOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<bool>>
ConversationOperations::channelChannelGuidJoinPut(QString channelGuid) const
{
    return callOn<bool>(m_swagger, {"PUT",
                                    QStringLiteral("/channel/{channelGuid}/join"),
                                    {pathArgument("channelGuid", channelGuid)}});
}

QCoro::Task<SwaggerResult<bool>> ConversationOperations::channelsJoinrequestIdPut(QString id) const
{
    return callOn<bool>(
        m_swagger, {"PUT", QStringLiteral("/channels/joinrequest/{id}"), {pathArgument("id", id)}});
}

QCoro::Task<SwaggerResult<bool>>
ConversationOperations::channelChannelIdAccessPut(QString channelId) const
{
    return callOn<bool>(m_swagger, {"PUT",
                                    QStringLiteral("/channel/{channelId}/access"),
                                    {pathArgument("channelId", channelId)}});
}

QCoro::Task<SwaggerResult<bool>>
ConversationOperations::channelChannelIdUserUserIdRoleRolePut(QString channelId, QString userId,
                                                              QString role) const
{
    return callOn<bool>(m_swagger,
                        {"PUT",
                         QStringLiteral("/channel/{channelId}/user/{userId}/role/{role}"),
                         {pathArgument("channelId", channelId), pathArgument("userId", userId),
                          pathArgument("role", role)}});
}

QCoro::Task<SwaggerResult<bool>>
ConversationOperations::channelChannelGuidUserUserGuidDelete(QString channelGuid,
                                                             QString userGuid) const
{
    return callOn<bool>(m_swagger, {"DELETE",
                                    QStringLiteral("/channel/{channelGuid}/user/{userGuid}"),
                                    {pathArgument("channelGuid", channelGuid),
                                     pathArgument("userGuid", userGuid)}});
}

QCoro::Task<SwaggerResult<bool>>
ConversationOperations::channelLeaveWorkspaceGuidChannelGuidPost(QString workspaceGuid,
                                                                 QString channelGuid) const
{
    return callOn<bool>(m_swagger, {"POST",
                                    QStringLiteral("/channel/leave/{workspaceGuid}/{channelGuid}"),
                                    {pathArgument("workspaceGuid", workspaceGuid),
                                     pathArgument("channelGuid", channelGuid)}});
}

QCoro::Task<SwaggerResult<bool>>
ConversationOperations::channelWorkspaceGuidChannelGuidDelete(QString workspaceGuid,
                                                              QString channelGuid) const
{
    return callOn<bool>(m_swagger, {"DELETE",
                                    QStringLiteral("/channel/{workspaceGuid}/{channelGuid}"),
                                    {pathArgument("workspaceGuid", workspaceGuid),
                                     pathArgument("channelGuid", channelGuid)}});
}

QCoro::Task<SwaggerResult<bool>>
ConversationOperations::channelsChannelguidAttachmentAttachmentguidDelete(
    QString channelguid, QString attachmentguid) const
{
    return callOn<bool>(m_swagger,
                        {"DELETE",
                         QStringLiteral("/channels/{channelguid}/attachment/{attachmentguid}"),
                         {pathArgument("channelguid", channelguid),
                          pathArgument("attachmentguid", attachmentguid)}});
}

QCoro::Task<SwaggerResult<PersonalizedChannel>>
ConversationOperations::channelsNamedConversationPost(CreateNamedConversation body) const
{
    return callOn<PersonalizedChannel>(
        m_swagger,
        {"POST", QStringLiteral("/channels/namedConversation"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<ConversationSummary>>
ConversationOperations::channelsChannelIdSummaryGet(QString channelId, QString spanId) const
{
    SwaggerQuery query;
    query.addText(QStringLiteral("span_id"), spanId);
    return callOn<ConversationSummary>(m_swagger, {"GET",
                                                   QStringLiteral("/channels/{channelId}/summary"),
                                                   {pathArgument("channelId", channelId)},
                                                   std::move(query)});
}

QCoro::Task<SwaggerResult<ChannelUsersNotAllowedReceiveNotifications>>
ConversationOperations::publicChannelChannelIdUsersNotAllowedToReceiveNotificationsGet(
    QString channelId) const
{
    return callOn<ChannelUsersNotAllowedReceiveNotifications>(
        m_swagger,
        {"GET",
         QStringLiteral("/public/channel/{channelId}/users/not-allowed-to-receive-notifications"),
         {pathArgument("channelId", channelId)}});
}

} // namespace ondrel::second_api_client
