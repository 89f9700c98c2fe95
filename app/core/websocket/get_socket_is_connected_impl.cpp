#include "app/core/websocket/get_socket_is_connected_impl.h"

#include "app/core/websocket/web_socket_provider_impl.h"

namespace ondrel {

GetSocketIsConnectedImpl::GetSocketIsConnectedImpl(std::shared_ptr<WebSocketProviderImpl> provider)
    : m_provider(std::move(provider))
{}

Stream<SocketStatus> GetSocketIsConnectedImpl::call()
{
    return m_provider->socketStatus();
}

bool GetSocketIsConnectedImpl::current() const
{
    return m_provider->isConnected();
}

} // namespace ondrel
