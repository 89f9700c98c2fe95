#include "api/resilience/repository_error_handler_mixin.h"

#include "utils/analytics.h"

namespace ondrel {

namespace {

QCoro::Task<std::optional<OndrelError>>
deleteLocal(std::shared_ptr<const RepositoryErrorHandlerMixin::DeleteLocalObject> remove,
            QString id)
{
    if (!remove || !*remove) {
        co_return std::nullopt;
    }
    co_return co_await (*remove)(std::move(id));
}

} // namespace

RepositoryErrorHandlerMixin::RepositoryErrorHandlerMixin(Clock& clock,
                                                         std::shared_ptr<Analytics> analytics,
                                                         DeleteLocalObject deleteLocalObject)
    : m_clock(clock), m_analytics(std::move(analytics)),
      m_deleteLocalObject(std::make_shared<const DeleteLocalObject>(std::move(deleteLocalObject)))
{}

RepositoryErrorHandlerMixin::~RepositoryErrorHandlerMixin() = default;

QCoro::Task<std::optional<OndrelError>>
RepositoryErrorHandlerMixin::notFoundErrorHandler(QString id, OndrelError error)
{
    if (error.code != 404) {
        co_return std::nullopt;
    }
    m_blocked.insert(id, m_clock.epochMilliseconds());
    if (!m_sweep.isActive()) {
        m_sweep = m_clock.periodic(kSweepInterval, [this] { sweep(); });
    }
    if (m_analytics) {
        m_analytics->trackEvent(QStringLiteral("access_data_404"),
                                {{QStringLiteral("notification_id"), id}});
    }
    // The callable is shared with the call, so the handler may go while the deletion runs.
    co_return co_await deleteLocal(m_deleteLocalObject, std::move(id));
}

void RepositoryErrorHandlerMixin::sweep()
{
    const qint64 now = m_clock.epochMilliseconds();
    for (auto it = m_blocked.begin(); it != m_blocked.end();) {
        if (now - it.value() >= kSweepInterval.count()) {
            it = m_blocked.erase(it);
        } else {
            ++it;
        }
    }
    if (m_blocked.isEmpty()) {
        m_sweep.cancel();
    }
}

} // namespace ondrel
