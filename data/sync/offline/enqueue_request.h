#pragma once

#include "data/sync/offline/ondrel_api_request.h"

#include <memory>

namespace ondrel {

class ApiRequestQueue;

// Hands an offline call to the queue with the JSON content type as its only header: whatever the
// use case put there (a credential above all) is dropped before anything is stored.
class EnqueueRequest
{
public:
    explicit EnqueueRequest(std::shared_ptr<ApiRequestQueue> queue) : m_queue(std::move(queue)) {}

    // Returns at once; does not wait for the store.
    void call(OndrelApiRequest request) const;

private:
    std::shared_ptr<ApiRequestQueue> m_queue;
};

} // namespace ondrel
