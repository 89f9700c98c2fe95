#pragma once

#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class MessageForward;

// Reading one message forward. (Forwarding a message is a message operation.) The forward id
// fills one path segment ("", "." and ".." are refused before sending). A call keeps the service
// alive until it ends.
class MessageForwardOperations
{
public:
    explicit MessageForwardOperations(std::shared_ptr<const Swagger> swagger);

    // GET /message-forwards/{forwardId}
    QCoro::Task<SwaggerResult<MessageForward>> messageForwardsForwardIdGet(QString forwardId) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
