#pragma once

#include "domain/messages/get_socket_is_connected.h"

#include <memory>

namespace ondrel {

class WebSocketProviderImpl;

// The socket's status as the provider publishes it.
class GetSocketIsConnectedImpl final : public GetSocketIsConnected
{
public:
    explicit GetSocketIsConnectedImpl(std::shared_ptr<WebSocketProviderImpl> provider);

    Stream<SocketStatus> call() override;
    // The current flag, as `WebSocketProviderImpl::isConnected` answers it.
    bool current() const;

private:
    std::shared_ptr<WebSocketProviderImpl> m_provider;
};

} // namespace ondrel
