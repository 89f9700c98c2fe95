#include "data/sync/offline/enqueue_request.h"

#include "data/sync/offline/api_request_queue.h"

namespace ondrel {

void EnqueueRequest::call(OndrelApiRequest request) const
{
    request.headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
    m_queue->enqueue(std::move(request));
}

} // namespace ondrel
