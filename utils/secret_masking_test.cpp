#include "platform/testkit/qt_printing_fixture.h"
#include "utils/secret_masking.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

TEST(SecretMaskingTest, FreeText)
{
    const std::pair<const char*, const char*> rows[] = {
        {"Authorization: Bearer abc.def", "Authorization: ***"},
        {"authorization=Basic dXNlcjpwYXNz", "authorization=***"},
        {"sent with Bearer abc123", "sent with Bearer ***"},
        {"hvtoken: 1234-abcd", "hvtoken: ***"},
        {"X-Stream-Key: k-42 for message 9", "X-Stream-Key: ***"},
        {R"({"accessToken":"a1","refresh_token":"r1","name":"Ann"})",
         R"({"accessToken":"***","refresh_token":"***","name":"Ann"})"},
        {R"({"pat": "ondrel_pat_1", "id": "p1"})", R"({"pat": "***", "id": "p1"})"},
        {R"({"magicKey":"mk","code":"123456"})", R"({"magicKey":"***","code":"***"})"},
        {"token=abc&limit=20", "token=***&limit=20"},
        {"redeem /a/magiclink/redeem/MAGIC123?x=1", "redeem /a/magiclink/redeem/***?x=1"},
        {"GET /magiclink/code/check/K/123 done", "GET /magiclink/code/check/***/*** done"},
        {"/magiclink/redeemnow/tok", "/magiclink/redeemnow/***"},
        {"/token/access/check/discussion%3Aabc?x=1", "/token/access/check/***?x=1"},
        {"/workspace/invite/accept/inv", "/workspace/invite/accept/***"},
        {"https://cdn.example/f.ogg?X-Amz-Credential=AK%2F1&X-Amz-Signature=ff00",
         "https://cdn.example/f.ogg?***"},
        {"https://api.example/v3/items?limit=20&access_token=t0k#id_token=x",
         "https://api.example/v3/items?limit=20&access_token=***#id_token=***"},
        {"jwt eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig_nature here", "jwt *** here"},
        {"verification code: 482913", "verification code: ***"},
        // What must pass untouched: statuses, error codes, ids, plain words.
        {"OndrelError{message: Api error., type: OndrelErrorType.apiError, code: 404, error: null}",
         "OndrelError{message: Api error., type: OndrelErrorType.apiError, code: 404, error: "
         "null}"},
        {"code: -500", "code: -500"},
        {R"({"statusCode":"503","tokenType":"bearer-ish"})",
         R"({"statusCode":"503","tokenType":"bearer-ish"})"},
        {"GET /v3/messages/m1?limit=20 took 30 ms", "GET /v3/messages/m1?limit=20 took 30 ms"},
        // A credential parameter inside an address is not a header line: the rest of the line
        // stays readable.
        {"uri=https://m.example/a.mp3?hvtoken=t0k&x=1, headers=none initialPosition=0ms",
         "uri=https://m.example/a.mp3?hvtoken=***&x=1, headers=none initialPosition=0ms"},
        {"opening m.example/a.mp3?hvtoken=t0k now", "opening m.example/a.mp3?hvtoken=*** now"},
        {"", ""},
    };
    for (const auto& [text, masked] : rows) {
        EXPECT_EQ(maskSecrets(QString::fromUtf8(text)), QString::fromUtf8(masked)) << text;
    }
}

TEST(SecretMaskingTest, HeadersKeysAndJson)
{
    for (const char* name : {"Authorization", "authorization", "hvtoken", "HVTOKEN", "X-Stream-Key",
                             "Cookie", "Set-Cookie", "X-Api-Key", "Proxy-Authorization"}) {
        EXPECT_TRUE(isSensitiveHeader(QString::fromLatin1(name))) << name;
        EXPECT_EQ(maskHeaderValue(QString::fromLatin1(name), QStringLiteral("v")), "***");
    }
    EXPECT_FALSE(isSensitiveHeader(u"Content-Type"));
    EXPECT_EQ(maskHeaderValue(u"Location", QStringLiteral("https://x/y?token=1")),
              "https://x/y?token=***");

    for (const char* key :
         {"pat", "access_token", "refreshToken", "id_token", "hvtoken", "magic_key", "magicCode",
          "client_secret", "password", "api-key", "X-Amz-Signature", "code", "otp"}) {
        EXPECT_TRUE(isSensitiveKey(QString::fromLatin1(key))) << key;
    }
    for (const char* key :
         {"patch", "status_code", "countryCode", "tokenType", "id", "name", "path", "keyboard"}) {
        EXPECT_FALSE(isSensitiveKey(QString::fromLatin1(key))) << key;
    }

    nlohmann::ordered_json body = nlohmann::ordered_json::parse(
        R"({"user":{"hvtoken":"h1","name":"Ann","links":["https://x/y?sig=zz"]},
            "code":404,"otp":123456,"items":[{"pat":"p"}]})");
    maskJsonSecrets(body);
    EXPECT_EQ(
        body.dump(),
        R"({"user":{"hvtoken":"***","name":"Ann","links":["https://x/y?***"]},"code":404,"otp":"***","items":[{"pat":"***"}]})");
}

TEST(SecretMaskingTest, CraftedInputStaysFast)
{
    // Long runs that would make a backtracking pattern explode finish at once.
    const QString runs = QString(50'000, QLatin1Char('a')) + QStringLiteral("\"") +
                         QString(50'000, QLatin1Char('\\')) + QStringLiteral("token=") +
                         QString(50'000, QLatin1Char('x'));
    const QString masked = maskSecrets(runs);
    EXPECT_TRUE(masked.endsWith(QStringLiteral("token=***")));
}

} // namespace
} // namespace ondrel
