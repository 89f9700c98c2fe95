#pragma once

#include "data/sync/offline/ondrel_api_request.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The one queue of service calls made while offline.
class ApiRequestQueue
{
public:
    virtual ~ApiRequestQueue() = default;

    // Keeps the request in memory and in the store; does not start a replay.
    virtual void enqueue(OndrelApiRequest request) = 0;
    // Replays the queue on each connected status (the current one first). Each call replaces the
    // previous subscription; the app calls it at start and at every resume.
    virtual void startProcessing() = 0;
    // Adds the stored requests to the ones in memory.
    virtual QCoro::Task<void> loadQueue() = 0;
};

} // namespace ondrel
