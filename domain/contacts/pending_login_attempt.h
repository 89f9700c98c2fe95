#pragma once

#include "domain/core/date_time.h"
#include "domain/core/json_utils.h"
#include "domain/core/result.h"

#include <QString>
#include <optional>

namespace ondrel {

// An identity-provider sign-in that was started and has not finished, kept so that one lost to
// an app restart can be reported.
struct PendingLoginAttempt
{
    // The sign-in method: google, apple, sso, email, phone, ...
    QString method = {};
    // The identity provider's alias; absent for e-mail and phone.
    std::optional<QString> idpAlias = {};
    // Local time.
    DateTime startedAt = {};

    // "method", "idp_alias" (only when present), "started_at_ms" (milliseconds since the epoch,
    // rounded down).
    json::Json toJson() const;
    // A missing method reads as empty, a missing time as the epoch; a value of another JSON kind
    // fails the read.
    static Result<PendingLoginAttempt> fromJson(const json::Json& value);

    bool operator==(const PendingLoginAttempt&) const = default;
};

} // namespace ondrel
