#include "domain/contacts/pending_login_attempt.h"

#include <nlohmann/json.hpp>

namespace ondrel {

json::Json PendingLoginAttempt::toJson() const
{
    json::Json out = json::object();
    json::put(out, "method", method);
    if (idpAlias) {
        json::put(out, "idp_alias", *idpAlias);
    }
    // Rounded down, also before the epoch.
    const qint64 micros = startedAt.microsecondsSinceEpoch();
    const qint64 millis = micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
    json::put(out, "started_at_ms", millis);
    return out;
}

Result<PendingLoginAttempt> PendingLoginAttempt::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("PendingLoginAttempt"));
    PendingLoginAttempt attempt;
    attempt.method = r.optString("method").value_or(QString());
    attempt.idpAlias = r.optString("idp_alias");
    qint64 millis = 0;
    if (const json::Json* started = r.find("started_at_ms"); started && r.ok()) {
        if (!started->is_number_integer()) {
            r.fail(QStringLiteral("key \"started_at_ms\" is not a whole number"));
        } else {
            millis = started->get<qint64>();
        }
    }
    attempt.startedAt = DateTime::fromMillisecondsSinceEpoch(millis, /*isUtc=*/false);
    return r.finish(std::move(attempt));
}

} // namespace ondrel
