#pragma once

#include <QtGlobal>

namespace ondrel {

enum class NetworkTrafficChannel { api, socket, media };

// Counts requests and bytes per channel for the data-usage screen. Start-up registers it; the
// HTTP stack counts into it when it is there.
class NetworkTrafficCounter
{
public:
    virtual ~NetworkTrafficCounter() = default;
    virtual void recordRequest(NetworkTrafficChannel channel, qint64 bytesUploaded,
                               qint64 bytesDownloaded = 0) = 0;
};

} // namespace ondrel
