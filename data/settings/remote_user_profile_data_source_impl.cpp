#include "data/settings/remote_user_profile_data_source_impl.h"

#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/src/model/user_last_seen.h"
#include "domain/core/logger_factory.h"

namespace ondrel {

RemoteUserProfileDataSourceImpl::RemoteUserProfileDataSourceImpl(
    OndrelApi& api, std::shared_ptr<OndrelLogger> logger)
    : m_api(api),
      m_log(logger ? std::move(logger)
                   : LoggerFactory::getLogger(QStringLiteral("RemoteUserProfileDataSource")))
{}

QCoro::Task<Result<QHash<QString, LastSeen>>>
RemoteUserProfileDataSourceImpl::getUsersLastSeen(QStringList userIds)
{
    auto answer = co_await m_api.getUsersLastSeen(std::move(userIds));
    if (!answer) {
        const CausePtr cause = causeOf(answer.error());
        m_log->e(QStringLiteral("Failed to get users last seen"),
                 {.ex = LoggedError(cause),
                  .stackTrace = answer.error().stackTrace.value_or(QString())});
        co_return failure(ondrelErrorFromException(cause));
    }
    if (!answer->data) {
        co_return failure(ondrelErrorFromStatusCode(answer->raw.statusCode));
    }
    QHash<QString, LastSeen> seen;
    for (const api_client::UserLastSeen& entry : *answer->data) {
        const std::optional<DateTime> at = entry.lastSeenAt();
        if (!at) {
            continue;
        }
        const std::optional<wire::Number> offset = entry.timezoneOffsetMinutes();
        seen.insert(entry.id(), LastSeen{.lastSeenAt = *at,
                                         .timezoneOffsetMinutes =
                                             offset ? std::optional<qint64>(offset->toInteger())
                                                    : std::nullopt});
    }
    co_return seen;
}

} // namespace ondrel
