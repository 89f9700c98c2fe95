#include "platform/oidc/oidc_crypto.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <vector>

namespace ondrel::oidc {

namespace {

constexpr auto kUrlSafe = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

OidcError refused(const QString& why)
{
    return {.kind = OidcErrorKind::invalidResponse,
            .message = QStringLiteral("The id token was refused: ") + why};
}

bool audienceHolds(const QJsonValue& audience, const QString& clientId)
{
    if (audience.isString()) {
        return audience.toString() == clientId;
    }
    if (audience.isArray()) {
        const QJsonArray all = audience.toArray();
        return std::any_of(all.begin(), all.end(),
                           [&](const QJsonValue& one) { return one.toString() == clientId; });
    }
    return false;
}

} // namespace

QString randomUrlSafe(int bytes)
{
    std::vector<quint32> words(static_cast<std::size_t>((bytes + 3) / 4));
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    QByteArray raw(reinterpret_cast<const char*>(words.data()), bytes);
    return QString::fromLatin1(raw.toBase64(kUrlSafe));
}

bool isSafeProviderUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    if (scheme != QLatin1String("http")) {
        return false;
    }
    return url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           QHostAddress(url.host()).isLoopback();
}

QString s256Challenge(const QString& verifier)
{
    const QByteArray digest =
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(kUrlSafe));
}

std::optional<QJsonObject> jwtClaims(const QString& token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

OidcResult<QJsonObject> checkIdToken(const QString& idToken, const IdTokenExpectation& expected)
{
    const std::optional<QJsonObject> claims = jwtClaims(idToken);
    if (!claims) {
        return std::unexpected(refused(QStringLiteral("not a JWT")));
    }
    if (claims->value(QLatin1String("iss")).toString() != expected.issuer) {
        return std::unexpected(refused(QStringLiteral("another issuer")));
    }
    const QJsonValue audience = claims->value(QLatin1String("aud"));
    if (!audienceHolds(audience, expected.clientId)) {
        return std::unexpected(refused(QStringLiteral("another audience")));
    }
    if (audience.isArray() && audience.toArray().size() > 1 &&
        claims->value(QLatin1String("azp")).toString() != expected.clientId) {
        return std::unexpected(refused(QStringLiteral("issued to another party")));
    }
    const QJsonValue exp = claims->value(QLatin1String("exp"));
    const auto nowSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(expected.now.time_since_epoch()).count();
    if (!exp.isDouble() || static_cast<qint64>(exp.toDouble()) <= nowSeconds) {
        return std::unexpected(refused(QStringLiteral("expired")));
    }
    if (expected.nonce && claims->value(QLatin1String("nonce")).toString() != *expected.nonce) {
        return std::unexpected(refused(QStringLiteral("another nonce")));
    }
    return *claims;
}

} // namespace ondrel::oidc
