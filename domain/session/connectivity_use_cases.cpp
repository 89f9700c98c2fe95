#include "domain/session/connectivity_use_cases.h"

#include "platform/async/just_stream.h"

namespace ondrel {

CheckInternetConnection::CheckInternetConnection(
    std::shared_ptr<InternetConnectivityProvider> provider)
    : m_provider(std::move(provider))
{}

bool CheckInternetConnection::call() const
{
    return !isDisconnected(m_provider->status());
}

bool CheckInternetConnection::isDefinitelyOffline() const
{
    return m_provider->status() == InternetStatus::notConnected;
}

GetConnectionTypeImpl::GetConnectionTypeImpl(std::shared_ptr<InternetConnectivityProvider> provider)
    : m_provider(std::move(provider))
{}

Stream<InternetStatus> GetConnectionTypeImpl::call()
{
    return m_provider->watch();
}

InternetStatus GetConnectionTypeImpl::current() const
{
    return m_provider->status();
}

Stream<InternetStatus> GetConnectionTypeBackground::call()
{
    return justStream(InternetStatus::unknown);
}

} // namespace ondrel
