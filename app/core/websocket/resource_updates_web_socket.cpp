#include "app/core/websocket/resource_updates_web_socket.h"

#include "app/core/websocket/web_socket_provider_impl.h"
#include "data/preferences/local_repository.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

QCoro::Task<void> refreshProfile(std::shared_ptr<UserProfileRefresher> users)
{
    co_await users->getWhoAmI();
}

QCoro::Task<void> storeNotification(std::shared_ptr<InboxNotificationSink> sink,
                                    std::shared_ptr<OndrelLogger> log, json::Json payload)
{
    VoidResult failed;
    try {
        failed = co_await sink->upsertSocketNotification(std::move(payload));
    } catch (...) {
        failed = OndrelError::fromCurrentException();
    }
    if (failed) {
        log->e(QStringLiteral("Inbox notification from the socket not stored"), {.ex = *failed});
    }
}

} // namespace

ResourceUpdatesWebSocket::ResourceUpdatesWebSocket(WebSocketProviderImpl& provider,
                                                   RequestTrigger trigger,
                                                   std::shared_ptr<OndrelLogger> logger)
    : m_provider(provider), m_trigger(std::move(trigger)),
      m_log(logger ? std::move(logger)
                   : LoggerFactory::getLogger(QStringLiteral("ResourceUpdatesWebSocket")))
{}

ResourceUpdatesWebSocket::~ResourceUpdatesWebSocket() = default;

void ResourceUpdatesWebSocket::init()
{
    m_subscription.cancel();
    m_subscription = m_provider.dataEvents().listen([this](const DataEvent& event) {
        m_log->d(QStringLiteral("data-event %1/%2 \u2014 scheduling updates sync")
                     .arg(event.type().value_or(QStringLiteral("null")),
                          event.objectType().value_or(QStringLiteral("null"))));
        if (m_trigger) {
            m_trigger(RequestType::processAppUpdates);
        }
    });
}

void ResourceUpdatesWebSocket::dispose()
{
    m_subscription.cancel();
}

UserLifecycleWebSocket::UserLifecycleWebSocket(WebSocketProviderImpl& provider,
                                               std::shared_ptr<UserProfileRefresher> users,
                                               std::shared_ptr<LocalRepository> localRepository,
                                               std::shared_ptr<OndrelLogger> logger)
    : m_provider(provider), m_users(std::move(users)),
      m_localRepository(std::move(localRepository)),
      m_log(logger ? std::move(logger)
                   : LoggerFactory::getLogger(QStringLiteral("UserLifecycleWebSocket")))
{}

UserLifecycleWebSocket::~UserLifecycleWebSocket() = default;

void UserLifecycleWebSocket::init()
{
    m_subscription.cancel();
    m_subscription = m_provider.userLifecycleEvents().listen(
        [this](const UserLifecycleEvent& event) { onEvent(event.event); });
}

void UserLifecycleWebSocket::dispose()
{
    m_subscription.cancel();
}

void UserLifecycleWebSocket::onEvent(const QString& event)
{
    try {
        const std::optional<MyProfile> profile =
            m_localRepository ? m_localRepository->getMyProfile() : std::nullopt;
        if (profile) {
            for (const LifecycleEvent& known : profile->lifecycleEvents) {
                if (enumToText(kLifecycleEventTypeNames, known.type)
                        .compare(event, Qt::CaseInsensitive) == 0) {
                    return;
                }
            }
        }
        m_log->d(QStringLiteral("User lifecycle event caused a refresh of the user profile: %1")
                     .arg(event));
        if (m_users) {
            runDetached(refreshProfile(m_users), QStringLiteral("profile refresh"));
        }
    } catch (...) {
        m_log->e(QStringLiteral("User lifecycle event not handled"),
                 {.ex = OndrelError::fromCurrentException()});
    }
}

InboxWebSocket::InboxWebSocket(WebSocketProviderImpl& provider,
                               std::shared_ptr<InboxNotificationSink> sink,
                               std::shared_ptr<OndrelLogger> logger)
    : m_provider(provider), m_sink(std::move(sink)),
      m_log(logger ? std::move(logger) : LoggerFactory::getLogger(QStringLiteral("InboxWebSocket")))
{}

InboxWebSocket::~InboxWebSocket() = default;

void InboxWebSocket::init()
{
    m_subscription.cancel();
    m_subscription =
        m_provider.inboxNotificationEvents().listen([this](const InboxNotificationEvent& event) {
            const json::Json& payload = event.data.value();
            if (!payload.is_object()) {
                m_log->w(QStringLiteral("Inbox notification dropped: its payload is no map"));
                return;
            }
            if (!m_sink) {
                m_log->d(QStringLiteral("Inbox notification received; no notification store"));
                return;
            }
            runDetached(storeNotification(m_sink, m_log, payload),
                        QStringLiteral("inbox notification"));
        });
}

void InboxWebSocket::dispose()
{
    m_subscription.cancel();
}

} // namespace ondrel
