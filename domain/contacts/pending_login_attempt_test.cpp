#include "domain/contacts/pending_login_attempt.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

TEST(PendingLoginAttempt, WritesTheAliasOnlyWhenPresent)
{
    const PendingLoginAttempt sso{.method = QStringLiteral("sso"),
                                  .idpAlias = QStringLiteral("okta"),
                                  .startedAt =
                                      DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'123'999)};
    EXPECT_EQ(json::dump(sso.toJson()),
              R"({"method":"sso","idp_alias":"okta","started_at_ms":1700000000123})");
    Result<PendingLoginAttempt> back = PendingLoginAttempt::fromJson(sso.toJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->idpAlias, QStringLiteral("okta"));
    EXPECT_EQ(back->startedAt, DateTime::fromMillisecondsSinceEpoch(1'700'000'000'123));

    const PendingLoginAttempt email{.method = QStringLiteral("email"),
                                    .startedAt = DateTime::fromMillisecondsSinceEpoch(-1500)};
    EXPECT_EQ(json::dump(email.toJson()), R"({"method":"email","started_at_ms":-1500})");
}

TEST(PendingLoginAttempt, ReadsDefaultsAndRefusesOtherKinds)
{
    Result<PendingLoginAttempt> bare = PendingLoginAttempt::fromJson(json::Json::parse("{}"));
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->method, QString());
    EXPECT_EQ(bare->idpAlias, std::nullopt);
    EXPECT_EQ(bare->startedAt, DateTime::fromMillisecondsSinceEpoch(0));
    EXPECT_FALSE(bare->startedAt.isUtc());

    for (const char* bad : {R"({"method": 1})", R"({"idp_alias": true})",
                            R"({"started_at_ms": "12"})", R"({"started_at_ms": 1.5})", "[]"}) {
        EXPECT_FALSE(PendingLoginAttempt::fromJson(json::Json::parse(bad)).has_value()) << bad;
    }
}

} // namespace
