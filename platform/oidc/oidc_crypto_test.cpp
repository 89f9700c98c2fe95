#include "platform/oidc/oidc_crypto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace ondrel::oidc {
namespace {

using namespace std::chrono_literals;

QString jwt(const QJsonObject& claims)
{
    const auto part = [](const QJsonObject& o) {
        return QString::fromLatin1(
            QJsonDocument(o)
                .toJson(QJsonDocument::Compact)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part({{"alg", "none"}}) + QLatin1Char('.') + part(claims) + QStringLiteral(".sig");
}

TEST(OidcCrypto, PkceChallengeAndRandomTexts)
{
    // The example pair of the PKCE standard.
    EXPECT_EQ(s256Challenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    const QString a = randomUrlSafe(32);
    EXPECT_EQ(a.size(), 43); // 32 bytes, base64url without padding
    EXPECT_NE(a, randomUrlSafe(32));
    for (const QChar c : a) {
        EXPECT_TRUE(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'));
    }
}

TEST(OidcCrypto, IdTokenChecks)
{
    const SysTime now{std::chrono::seconds(1'700'000'000)};
    const qint64 later = 1'700'000'000 + 600;
    const QJsonObject good{{"iss", "https://id.example/realms/ondrel"},
                           {"aud", "app"},
                           {"exp", later},
                           {"nonce", "n-1"},
                           {"sub", "u"}};
    const IdTokenExpectation expected{.issuer = QStringLiteral("https://id.example/realms/ondrel"),
                                      .clientId = QStringLiteral("app"),
                                      .nonce = QStringLiteral("n-1"),
                                      .now = now};
    struct Case
    {
        const char* name;
        QString token;
        bool accepted;
    };
    const auto with = [&](const char* key, const QJsonValue& value) {
        QJsonObject claims = good;
        claims.insert(QLatin1String(key), value);
        return jwt(claims);
    };
    const std::vector<Case> cases = {
        {"good", jwt(good), true},
        {"not a JWT", QStringLiteral("abc.def"), false},
        {"another issuer", with("iss", "https://evil.example/realms/ondrel"), false},
        {"another audience", with("aud", "other"), false},
        {"one of several audiences, issued to us",
         [&] {
             QJsonObject c = good;
             c.insert(QLatin1String("aud"), QJsonArray{"app", "other"});
             c.insert(QLatin1String("azp"), "app");
             return jwt(c);
         }(),
         true},
        {"several audiences, issued to another party", with("aud", QJsonArray{"app", "other"}),
         false},
        {"expired", with("exp", 1'700'000'000), false},
        {"no expiry",
         [&] {
             QJsonObject c = good;
             c.remove(QLatin1String("exp"));
             return jwt(c);
         }(),
         false},
        {"another nonce", with("nonce", "n-2"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto checked = checkIdToken(c.token, expected);
        EXPECT_EQ(checked.has_value(), c.accepted);
        if (!checked) {
            EXPECT_FALSE(checked.error().message.contains(c.token));
        }
    }
    // Without an expected nonce (a refreshed token) the nonce is not compared.
    IdTokenExpectation refreshed = expected;
    refreshed.nonce.reset();
    EXPECT_TRUE(checkIdToken(with("nonce", "n-2"), refreshed).has_value());
}

TEST(OidcCrypto, ProviderAddressesCarrySecretsOnlyOverTlsOrOnThisMachine)
{
    const struct
    {
        const char* url;
        bool safe;
    } rows[] = {
        {"https://login.example.org/realms/ondrel", true},
        {"http://127.0.0.1:8080/realms/ondrel", true},
        {"http://localhost:8080/realms/ondrel", true},
        {"http://[::1]:8080/realms/ondrel", true},
        {"http://login.example.org/realms/ondrel", false},
        {"http://127.0.0.1.example.org/realms/ondrel", false},
        {"ftp://127.0.0.1/realms/ondrel", false},
        {"https:///realms/ondrel", false},
        {"", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(isSafeProviderUrl(QUrl(QString::fromUtf8(row.url))), row.safe) << row.url;
    }
}

} // namespace
} // namespace ondrel::oidc
