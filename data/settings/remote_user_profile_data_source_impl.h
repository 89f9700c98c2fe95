#pragma once

#include "domain/core/ondrel_logger.h"
#include "domain/users/remote_user_profile_data_source.h"

#include <memory>

namespace ondrel {

class OndrelApi;

// Other users' profiles on the service, through the `OndrelApi` facade. Every outcome is a
// value; a failed call is logged by the logger "RemoteUserProfileDataSource".
class RemoteUserProfileDataSourceImpl final : public RemoteUserProfileDataSource
{
public:
    // Null logger: the named one.
    explicit RemoteUserProfileDataSourceImpl(OndrelApi& api,
                                             std::shared_ptr<OndrelLogger> logger = nullptr);

    // GET "/v3/users/last-seen" with the ids as repeated "user_ids". An answer without a body
    // gives the error of its status; a failed call (the first client raises every status outside
    // 200-299) is logged as "Failed to get users last seen" and gives the error of the failure.
    QCoro::Task<Result<QHash<QString, LastSeen>>> getUsersLastSeen(QStringList userIds) override;

private:
    OndrelApi& m_api;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel
