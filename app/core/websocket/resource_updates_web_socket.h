#pragma once

#include "app/core/websocket/socket_consumer_ports.h"
#include "platform/async/subscription.h"

#include <memory>

namespace ondrel {

class LocalRepository;
class OndrelLogger;
class WebSocketProviderImpl;

// Turns every generic data event of the socket into a run of the updates sync.
class ResourceUpdatesWebSocket
{
public:
    // The provider must outlive this consumer. Null logger: "ResourceUpdatesWebSocket".
    ResourceUpdatesWebSocket(WebSocketProviderImpl& provider, RequestTrigger trigger,
                             std::shared_ptr<OndrelLogger> logger = nullptr);
    ~ResourceUpdatesWebSocket();

    // A second call replaces the first subscription.
    void init();
    void dispose();

private:
    WebSocketProviderImpl& m_provider;
    RequestTrigger m_trigger;
    std::shared_ptr<OndrelLogger> m_log;
    Subscription m_subscription;
};

// Refreshes the user's profile when a lifecycle event is new to the stored profile.
class UserLifecycleWebSocket
{
public:
    // Null refresher: a new lifecycle event is only logged. Null logger: "UserLifecycleWebSocket".
    UserLifecycleWebSocket(WebSocketProviderImpl& provider,
                           std::shared_ptr<UserProfileRefresher> users,
                           std::shared_ptr<LocalRepository> localRepository,
                           std::shared_ptr<OndrelLogger> logger = nullptr);
    ~UserLifecycleWebSocket();

    // A second call replaces the first subscription, so the handling is never doubled.
    void init();
    void dispose();

private:
    void onEvent(const QString& event);

    WebSocketProviderImpl& m_provider;
    std::shared_ptr<UserProfileRefresher> m_users;
    std::shared_ptr<LocalRepository> m_localRepository;
    std::shared_ptr<OndrelLogger> m_log;
    Subscription m_subscription;
};

// Stores every new inbox notification the socket delivers. A payload that is no map, or one the
// notifications cannot read, is logged and dropped; the listener stays.
class InboxWebSocket
{
public:
    // Null sink: notifications are only logged. Null logger: "InboxWebSocket".
    InboxWebSocket(WebSocketProviderImpl& provider, std::shared_ptr<InboxNotificationSink> sink,
                   std::shared_ptr<OndrelLogger> logger = nullptr);
    ~InboxWebSocket();

    // A second call replaces the first subscription, so the handling is never doubled.
    void init();
    void dispose();

private:
    WebSocketProviderImpl& m_provider;
    std::shared_ptr<InboxNotificationSink> m_sink;
    std::shared_ptr<OndrelLogger> m_log;
    Subscription m_subscription;
};

} // namespace ondrel
