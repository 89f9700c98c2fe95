#pragma once

#include "domain/session/internet_connectivity_provider.h"
#include "platform/async/clock.h"
#include "platform/async/stream.h"
#include "platform/async/subscription.h"

#include <chrono>
#include <memory>

namespace ondrel {

// The network status as the connection banner shows it: a refresh shorter than the show delay is
// never shown, a longer one from the show delay on, and a shown refresh stays until the end delay
// after the inputs return to `connected` (a refresh that resumes within it keeps the banner on).
// A socket or link failure is shown at once and ends any refresh episode.
class WatchConnectionIssues
{
public:
    static constexpr std::chrono::milliseconds kShowDelay{400};
    static constexpr std::chrono::milliseconds kEndDelay{500};

    WatchConnectionIssues(std::shared_ptr<InternetConnectivityProvider> provider, Clock& clock);

    // Starts with `connected`, then every change. The first call subscribes to the provider and
    // the subscription is kept.
    Stream<NetworkStatus> call();

private:
    void onInput(NetworkStatus input);
    void onShowDelayElapsed();
    void endEpisode();
    void publish(NetworkStatus status);

    std::shared_ptr<InternetConnectivityProvider> m_provider;
    Clock& m_clock;
    BehaviorSubject<NetworkStatus> m_output{NetworkStatus::connected};
    NetworkStatus m_lastPublished = NetworkStatus::connected;
    Subscription m_input;
    bool m_subscribed = false;
    bool m_episode = false;
    bool m_latestRefreshing = false;
    bool m_showDelayElapsed = false;
    Timer m_showTimer;
    Timer m_endTimer;
};

} // namespace ondrel
