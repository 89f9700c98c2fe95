#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/create_message_share_link.h"
#include "api_client/src/model/get_message_share_links_by_shared_message_response.h"
#include "api_client/src/model/message_share_link.h"
#include "api_client/src/model/message_share_link_with_message.h"
#include "api_client/src/model/message_share_link_with_shared_message.h"
#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/update_access_payload.h"

namespace ondrel::api_client {

// Share links of messages: making one, listing those of a message, reading one, changing its
// access and opening its reply conversation. A share-link id may come from a link the user
// opened; like every path value it stays one encoded segment. Secured; made for one call.
class MessageShareLinksApi
{
public:
    explicit MessageShareLinksApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit MessageShareLinksApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    QCoro::Task<ApiResult<MessageShareLinkWithSharedMessage>>
    messageShareLinkControllerCreate(const CreateMessageShareLink& body) const;
    // The newest 50 links.
    QCoro::Task<ApiResult<GetMessageShareLinksBySharedMessageResponse>>
    messageShareLinkControllerGetShareLinksBySharedMessage(const QString& messageId) const;
    QCoro::Task<ApiResult<MessageShareLinkWithMessage>>
    messageShareLinkControllerGetMessageShareLinkV3V3(const QString& shareLinkId) const;
    QCoro::Task<ApiResult<MessageShareLink>>
    messageShareLinkControllerUpdateAccess(const QString& shareLinkId,
                                           const UpdateAccessPayload& body) const;
    // A POST without a body.
    QCoro::Task<ApiResult<PersonalizedChannel>>
    sharelinkConversationControllerGetOrCreateReplyConversation(const QString& shareLinkId) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
