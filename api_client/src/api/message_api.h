#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/set_tagged_users_dto.h"

namespace ondrel::api_client {

// The users tagged on a message. Secured; made for one call.
class MessageApi
{
public:
    explicit MessageApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit MessageApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // Replaces the tagged users; the answer lists the ids now tagged.
    QCoro::Task<ApiResult<wire::List<QString>>>
    messageControllerSetTaggedUsers(const QString& messageId, const SetTaggedUsersDto& body) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
