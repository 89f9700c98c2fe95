#pragma once

#include "domain/core/date_time.h"
#include "domain/core/result.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// When a user was last active on the service, and the user's time-zone offset.
struct LastSeen
{
    DateTime lastSeenAt = {};
    std::optional<qint64> timezoneOffsetMinutes = {};

    bool operator==(const LastSeen&) const = default;
};

// The service's side of other users' profiles, as far as the contacts need it.
class RemoteUserProfileDataSource
{
public:
    virtual ~RemoteUserProfileDataSource() = default;

    // The last-seen times of the users by id; users the service reports no time for are left
    // out.
    virtual QCoro::Task<Result<QHash<QString, LastSeen>>> getUsersLastSeen(QStringList userIds) = 0;
};

} // namespace ondrel
