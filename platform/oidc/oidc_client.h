#pragma once

#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/stream.h"
#include "platform/oidc/browser_launcher.h"
#include "platform/oidc/cancel_signal.h"
#include "platform/oidc/oidc_token_store.h"
#include "platform/oidc/oidc_types.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace ondrel::oidc {

// An OpenID Connect relying party for a desktop application: a public client that signs the user
// in with the authorization-code flow and PKCE (S256) in the system browser, receives the
// redirect on a loopback listener, keeps the tokens in the secure store, refreshes them ahead of
// expiry and ends the session at the provider.
//
// Safety: every login has its own verifier, `state` and `nonce`; a redirect whose `state` differs
// is refused, and the id token's issuer, audience, expiry and nonce are checked. The id token
// comes straight from the token endpoint, so its signature is not checked here. No token, code
// or verifier is ever part of an error.
class OidcClient
{
public:
    struct Deps
    {
        Clock& clock;
        QNetworkAccessManager& network;
        std::shared_ptr<OidcTokenStore> store;
        std::shared_ptr<BrowserLauncher> browser;
    };

    struct LoginOptions
    {
        // Added to the authorization request after the standard parameters, in this order.
        QList<QPair<QString, QString>> extraParameters = {};
        // The login ends with `timedOut` when no redirect came within this time.
        std::chrono::milliseconds timeLimit{std::chrono::minutes(10)};
        // Cancelling ends the login with no user.
        CancelSignal cancel = {};
    };

    OidcClient(OidcClientConfig config, Deps deps);
    ~OidcClient();
    OidcClient(const OidcClient&) = delete;
    OidcClient& operator=(const OidcClient&) = delete;

    // Reads the discovery document (the cached one when the provider cannot be reached), loads
    // the stored session and refreshes it when its access token has expired. A stored session
    // whose refresh cannot reach the provider stays the current user (offline use).
    QCoro::Task<OidcStatus> initialize();
    bool isInitialized() const { return m_initialized; }

    const std::optional<OidcUser>& currentUser() const { return m_user; }
    const std::optional<OidcDiscovery>& discovery() const { return m_discovery; }
    // Each change of the current user (a login, a refresh, a forgotten session).
    Stream<std::optional<OidcUser>> userChanges() { return m_userChanges.stream(); }

    // The browser login. No user when cancelled; `windowClosed` (reason "window_closed") when the
    // browser reported its window closed; `timedOut` after `timeLimit`.
    QCoro::Task<OidcResult<std::optional<OidcUser>>>
    loginAuthorizationCodeFlow(LoginOptions options);

    // Refreshes the tokens with the stored refresh token; no user when there is none to refresh.
    // Concurrent callers share one request.
    QCoro::Task<OidcResult<std::optional<OidcUser>>> refreshToken();

    // Removes the user and its tokens here; the provider is not told.
    QCoro::Task<OidcStatus> forgetUser();

    // POSTs the end-session form ("client_id", "refresh_token") to `endpoint`; answers the
    // HTTP status.
    QCoro::Task<OidcResult<int>> endSession(QUrl endpoint, QString refreshToken);

    // A GET of the configured redirect address itself, limited to `limit`, every failure
    // ignored: it wakes a listener still waiting for a redirect, so the port is free again.
    QCoro::Task<void> releaseLoopbackListener(std::chrono::milliseconds limit);

    const OidcClientConfig& config() const { return m_config; }

private:
    struct HttpAnswer
    {
        int status = 0;
        QByteArray body = {};
    };

    QCoro::Task<OidcResult<HttpAnswer>> send(QNetworkRequest request, QByteArray verb,
                                             QByteArray body);
    QCoro::Task<OidcResult<HttpAnswer>> postForm(QUrl endpoint,
                                                 QList<QPair<QString, QString>> fields);
    QCoro::Task<OidcResult<OidcDiscovery>> loadDiscovery();
    QCoro::Task<OidcResult<OidcUser>> exchangeCode(QString code, QUrl redirectUri, QString verifier,
                                                   QString nonce);
    QCoro::Task<OidcResult<std::optional<OidcUser>>> runRefresh();
    QCoro::Task<void> autoRefresh(std::shared_ptr<bool> alive);

    QUrl authorizationUrl(const QUrl& redirectUri, const QString& state, const QString& nonce,
                          const QString& challenge,
                          const QList<QPair<QString, QString>>& extra) const;
    OidcResult<OidcTokenSet> readTokenAnswer(const HttpAnswer& answer,
                                             const OidcTokenSet& previous) const;

    // Adopts `user` as the current one (or none), tells listeners and plans the next refresh.
    void setUser(std::optional<OidcUser> user);
    void planRefreshAhead();
    void planRetry();
    // The one planned automatic refresh, `wait` from now (replacing the one planned before).
    void planRefreshIn(std::chrono::milliseconds wait);
    void stopPlannedRefresh();

    OidcClientConfig m_config;
    Deps m_deps;
    bool m_initialized = false;
    std::optional<OidcDiscovery> m_discovery;
    std::optional<OidcUser> m_user;
    // Changes with each login and each forgotten session: a refresh that was running across such a
    // change must not bring the old session back.
    quint64 m_generation = 0;
    std::optional<Completer<OidcResult<std::optional<OidcUser>>>> m_refreshInFlight;
    Timer m_refreshTimer;
    std::optional<std::chrono::seconds> m_lastRetryDelay;
    Subject<std::optional<OidcUser>> m_userChanges;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ondrel::oidc
