#pragma once

#include "domain/session/internet_connectivity_provider.h"

#include <memory>

namespace ondrel {

// Whether the device has a link now.
class CheckInternetConnection
{
public:
    explicit CheckInternetConnection(std::shared_ptr<InternetConnectivityProvider> provider);

    // One of the four connected values.
    bool call() const;
    // Only `notConnected`: before the platform has answered nothing is certain.
    bool isDefinitelyOffline() const;

private:
    std::shared_ptr<InternetConnectivityProvider> m_provider;
};

// The device's link kind.
class GetConnectionType
{
public:
    virtual ~GetConnectionType() = default;

    virtual Stream<InternetStatus> call() = 0;
    virtual InternetStatus current() const = 0;
};

class GetConnectionTypeImpl final : public GetConnectionType
{
public:
    explicit GetConnectionTypeImpl(std::shared_ptr<InternetConnectivityProvider> provider);

    Stream<InternetStatus> call() override;
    InternetStatus current() const override;

private:
    std::shared_ptr<InternetConnectivityProvider> m_provider;
};

// For background work that has no connectivity service: the link is always `unknown`.
class GetConnectionTypeBackground final : public GetConnectionType
{
public:
    Stream<InternetStatus> call() override;
    InternetStatus current() const override { return InternetStatus::unknown; }
};

} // namespace ondrel
