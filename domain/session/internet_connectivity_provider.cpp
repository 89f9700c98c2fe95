#include "domain/session/internet_connectivity_provider.h"

#include "platform/async/detached.h"

#include <vector>

namespace ondrel {

struct InternetConnectivityProviderImpl::State
{
    std::shared_ptr<ConnectivitySource> platform;
    NetworkStatusInputs inputs;
    BehaviorSubject<InternetStatus> internet{InternetStatus::unknown};
    bool answered = false;
    std::optional<QList<ConnectivityKind>> lastChange;
    Subscription platformChanges;

    // The combined status, built on first use.
    std::optional<BehaviorSubject<NetworkStatus>> network;
    std::vector<Subscription> networkInputs;
    std::optional<InternetStatus> latestInternet;
    std::optional<bool> socketConnected;
    std::optional<bool> breakerOpen;
    std::optional<int> liveRequests;

    // The first answer is always published; later ones only when the status changes.
    void apply(const QList<ConnectivityKind>& kinds)
    {
        const InternetStatus status = internetStatusFromKinds(kinds);
        if (!answered || status != internet.value()) {
            answered = true;
            internet.add(status);
        }
    }

    void recompute()
    {
        if (!latestInternet || !socketConnected || !breakerOpen || !liveRequests) {
            return;
        }
        network->add(
            combineNetworkStatus(*latestInternet, *socketConnected, *breakerOpen, *liveRequests));
    }
};

InternetConnectivityProviderImpl::InternetConnectivityProviderImpl(
    std::shared_ptr<ConnectivitySource> platform, NetworkStatusInputs inputs)
    : m_state(std::make_shared<State>())
{
    m_state->platform = std::move(platform);
    m_state->inputs = std::move(inputs);
    std::weak_ptr<State> weak = m_state;
    m_state->platformChanges = m_state->platform->connectivityChanges().listen(
        [weak](const QList<ConnectivityKind>& kinds) {
            auto state = weak.lock();
            if (!state || state->lastChange == kinds) {
                return;
            }
            state->lastChange = kinds;
            state->apply(kinds);
        });
    runDetached(checkOnce(weak, m_state->platform),
                QStringLiteral("InternetConnectivityProviderImpl check"));
}

InternetConnectivityProviderImpl::~InternetConnectivityProviderImpl() = default;

QCoro::Task<void>
InternetConnectivityProviderImpl::checkOnce(std::weak_ptr<State> weak,
                                            std::shared_ptr<ConnectivitySource> platform)
{
    Result<QList<ConnectivityKind>> kinds = co_await platform->checkConnectivity();
    auto state = weak.lock();
    // A platform failure publishes nothing: the status stays as it was.
    if (state && kinds) {
        state->apply(*kinds);
    }
}

Stream<InternetStatus> InternetConnectivityProviderImpl::watch()
{
    return m_state->internet.stream();
}

InternetStatus InternetConnectivityProviderImpl::status() const
{
    return m_state->internet.value();
}

Stream<NetworkStatus> InternetConnectivityProviderImpl::watchNetworkStatus()
{
    State& state = *m_state;
    if (!state.network) {
        state.network.emplace();
        std::weak_ptr<State> weak = m_state;
        auto onInput = [weak](auto update) {
            return [weak, update](const auto& value) {
                if (auto locked = weak.lock()) {
                    update(*locked, value);
                    locked->recompute();
                }
            };
        };
        state.networkInputs.push_back(state.internet.stream().listen(
            onInput([](State& s, InternetStatus value) { s.latestInternet = value; })));
        state.networkInputs.push_back(state.inputs.socketConnected().listen(
            onInput([](State& s, bool value) { s.socketConnected = value; })));
        state.networkInputs.push_back(state.inputs.breakerOpen().listen(
            onInput([](State& s, bool value) { s.breakerOpen = value; })));
        state.networkInputs.push_back(state.inputs.liveManagedRequests().listen(
            onInput([](State& s, int value) { s.liveRequests = value; })));
    }
    return state.network->stream();
}

} // namespace ondrel
