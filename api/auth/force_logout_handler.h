#pragma once

#include "api/auth/trace_error.h"
#include "api/http/http_body.h"
#include "domain/core/result.h"
#include "platform/async/completer.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class Clock;
class CredentialStore;
class OndrelLogger;
class SessionExpiryPort;

// Signs the user out when the service withdraws access: a 403 whose error body asks for
// `force_logout` removes the stored tokens and asks the user, through the session-expiry port, to
// sign in to the workspace that now requires single sign-on. One per process (the wiring makes it
// and hands it to the first client's 403 member); while one sign-out runs, further such 403s join
// it instead of starting another.
class ForceLogoutHandler
{
public:
    struct Deps
    {
        // Holds the tokens a forced logout removes.
        std::shared_ptr<CredentialStore> credentials;
        // The app's screens, asked when a 403 arrives: they may come after the HTTP stack, and a
        // process without them (a background task) answers null and never signs out.
        std::function<std::shared_ptr<SessionExpiryPort>()> sessionExpiry;
    };

    ForceLogoutHandler(Deps deps, Clock& clock, std::shared_ptr<OndrelLogger> logger = nullptr);

    // Sign-in calls and the debug-log upload never force a logout: their URL contains "login",
    // "user/verify" or "v2/log/debug" anywhere.
    static bool isExempt(const QString& url);
    // The body of a 403 as text or decoded JSON; an unreadable one costs a warning, never a
    // sign-out.
    std::optional<TraceError> parseTraceError(const HttpBody& body);

    // Finishes when the sign-out it started or joined is done; a failure of the sequence comes
    // back as a value.
    QCoro::Task<VoidResult> handleForbiddenResponse(HttpBody body, QString url);

    bool isInProgress() const { return m_running.has_value(); }

private:
    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_logger;
    std::optional<Completer<VoidResult>> m_running;
};

} // namespace ondrel
