#include "platform/oidc/oidc_client.h"

#include "platform/async/detached.h"
#include "platform/oidc/loopback_listener.h"
#include "platform/oidc/oidc_crypto.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <qcoro/qcoronetworkreply.h>

namespace ondrel::oidc {

namespace {

const QString kFormType = QStringLiteral("application/x-www-form-urlencoded");

// What ended the wait for the browser's redirect.
struct LoginWake
{
    enum class Kind { redirect, cancelled, windowClosed, timedOut, noBrowser };
    Kind kind = Kind::cancelled;
    QUrlQuery query = {};
};

OidcError transportError(const QString& what)
{
    return {.kind = OidcErrorKind::transport, .message = what};
}

OidcError invalidAnswer(const QString& what)
{
    return {.kind = OidcErrorKind::invalidResponse, .message = what};
}

std::optional<QJsonObject> jsonObject(const QByteArray& body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

// The provider's OAuth error ("invalid_grant") of a refused token request, else a refusal by
// status. The description is the provider's own text, never a token.
OidcError refusalOf(int status, const QByteArray& body, const QString& what)
{
    if (const auto object = jsonObject(body);
        object && object->value(QLatin1String("error")).isString()) {
        return {.kind = OidcErrorKind::provider,
                .code = object->value(QLatin1String("error")).toString(),
                .message = what + QStringLiteral(" was refused")};
    }
    return invalidAnswer(what + QStringLiteral(" answered status %1").arg(status));
}

QString withoutTrailingSlash(QString text)
{
    while (text.endsWith(QLatin1Char('/'))) {
        text.chop(1);
    }
    return text;
}

std::optional<QUrl> endpointOf(const QJsonObject& document, const char* key)
{
    const QJsonValue value = document.value(QLatin1String(key));
    if (!value.isString()) {
        return std::nullopt;
    }
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!isSafeProviderUrl(url)) {
        return std::nullopt;
    }
    return url;
}

OidcResult<OidcDiscovery> readDiscovery(const QByteArray& body, const QUrl& issuer)
{
    const auto document = jsonObject(body);
    if (!document) {
        return std::unexpected(
            invalidAnswer(QStringLiteral("The discovery document is unreadable")));
    }
    OidcDiscovery discovery{.issuer = document->value(QLatin1String("issuer")).toString()};
    // The document must speak for the issuer this client was set up with: another issuer's
    // endpoints would receive our codes and tokens.
    if (withoutTrailingSlash(discovery.issuer) !=
        withoutTrailingSlash(issuer.toString(QUrl::FullyEncoded))) {
        return std::unexpected(
            invalidAnswer(QStringLiteral("The discovery document names another issuer")));
    }
    const auto authorization = endpointOf(*document, "authorization_endpoint");
    const auto token = endpointOf(*document, "token_endpoint");
    if (!authorization || !token) {
        return std::unexpected(
            invalidAnswer(QStringLiteral("The discovery document lacks its endpoints")));
    }
    discovery.authorizationEndpoint = *authorization;
    discovery.tokenEndpoint = *token;
    discovery.userInfoEndpoint = endpointOf(*document, "userinfo_endpoint").value_or(QUrl());
    discovery.endSessionEndpoint = endpointOf(*document, "end_session_endpoint");
    return discovery;
}

// "name=value" pairs joined by "&", names and values fully percent-encoded.
QByteArray formBody(const QList<QPair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) {
            body += '&';
        }
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

} // namespace

OidcClient::OidcClient(OidcClientConfig config, Deps deps)
    : m_config(std::move(config)), m_deps(std::move(deps))
{}

OidcClient::~OidcClient()
{
    *m_alive = false;
}

QCoro::Task<OidcResult<OidcClient::HttpAnswer>> OidcClient::send(QNetworkRequest request,
                                                                 QByteArray verb, QByteArray body)
{
    request.setTransferTimeout(static_cast<int>(m_config.requestTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = m_deps.network.sendCustomRequest(request, verb, body);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    co_await reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        co_return std::unexpected(
            transportError(QStringLiteral("The identity provider could not be reached")));
    }
    co_return HttpAnswer{.status = status.toInt(), .body = reply->readAll()};
}

QCoro::Task<OidcResult<OidcClient::HttpAnswer>>
OidcClient::postForm(QUrl endpoint, QList<QPair<QString, QString>> fields)
{
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, kFormType);
    request.setRawHeader("Accept", "application/json");
    co_return co_await send(std::move(request), "POST", formBody(fields));
}

QCoro::Task<OidcResult<OidcDiscovery>> OidcClient::loadDiscovery()
{
    if (!isSafeProviderUrl(m_config.issuer)) {
        co_return std::unexpected(invalidAnswer(QStringLiteral(
            "The identity provider must be reached over https (or on this machine)")));
    }
    QUrl url = m_config.issuer;
    url.setPath(withoutTrailingSlash(url.path()) +
                QStringLiteral("/.well-known/openid-configuration"));
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    auto answer = co_await send(std::move(request), "GET", {});
    if (answer && answer->status / 100 == 2) {
        auto discovery = readDiscovery(answer->body, m_config.issuer);
        if (discovery) {
            // Kept for a start without the provider; a failure to keep it costs only that.
            co_await m_deps.store->saveDiscovery(answer->body);
        }
        co_return discovery;
    }
    if (answer) {
        co_return std::unexpected(invalidAnswer(
            QStringLiteral("The discovery document answered status %1").arg(answer->status)));
    }
    // Offline: the document of the last start, when there was one.
    auto cached = co_await m_deps.store->loadDiscovery();
    if (cached && !cached->isEmpty()) {
        if (auto discovery = readDiscovery(cached->toUtf8(), m_config.issuer)) {
            co_return discovery;
        }
    }
    co_return std::unexpected(answer.error());
}

QCoro::Task<OidcStatus> OidcClient::initialize()
{
    auto alive = m_alive;
    auto discovery = co_await loadDiscovery();
    if (!*alive) {
        co_return std::nullopt;
    }
    if (!discovery) {
        co_return discovery.error();
    }
    m_discovery = *discovery;
    auto stored = co_await m_deps.store->load();
    if (!*alive) {
        co_return std::nullopt;
    }
    if (!stored) {
        co_return stored.error();
    }
    if (*stored) {
        m_user = **stored;
        if ((*stored)->tokens.expiresAt <= m_deps.clock.now()) {
            // A refused or unreachable refresh leaves the stored session as it is: the caller's
            // next request meets the refusal, or the provider comes back.
            co_await refreshToken();
            if (!*alive) {
                co_return std::nullopt;
            }
        } else {
            planRefreshAhead();
        }
    }
    m_initialized = true;
    co_return std::nullopt;
}

QUrl OidcClient::authorizationUrl(const QUrl& redirectUri, const QString& state,
                                  const QString& nonce, const QString& challenge,
                                  const QList<QPair<QString, QString>>& extra) const
{
    QUrl url = m_discovery->authorizationEndpoint;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), m_config.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri.toString(QUrl::FullyEncoded));
    query.addQueryItem(QStringLiteral("scope"), m_config.scopes.join(QLatin1Char(' ')));
    query.addQueryItem(QStringLiteral("state"), state);
    query.addQueryItem(QStringLiteral("nonce"), nonce);
    query.addQueryItem(QStringLiteral("code_challenge"), challenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    if (!m_config.prompt.isEmpty()) {
        query.addQueryItem(QStringLiteral("prompt"), m_config.prompt);
    }
    for (const auto& [name, value] : extra) {
        query.addQueryItem(name, value);
    }
    // Every value fully encoded, so a "+" or "&" in a value cannot change the request.
    url.setQuery(QString::fromLatin1(formBody(query.queryItems(QUrl::FullyDecoded))),
                 QUrl::StrictMode);
    return url;
}

QCoro::Task<OidcResult<std::optional<OidcUser>>>
OidcClient::loginAuthorizationCodeFlow(LoginOptions options)
{
    auto alive = m_alive;
    if (!m_discovery) {
        co_return std::unexpected(invalidAnswer(QStringLiteral("The client is not initialised")));
    }
    if (options.cancel.isCancelled()) {
        co_return std::optional<OidcUser>{};
    }
    const QString verifier = randomUrlSafe(48);
    const QString state = randomUrlSafe(24);
    const QString nonce = randomUrlSafe(24);

    Completer<LoginWake> wake;
    auto listened = LoopbackListener::listen(
        m_config.redirectUri, m_config.successPage, [wake](const QUrlQuery& query) mutable {
            wake.complete(LoginWake{.kind = LoginWake::Kind::redirect, .query = query});
        });
    if (!listened) {
        co_return std::unexpected(listened.error());
    }
    std::unique_ptr<LoopbackListener> listener = std::move(*listened);
    const QUrl redirectUri = listener->redirectUri();

    const int cancelId = options.cancel.onCancel(
        [wake]() mutable { wake.complete(LoginWake{.kind = LoginWake::Kind::cancelled}); });
    Timer limit = m_deps.clock.singleShot(options.timeLimit, [wake]() mutable {
        wake.complete(LoginWake{.kind = LoginWake::Kind::timedOut});
    });
    const QUrl url = authorizationUrl(redirectUri, state, nonce, s256Challenge(verifier),
                                      options.extraParameters);
    const bool opened = m_deps.browser->open(
        url, [wake]() mutable { wake.complete(LoginWake{.kind = LoginWake::Kind::windowClosed}); });
    if (!opened) {
        wake.complete(LoginWake{.kind = LoginWake::Kind::noBrowser});
    }
    const LoginWake woke = co_await wake.future();
    if (!*alive) {
        co_return std::optional<OidcUser>{};
    }
    options.cancel.removeCallback(cancelId);
    limit.cancel();
    listener->close();

    switch (woke.kind) {
    case LoginWake::Kind::cancelled:
        co_return std::optional<OidcUser>{};
    case LoginWake::Kind::timedOut:
        co_return std::unexpected(OidcError{.kind = OidcErrorKind::timedOut,
                                            .message = QStringLiteral("The sign-in timed out")});
    case LoginWake::Kind::noBrowser:
        co_return std::unexpected(
            OidcError{.kind = OidcErrorKind::browserUnavailable,
                      .message = QStringLiteral("No browser could be opened for the sign-in")});
    case LoginWake::Kind::windowClosed:
        co_return std::unexpected(
            OidcError{.kind = OidcErrorKind::windowClosed,
                      .message = QStringLiteral("The sign-in window was closed"),
                      .reason = QStringLiteral("window_closed")});
    case LoginWake::Kind::redirect:
        break;
    }
    // A redirect for another login (or forged by a page in the browser) is refused.
    if (woke.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != state) {
        co_return std::unexpected(
            invalidAnswer(QStringLiteral("The sign-in redirect did not belong to this login")));
    }
    if (woke.query.hasQueryItem(QStringLiteral("error"))) {
        co_return std::unexpected(OidcError{
            .kind = OidcErrorKind::provider,
            .code = woke.query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded),
            .message = QStringLiteral("The identity provider refused the sign-in")});
    }
    const QString code = woke.query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    auto user = co_await exchangeCode(code, redirectUri, verifier, nonce);
    if (!*alive || options.cancel.isCancelled()) {
        co_return std::optional<OidcUser>{};
    }
    if (!user) {
        co_return std::unexpected(user.error());
    }
    ++m_generation;
    if (auto failed = co_await m_deps.store->save(*user)) {
        co_return std::unexpected(*failed);
    }
    if (!*alive) {
        co_return std::optional<OidcUser>{};
    }
    setUser(*user);
    co_return std::optional<OidcUser>(*user);
}

OidcResult<OidcTokenSet> OidcClient::readTokenAnswer(const HttpAnswer& answer,
                                                     const OidcTokenSet& previous) const
{
    if (answer.status / 100 != 2) {
        return std::unexpected(
            refusalOf(answer.status, answer.body, QStringLiteral("The token request")));
    }
    const auto object = jsonObject(answer.body);
    if (!object || !object->value(QLatin1String("access_token")).isString()) {
        return std::unexpected(invalidAnswer(QStringLiteral("The token answer is unreadable")));
    }
    OidcTokenSet tokens{
        .accessToken = object->value(QLatin1String("access_token")).toString(),
        .refreshToken =
            object->value(QLatin1String("refresh_token")).toString(previous.refreshToken),
        .idToken = object->value(QLatin1String("id_token")).toString(previous.idToken),
    };
    const qint64 expiresIn = object->value(QLatin1String("expires_in")).toInteger(0);
    tokens.expiresAt = m_deps.clock.now() + std::chrono::seconds(std::max<qint64>(0, expiresIn));
    return tokens;
}

QCoro::Task<OidcResult<OidcUser>> OidcClient::exchangeCode(QString code, QUrl redirectUri,
                                                           QString verifier, QString nonce)
{
    auto alive = m_alive;
    QList<QPair<QString, QString>> form{
        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
        {QStringLiteral("code"), code},
        {QStringLiteral("redirect_uri"), redirectUri.toString(QUrl::FullyEncoded)},
        {QStringLiteral("client_id"), m_config.clientId},
        {QStringLiteral("code_verifier"), verifier}};
    auto answer = co_await postForm(m_discovery->tokenEndpoint, std::move(form));
    if (!answer) {
        co_return std::unexpected(answer.error());
    }
    if (!*alive) {
        co_return std::unexpected(transportError(QStringLiteral("The client was closed")));
    }
    auto tokens = readTokenAnswer(*answer, {});
    if (!tokens) {
        co_return std::unexpected(tokens.error());
    }
    auto claims = checkIdToken(tokens->idToken, {.issuer = m_discovery->issuer,
                                                 .clientId = m_config.clientId,
                                                 .nonce = nonce,
                                                 .now = m_deps.clock.now()});
    if (!claims) {
        co_return std::unexpected(claims.error());
    }
    OidcUser user{.tokens = *tokens, .claims = *claims};
    if (m_discovery->userInfoEndpoint.isValid()) {
        QNetworkRequest request(m_discovery->userInfoEndpoint);
        request.setRawHeader("Authorization", "Bearer " + tokens->accessToken.toLatin1());
        request.setRawHeader("Accept", "application/json");
        auto info = co_await send(std::move(request), "GET", {});
        if (!*alive) {
            co_return std::unexpected(transportError(QStringLiteral("The client was closed")));
        }
        // User info only adds to the id token's claims, and only when it speaks of the same
        // subject; without it the id token's claims suffice.
        if (info && info->status / 100 == 2) {
            if (const auto extra = jsonObject(info->body);
                extra &&
                extra->value(QLatin1String("sub")) == claims->value(QLatin1String("sub"))) {
                for (auto it = extra->begin(); it != extra->end(); ++it) {
                    user.claims.insert(it.key(), it.value());
                }
            }
        }
    }
    co_return user;
}

QCoro::Task<OidcResult<std::optional<OidcUser>>> OidcClient::refreshToken()
{
    if (m_refreshInFlight) {
        auto shared = *m_refreshInFlight;
        co_return co_await shared.future();
    }
    auto alive = m_alive;
    Completer<OidcResult<std::optional<OidcUser>>> flight;
    m_refreshInFlight = flight;
    auto result = co_await runRefresh();
    if (*alive) {
        m_refreshInFlight.reset();
    }
    flight.complete(result);
    co_return result;
}

QCoro::Task<OidcResult<std::optional<OidcUser>>> OidcClient::runRefresh()
{
    auto alive = m_alive;
    if (!m_discovery || !m_user || m_user->tokens.refreshToken.isEmpty()) {
        co_return std::optional<OidcUser>{};
    }
    const quint64 generation = m_generation;
    const OidcUser before = *m_user;
    QList<QPair<QString, QString>> form{
        {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
        {QStringLiteral("refresh_token"), before.tokens.refreshToken},
        {QStringLiteral("client_id"), m_config.clientId}};
    auto answer = co_await postForm(m_discovery->tokenEndpoint, std::move(form));
    if (!*alive) {
        co_return std::optional<OidcUser>{};
    }
    if (generation != m_generation || !m_user) {
        // Signed out or in again meanwhile: this answer belongs to a session that is gone.
        co_return std::optional<OidcUser>{};
    }
    if (!answer) {
        planRetry();
        co_return std::unexpected(answer.error());
    }
    auto tokens = readTokenAnswer(*answer, before.tokens);
    if (!tokens) {
        // A grant the provider refused stays refused; anything else (a provider that is down
        // or answers nonsense for a while) is worth another try later.
        if (tokens.error().kind == OidcErrorKind::provider) {
            stopPlannedRefresh();
        } else {
            planRetry();
        }
        co_return std::unexpected(tokens.error());
    }
    OidcUser user{.tokens = *tokens, .claims = before.claims};
    if (tokens->idToken != before.tokens.idToken) {
        auto claims = checkIdToken(tokens->idToken, {.issuer = m_discovery->issuer,
                                                     .clientId = m_config.clientId,
                                                     .nonce = std::nullopt,
                                                     .now = m_deps.clock.now()});
        if (!claims) {
            stopPlannedRefresh();
            co_return std::unexpected(claims.error());
        }
        for (auto it = claims->begin(); it != claims->end(); ++it) {
            user.claims.insert(it.key(), it.value());
        }
    }
    if (auto failed = co_await m_deps.store->save(user)) {
        co_return std::unexpected(*failed);
    }
    if (!*alive || generation != m_generation) {
        co_return std::optional<OidcUser>{};
    }
    setUser(user);
    co_return std::optional<OidcUser>(user);
}

void OidcClient::setUser(std::optional<OidcUser> user)
{
    m_user = std::move(user);
    m_lastRetryDelay.reset();
    if (m_user) {
        planRefreshAhead();
    } else {
        stopPlannedRefresh();
    }
    m_userChanges.add(m_user);
}

void OidcClient::planRefreshAhead()
{
    using namespace std::chrono;
    const auto due = m_user->tokens.expiresAt - m_config.refreshAhead;
    planRefreshIn(std::max(milliseconds(0), duration_cast<milliseconds>(due - m_deps.clock.now())));
}

void OidcClient::planRetry()
{
    using namespace std::chrono;
    const seconds delay = m_lastRetryDelay ? std::min(*m_lastRetryDelay * 2, m_config.longestRetry)
                                           : m_config.firstRetry;
    m_lastRetryDelay = delay;
    planRefreshIn(duration_cast<milliseconds>(delay));
}

void OidcClient::planRefreshIn(std::chrono::milliseconds wait)
{
    auto alive = m_alive;
    m_refreshTimer = m_deps.clock.singleShot(wait, [this, alive] {
        if (*alive) {
            runDetached(autoRefresh(alive), QStringLiteral("oidc automatic refresh"));
        }
    });
}

void OidcClient::stopPlannedRefresh()
{
    m_refreshTimer.cancel();
    m_lastRetryDelay.reset();
}

QCoro::Task<void> OidcClient::autoRefresh(std::shared_ptr<bool> alive)
{
    if (!*alive) {
        co_return;
    }
    // The outcome plans what comes next (the next refresh, a retry or nothing).
    co_await refreshToken();
}

QCoro::Task<OidcStatus> OidcClient::forgetUser()
{
    ++m_generation;
    setUser(std::nullopt);
    auto cleared = co_await m_deps.store->clear();
    if (!cleared) {
        co_return cleared.error();
    }
    co_return std::nullopt;
}

QCoro::Task<OidcResult<int>> OidcClient::endSession(QUrl endpoint, QString refreshToken)
{
    QList<QPair<QString, QString>> form{{QStringLiteral("client_id"), m_config.clientId},
                                        {QStringLiteral("refresh_token"), refreshToken}};
    auto answer = co_await postForm(endpoint, std::move(form));
    if (!answer) {
        co_return std::unexpected(answer.error());
    }
    co_return answer->status;
}

QCoro::Task<void> OidcClient::releaseLoopbackListener(std::chrono::milliseconds limit)
{
    if (m_config.redirectUri.port(0) <= 0) {
        co_return; // a listener on a port picked at random is closed with its login
    }
    QNetworkRequest request(m_config.redirectUri);
    request.setTransferTimeout(static_cast<int>(limit.count()));
    QNetworkReply* reply = m_deps.network.get(request);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    Completer<void> done;
    QObject::connect(reply, &QNetworkReply::finished, reply, [done]() mutable { done.complete(); });
    Timer timer = m_deps.clock.singleShot(limit, [done]() mutable { done.complete(); });
    co_await done.future();
    reply->abort();
}

} // namespace ondrel::oidc
