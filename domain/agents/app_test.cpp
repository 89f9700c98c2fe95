#include "domain/agents/app.h"
#include "domain/agents/pat_detail.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

TEST(App, OnlyItsOwnerCanDisconnectIt)
{
    struct Case
    {
        std::optional<QString> owner;
        std::optional<QString> user;
        bool expected;
    };
    for (const Case& c :
         {Case{QStringLiteral("u1"), QStringLiteral("u1"), true},
          Case{QStringLiteral("u1"), QStringLiteral("u2"), false},
          Case{std::nullopt, QStringLiteral("u1"), false}, Case{QString(), QString(), false},
          Case{QStringLiteral("u1"), std::nullopt, false}}) {
        App app;
        app.ownerId = c.owner;
        EXPECT_EQ(app.canDisconnect(c.user), c.expected)
            << c.owner.value_or("<none>").toStdString() << " / "
            << c.user.value_or("<none>").toStdString();
    }
}

TEST(PatDetail, CopyMarksRevokedAndKeepsTheRest)
{
    PatDetail token{.id = QStringLiteral("pat-1"),
                    .name = QStringLiteral("ci"),
                    .scopes = {QStringLiteral("read")},
                    .displayToken = QStringLiteral("ond_...9f2")};
    const DateTime revoked = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true);
    const PatDetail copy = token.copyWith(revoked);
    EXPECT_EQ(copy.revokedAt, revoked);
    EXPECT_EQ(copy.copyWith(std::nullopt), copy);
    token.revokedAt = revoked;
    EXPECT_EQ(copy, token);
}

} // namespace
