#include "domain/contacts/conversation_invite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

ConversationInvite invite(const char* name, UniqueValueType type = UniqueValueType::userGuid,
                          const char* value = "u1")
{
    ConversationInvite made;
    made.name = QString::fromUtf8(name);
    made.uniqueValue = QString::fromUtf8(value);
    made.valueType = type;
    made.imageUrl = QStringLiteral("https://assets.example.test/images/missing/v1/U.jpg");
    return made;
}

TEST(ConversationInvite, NamePartsAndDefaultNames)
{
    struct Case
    {
        const char* name;
        const char* first;
        std::optional<QString> last;
        bool defaultFirst;
        bool defaultSystem;
    };
    const std::vector<Case> cases{
        {"Ann Lee", "Ann", QStringLiteral("Lee"), false, false},
        {"Ann", "Ann", std::nullopt, false, true},
        {"Phone", "Phone", std::nullopt, true, true},
        {"Ann Lee Smith", "Ann", QStringLiteral("Lee Smith"), false, false},
        {"Ann ", "Ann", QString(), false, true},
        {"", "", std::nullopt, true, true},
        {"ann@example.test Email", "ann@example.test", QStringLiteral("Email"), true, true},
        {"+1 555 123 4567", "+1", QStringLiteral("555 123 4567"), false, false},
        {"555-123-4567 Phone", "555-123-4567", QStringLiteral("Phone"), true, true},
    };
    for (const Case& c : cases) {
        const ConversationInvite made = invite(c.name);
        EXPECT_EQ(made.firstName(), QString::fromUtf8(c.first)) << c.name;
        EXPECT_EQ(made.lastName(), c.last) << c.name;
        EXPECT_EQ(made.isDefaultFirstName(), c.defaultFirst) << c.name;
        EXPECT_EQ(made.isDefaultSystemName(), c.defaultSystem) << c.name;
    }
}

TEST(ConversationInvite, UserIdComesFromTheOverrideOrAUserIdInvite)
{
    ConversationInvite byEmail =
        invite("Ann Lee", UniqueValueType::emailAddress, "ann@example.test");
    EXPECT_EQ(byEmail.ondrelUserId(), std::nullopt);
    byEmail.ondrelUserIdOverride = QStringLiteral("u-ann");
    EXPECT_EQ(byEmail.ondrelUserId(), QStringLiteral("u-ann"));
    EXPECT_EQ(invite("Ann Lee").ondrelUserId(), QStringLiteral("u1"));
}

TEST(ConversationInvite, RoleAssignmentsCarryTheValueTypeAndRequiredness)
{
    ConversationInvite byPhone = invite("Bo", UniqueValueType::phoneNumber, "+15551234567");
    byPhone.role = Role::guest;
    ConversationInvite unknownRole = invite("Cy").copyWith({.role = Role::unknown});
    const json::Json list = ConversationInvite::toSwaggerRoleAssignmentList({byPhone, unknownRole});
    EXPECT_EQ(
        json::dump(list),
        R"([{"value_type":"phoneNumber","unique_value":"+15551234567","role":"guest","required_for_active_span":true},)"
        R"({"value_type":"userGuid","unique_value":"u1","role":null,"required_for_active_span":true}])");
}

TEST(ConversationInvite, EqualityLeavesOutTheOtherIdentities)
{
    ConversationInvite a = invite("Ann Lee");
    ConversationInvite b = a;
    b.optionalIdentities = {ContactIdentity{.type = ContactIdentityType::email,
                                            .value = QStringLiteral("a@example.test")}};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, a.copyWith({.status = ConversationInviteStatus::sent}));
    EXPECT_EQ(a.copyWith({}), a);
}

} // namespace
