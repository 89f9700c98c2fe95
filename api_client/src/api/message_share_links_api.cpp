#include "api_client/src/api/message_share_links_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<MessageShareLinkWithSharedMessage>>
MessageShareLinksApi::messageShareLinkControllerCreate(const CreateMessageShareLink& body) const
{
    return callJsonOperation<MessageShareLinkWithSharedMessage>(
        m_frame, operationShape("POST", "/message-sharelinks"), body);
}

QCoro::Task<ApiResult<GetMessageShareLinksBySharedMessageResponse>>
MessageShareLinksApi::messageShareLinkControllerGetShareLinksBySharedMessage(
    const QString& messageId) const
{
    // Direction is plain text here, not the encoded enumeration.
    QueryParameters query(m_frame.serializers());
    query.add(QStringLiteral("limit"), 50).add(QStringLiteral("direction"), "newer");
    return callOperation<GetMessageShareLinksBySharedMessageResponse>(
        m_frame,
        operationShape("GET", "/message-sharelinks/shared-links/{message_id}",
                       {pathParam("message_id", messageId)}),
        &query);
}

QCoro::Task<ApiResult<MessageShareLinkWithMessage>>
MessageShareLinksApi::messageShareLinkControllerGetMessageShareLinkV3V3(
    const QString& shareLinkId) const
{
    return callOperation<MessageShareLinkWithMessage>(
        m_frame, operationShape("GET", "/v3/message-sharelinks/{share_link_id}",
                                {pathParam("share_link_id", shareLinkId)}));
}

QCoro::Task<ApiResult<MessageShareLink>>
MessageShareLinksApi::messageShareLinkControllerUpdateAccess(const QString& shareLinkId,
                                                             const UpdateAccessPayload& body) const
{
    return callJsonOperation<MessageShareLink>(
        m_frame,
        operationShape("PUT", "/message-sharelinks/{share_link_id}/access",
                       {pathParam("share_link_id", shareLinkId)}),
        body);
}

QCoro::Task<ApiResult<PersonalizedChannel>>
MessageShareLinksApi::sharelinkConversationControllerGetOrCreateReplyConversation(
    const QString& shareLinkId) const
{
    return callOperation<PersonalizedChannel>(
        m_frame, operationShape("POST", "/channels/sharelink/{share_link_id}",
                                {pathParam("share_link_id", shareLinkId)}));
}

} // namespace ondrel::api_client
