#pragma once

#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class ChannelUsersNotAllowedReceiveNotifications;
class ConversationSummary;
class CreateNamedConversation;
class PersonalizedChannel;

// The second client's operations on one conversation: joining, asking to join, opening an async
// conversation, members and their roles, leaving, deleting the conversation or an attachment,
// creating a named conversation, a meeting span's AI summary and the members who may not be
// notified. Every path value fills exactly one segment; an empty one, "." or ".." is refused
// before anything is sent.
//
// The boolean answers are handed over as they came: a 2xx status whose body is `false` is the
// service saying no, and callers that judge success must look at the body as well as the status.
// A call keeps the service alive until it ends.
class ConversationOperations
{
public:
    explicit ConversationOperations(std::shared_ptr<const Swagger> swagger);

    // PUT /channel/{channelGuid}/join
    QCoro::Task<SwaggerResult<bool>> channelChannelGuidJoinPut(QString channelGuid) const;
    // PUT /channels/joinrequest/{id}: `id` names what the user asks to join, as the caller has it.
    QCoro::Task<SwaggerResult<bool>> channelsJoinrequestIdPut(QString id) const;
    // PUT /channel/{channelId}/access
    QCoro::Task<SwaggerResult<bool>> channelChannelIdAccessPut(QString channelId) const;
    // PUT /channel/{channelId}/user/{userId}/role/{role}; `role` is the role's text ("admin",
    // "owner", "creator", "member", "guest").
    QCoro::Task<SwaggerResult<bool>>
    channelChannelIdUserUserIdRoleRolePut(QString channelId, QString userId, QString role) const;
    // DELETE /channel/{channelGuid}/user/{userGuid}
    QCoro::Task<SwaggerResult<bool>> channelChannelGuidUserUserGuidDelete(QString channelGuid,
                                                                          QString userGuid) const;
    // POST /channel/leave/{workspaceGuid}/{channelGuid}: the workspace comes first.
    QCoro::Task<SwaggerResult<bool>>
    channelLeaveWorkspaceGuidChannelGuidPost(QString workspaceGuid, QString channelGuid) const;
    // DELETE /channel/{workspaceGuid}/{channelGuid}: the workspace comes first.
    QCoro::Task<SwaggerResult<bool>>
    channelWorkspaceGuidChannelGuidDelete(QString workspaceGuid, QString channelGuid) const;
    // DELETE /channels/{channelguid}/attachment/{attachmentguid}
    QCoro::Task<SwaggerResult<bool>>
    channelsChannelguidAttachmentAttachmentguidDelete(QString channelguid,
                                                      QString attachmentguid) const;
    // POST /channels/namedConversation with the body's JSON form.
    QCoro::Task<SwaggerResult<PersonalizedChannel>>
    channelsNamedConversationPost(CreateNamedConversation body) const;
    // GET /channels/{channelId}/summary?span_id=...
    QCoro::Task<SwaggerResult<ConversationSummary>>
    channelsChannelIdSummaryGet(QString channelId, QString spanId) const;
    // GET /public/channel/{channelId}/users/not-allowed-to-receive-notifications
    QCoro::Task<SwaggerResult<ChannelUsersNotAllowedReceiveNotifications>>
    publicChannelChannelIdUsersNotAllowedToReceiveNotificationsGet(QString channelId) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
