#pragma once

#include "domain/session/connectivity_source.h"
#include "domain/session/internet_status.h"
#include "platform/async/stream.h"
#include "platform/async/subscription.h"

#include <functional>
#include <memory>
#include <optional>

namespace ondrel {

// The one source of the device's link status and of the combined network health.
class InternetConnectivityProvider
{
public:
    virtual ~InternetConnectivityProvider() = default;

    // The current status first, then every change.
    virtual Stream<InternetStatus> watch() = 0;
    // `unknown` until the platform has answered.
    virtual InternetStatus status() const = 0;
    // The combined status (latest value replayed to each new listener), once every input has
    // delivered a value.
    virtual Stream<NetworkStatus> watchNetworkStatus() = 0;
};

// The inputs of the combined status besides the link. Each is asked for on the first
// `watchNetworkStatus`, not before: the circuit breaker must be initialised by then.
struct NetworkStatusInputs
{
    // The socket's connected flag.
    std::function<Stream<bool>()> socketConnected;
    // True while the circuit breaker blocks requests.
    std::function<Stream<bool>()> breakerOpen;
    // The number of live managed requests.
    std::function<Stream<int>()> liveManagedRequests;
};

class InternetConnectivityProviderImpl final : public InternetConnectivityProvider
{
public:
    // Seeds `unknown`, follows the platform's changes and asks it once for the current state.
    InternetConnectivityProviderImpl(std::shared_ptr<ConnectivitySource> platform,
                                     NetworkStatusInputs inputs);
    ~InternetConnectivityProviderImpl() override;

    Stream<InternetStatus> watch() override;
    InternetStatus status() const override;
    Stream<NetworkStatus> watchNetworkStatus() override;

private:
    struct State;
    static QCoro::Task<void> checkOnce(std::weak_ptr<State> weak,
                                       std::shared_ptr<ConnectivitySource> platform);

    std::shared_ptr<State> m_state;
};

} // namespace ondrel
