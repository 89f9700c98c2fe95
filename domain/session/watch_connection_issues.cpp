#include "domain/session/watch_connection_issues.h"

namespace ondrel {

WatchConnectionIssues::WatchConnectionIssues(std::shared_ptr<InternetConnectivityProvider> provider,
                                             Clock& clock)
    : m_provider(std::move(provider)), m_clock(clock)
{}

Stream<NetworkStatus> WatchConnectionIssues::call()
{
    if (!m_subscribed) {
        m_subscribed = true;
        m_input = m_provider->watchNetworkStatus().listen(
            [this](const NetworkStatus& status) { onInput(status); });
    }
    return m_output.stream();
}

void WatchConnectionIssues::onInput(NetworkStatus input)
{
    switch (input) {
    case NetworkStatus::socketDisconnected:
    case NetworkStatus::disconnectedOrFailing:
        m_latestRefreshing = false;
        endEpisode();
        publish(input);
        return;
    case NetworkStatus::refreshing:
        m_latestRefreshing = true;
        m_endTimer.cancel();
        if (!m_episode) {
            m_episode = true;
            m_showDelayElapsed = false;
            m_showTimer = m_clock.singleShot(kShowDelay, [this] { onShowDelayElapsed(); });
            publish(NetworkStatus::connected);
        } else if (m_showDelayElapsed) {
            publish(NetworkStatus::refreshing);
        }
        return;
    case NetworkStatus::connected:
        m_latestRefreshing = false;
        if (!m_episode) {
            publish(NetworkStatus::connected);
        } else if (!m_endTimer.isActive()) {
            m_endTimer = m_clock.singleShot(kEndDelay, [this] {
                endEpisode();
                publish(NetworkStatus::connected);
            });
        }
        return;
    }
}

void WatchConnectionIssues::onShowDelayElapsed()
{
    m_showDelayElapsed = true;
    if (m_latestRefreshing) {
        publish(NetworkStatus::refreshing);
    }
}

void WatchConnectionIssues::endEpisode()
{
    m_episode = false;
    m_showDelayElapsed = false;
    m_showTimer.cancel();
    m_endTimer.cancel();
}

void WatchConnectionIssues::publish(NetworkStatus status)
{
    if (status != m_lastPublished) {
        m_lastPublished = status;
        m_output.add(status);
    }
}

} // namespace ondrel
