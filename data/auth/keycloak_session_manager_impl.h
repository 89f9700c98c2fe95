#pragma once

#include "api/auth/keycloak_session_manager.h"
#include "data/auth/keycloak_config.h"
#include "domain/core/result.h"
#include "domain/workspaces/workspace_enums.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "platform/oidc/browser_launcher.h"
#include "platform/oidc/cancel_signal.h"
#include "platform/oidc/oidc_types.h"

#include <QList>
#include <QPair>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace ondrel {

class OndrelLogger;
class TranslationProvider;

namespace oidc {
class OidcClient;
class OidcTokenStore;
} // namespace oidc
namespace secure {
class SecureStore;
}

// The identity-provider hint parameters of a login by `method` ("kc_idp_hint", "ond_method").
QList<QPair<QString, QString>> keycloakAuthorizationExtraParameters(
    LoginMethod method, const std::optional<QString>& enterpriseIdpAlias = std::nullopt);

// The user's OpenID Connect session with the service's identity realm: the browser login with a
// loopback redirect, the restore at start, one refresh at a time, the end of the session at
// logout, and the current user. Everything runs on the event loop; initialisation and refresh are
// single-flight (concurrent callers share the running one, and its failure).
class KeycloakSessionManagerImpl final : public KeycloakSessionManager
{
public:
    static constexpr std::chrono::seconds kExpiringWithin{120};

    struct Deps
    {
        KeycloakConfig config;
        std::shared_ptr<QNetworkAccessManager> network;
        // Called once, at the first initialisation; the store is kept even when that fails.
        std::function<std::shared_ptr<secure::SecureStore>()> makeStore;
        std::shared_ptr<oidc::BrowserLauncher> browser;
        // Null: the installed one.
        std::shared_ptr<TranslationProvider> translations = nullptr;
        // Null: the "KeycloakSessionManager" logger of the factory.
        std::shared_ptr<OndrelLogger> logger = nullptr;
        std::chrono::milliseconds loginTimeLimit{std::chrono::seconds(600)};
        std::chrono::milliseconds listenerReleaseLimit{std::chrono::seconds(2)};
    };

    KeycloakSessionManagerImpl(Deps deps, Clock& clock);
    ~KeycloakSessionManagerImpl() override;

    // The browser login; none when it was cancelled (from the app, or by closing the window).
    // `theme` is "light" or "dark".
    QCoro::Task<Result<std::optional<oidc::OidcUser>>>
    login(LoginMethod method, QString theme,
          std::optional<QString> enterpriseIdpAlias = std::nullopt);
    // Ends a running login with none; nothing without one.
    void cancelPendingLogin();

    QCoro::Task<std::optional<QString>> ensureSessionRestored() override;
    std::optional<oidc::OidcUser> currentUser() const;
    std::optional<QString> accessToken() const override;
    std::optional<QString> refreshToken() const;
    bool isAuthenticated() const { return currentUser().has_value(); }
    bool hasNoSessionAfterInit() const override;
    // The current user (or none) once initialised, then each change.
    Stream<std::optional<oidc::OidcUser>> userChanges() { return m_users.stream(); }

    // The refreshed user (or none); fails when the refresh fails. One at a time.
    QCoro::Task<Result<std::optional<oidc::OidcUser>>> refreshSessionUser();
    QCoro::Task<KeycloakRefreshOutcome> refreshSession() override;
    bool isAccessTokenExpiring() const override;
    // Refreshes when the access token is about to expire (app resume); never fails.
    QCoro::Task<void> refreshIfExpiring();

    // Forgets the session here; the provider is not told.
    QCoro::Task<void> forgetSession();
    // Ends the session at the provider and forgets it; never fails on the server step.
    // `clearBrowserRealmSessionOnWeb` has no effect on the desktop.
    QCoro::Task<void> logout(bool clearBrowserRealmSessionOnWeb = false);

#ifndef NDEBUG
    // Developer builds only, for the developer menu: marks the session so that its next use
    // stands for a rejected token; a successful refresh clears it.
    void armRejectedToken()
    {
        m_rejectedTokenArmed = true;
    }
    bool isRejectedTokenArmed() const
    {
        return m_rejectedTokenArmed;
    }
#endif

private:
    QCoro::Task<oidc::OidcStatus> ensureInitialized();
    QCoro::Task<oidc::OidcStatus> initializeOnce();
    QCoro::Task<Result<std::optional<oidc::OidcUser>>> runRefresh();
    QCoro::Task<void> endLogin(oidc::CancelSignal cancel);
    QCoro::Task<void> endSessionOnServer(QString refreshToken);
    QCoro::Task<void> clearStoreDirectly();
    QByteArray successPage() const;

    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    std::shared_ptr<secure::SecureStore> m_store;
    std::shared_ptr<oidc::OidcTokenStore> m_tokenStore;
    std::unique_ptr<oidc::OidcClient> m_client;
    // The client once its initialisation succeeded.
    bool m_initialized = false;
    std::optional<Completer<oidc::OidcStatus>> m_initialization;
    quint64 m_initializationAttempt = 0;
    std::optional<Completer<Result<std::optional<oidc::OidcUser>>>> m_refreshInFlight;
    std::optional<oidc::CancelSignal> m_pendingLoginCancel;
    bool m_rejectedTokenArmed = false;
    BehaviorSubject<std::optional<oidc::OidcUser>> m_users;
    Subscription m_clientUsers;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ondrel
