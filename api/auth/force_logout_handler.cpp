#include "api/auth/force_logout_handler.h"

#include "api/auth/credential_store.h"
#include "domain/core/json_utils.h"
#include "domain/core/logger_factory.h"
#include "domain/session/session_expiry_port.h"
#include "platform/async/clock.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace ondrel {

ForceLogoutHandler::ForceLogoutHandler(Deps deps, Clock& clock,
                                       std::shared_ptr<OndrelLogger> logger)
    : m_deps(std::move(deps)), m_clock(clock),
      m_logger(logger ? std::move(logger)
                      : LoggerFactory::getLogger(QStringLiteral("ForceLogoutHandler")))
{}

bool ForceLogoutHandler::isExempt(const QString& url)
{
    return url.contains(QLatin1String("v2/log/debug")) ||
           url.contains(QLatin1String("user/verify")) || url.contains(QLatin1String("login"));
}

std::optional<TraceError> ForceLogoutHandler::parseTraceError(const HttpBody& body)
{
    Result<TraceError> parsed = failure(OndrelError{});
    if (body.kind() == HttpBody::Kind::text) {
        if (body.text().isEmpty()) {
            return std::nullopt;
        }
        const auto json = json::parse(body.text().toUtf8());
        if (!json) {
            parsed = failure(json.error());
        } else if (!json->is_object()) {
            return std::nullopt;
        } else {
            parsed = TraceError::fromJson(*json);
        }
    } else if (body.kind() == HttpBody::Kind::json) {
        if (!body.json().is_object()) {
            return std::nullopt;
        }
        parsed = TraceError::fromJson(body.json());
    } else {
        return std::nullopt;
    }
    if (!parsed) {
        m_logger->w(QStringLiteral("Could not parse a 403 body as TraceError"),
                    {.ex = parsed.error(), .stackTrace = {}});
        return std::nullopt;
    }
    return std::move(*parsed);
}

QCoro::Task<VoidResult> ForceLogoutHandler::handleForbiddenResponse(HttpBody body, QString url)
{
    if (isExempt(url)) {
        co_return VoidResult{};
    }
    const std::optional<TraceError> error = parseTraceError(body);
    if (!error || !error->forceLogout) {
        co_return VoidResult{};
    }
    // Only a process with screens can sign the user out; a background task leaves it to the
    // next 403 the app itself meets.
    const std::shared_ptr<SessionExpiryPort> expiry =
        m_deps.sessionExpiry ? m_deps.sessionExpiry() : nullptr;
    if (!expiry) {
        m_logger->d(QStringLiteral("Skipping force logout: no UI in this isolate."));
        co_return VoidResult{};
    }
    if (m_running) {
        const Completer<VoidResult> running = *m_running;
        co_return co_await running.future();
    }
    Completer<VoidResult> done;
    m_running = done;

    VoidResult outcome;
    try {
        const auto& requirement = error->authRequirement;
        m_logger->d(
            QStringLiteral("Handling force logout error. Must use %1 for workspace %2")
                .arg(requirement ? requirement->authenticationProviderId : QStringLiteral("null"),
                     requirement ? requirement->workspaceId : QStringLiteral("null")));
        const std::shared_ptr<CredentialStore> store = m_deps.credentials;
        if (!store) {
            throw std::logic_error("ForceLogoutHandler was made without a credential store");
        }
        const std::optional<QString> token = store->getHvToken();
        co_await store->removeAllTokens();
        co_await m_clock.delay(std::chrono::seconds(1));

        expiry->dismissOverlays();
        m_logger->d(QStringLiteral("Panel: %1")
                        .arg(expiry->signInStepName().value_or(QStringLiteral("null"))));
        const bool alreadyAsking = expiry->isAskingForSingleSignOn();

        SingleSignOnRequest request;
        if (requirement) {
            request.workspaceId = requirement->workspaceId;
        }
        request.leaveWorkspaceToken = token;
        // Already asking: stay, so what the user has typed is kept. Anywhere else, sign-in on
        // another step included: ask, so the single-sign-on step shows.
        if (!alreadyAsking) {
            co_await expiry->askForSingleSignOn(std::move(request));
        }
    } catch (...) {
        outcome = OndrelError::fromCurrentException();
    }
    m_running.reset();
    done.complete(outcome);
    co_return outcome;
}

} // namespace ondrel
