#pragma once

#include "second_api_client/swagger.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class ClientLogDto;

// The second client's service operations: the health check and the upload of client log lines.
// Both answer untyped JSON and register no decoder. Log lines are sent as the caller gives them:
// mask secrets before they get here. A call keeps the service alive until it ends.
class ServiceOperations
{
public:
    explicit ServiceOperations(std::shared_ptr<const Swagger> swagger);

    // GET /health
    QCoro::Task<SwaggerResult<wire::JsonValue>> healthGet() const;
    // POST /log/debug with a JSON array of one object per line.
    QCoro::Task<SwaggerResult<wire::JsonValue>> logDebugPost(wire::List<ClientLogDto> body) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
