#pragma once

#include "platform/oidc/oidc_types.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

namespace ondrel::oidc {

// `bytes` random bytes from the system's generator, base64url without padding (a PKCE verifier,
// a state, a nonce).
QString randomUrlSafe(int bytes = 32);

// True for https, and for plain http only to this machine (localhost or a loopback address):
// codes, verifiers and tokens never travel in the clear to another machine.
bool isSafeProviderUrl(const QUrl& url);

// The PKCE S256 challenge of a verifier: base64url(SHA-256(verifier)) without padding.
QString s256Challenge(const QString& verifier);

// The payload of a compact JWT, or nothing when the text is not one.
std::optional<QJsonObject> jwtClaims(const QString& token);

struct IdTokenExpectation
{
    QString issuer = {};
    QString clientId = {};
    // Checked when present: the nonce this login sent.
    std::optional<QString> nonce = {};
    SysTime now = {};
};

// Checks an id token that came straight from the token endpoint over the connection this client
// opened: issuer, audience (and the authorised party when there are several), expiry and nonce.
// Its signature is not checked here. Answers the token's claims.
OidcResult<QJsonObject> checkIdToken(const QString& idToken, const IdTokenExpectation& expected);

} // namespace ondrel::oidc
