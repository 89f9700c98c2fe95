#pragma once

#include "domain/messages/socket_status.h"
#include "platform/async/just_stream.h"
#include "platform/async/stream.h"

namespace ondrel {

// How screens and services read the socket's status.
class GetSocketIsConnected
{
public:
    virtual ~GetSocketIsConnected() = default;
    // The current status first, then each change.
    virtual Stream<SocketStatus> call() = 0;
};

// Where no socket runs (the background push-message handler's analytics): one value, not
// connected, then the end.
class GetSocketIsConnectedBackground final : public GetSocketIsConnected
{
public:
    Stream<SocketStatus> call() override { return justStream(SocketStatus{}); }
};

} // namespace ondrel
