#include "domain/session/connectivity_use_cases.h"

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
    // A closed replaying source still hands its one value to each listener, then completes.
    BehaviorSubject<InternetStatus> once(InternetStatus::unknown);
    once.close();
    return once.stream();
}

} // namespace ondrel
