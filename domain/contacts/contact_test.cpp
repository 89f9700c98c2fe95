#include "domain/contacts/contact.h"
#include "domain/contacts/contact_profile.h"
#include "platform/async/clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace ondrel;

namespace {

ContactIdentity identityOf(ContactIdentityType type, const char* value)
{
    return ContactIdentity{.type = type, .value = QString::fromUtf8(value)};
}

Contact phoneBookContact()
{
    Contact fields;
    fields.userId = QStringLiteral("pb-17");
    fields.isPhoneContact = true;
    fields.phoneContactIdentifier = QStringLiteral("AB-17");
    fields.phoneContactCustomName = QStringLiteral("Maria Luisa Gomez");
    fields.workspaceIds = {QStringLiteral("w1")};
    return Contact::make(fields, QStringLiteral("-"), std::nullopt, std::nullopt);
}

Contact serviceContact()
{
    Contact fields;
    fields.userId = QStringLiteral("u-42");
    fields.hasOndrelAccount = true;
    fields.workspaceIds = {QStringLiteral("w1"), QStringLiteral("w2")};
    fields.workspaceRoles = {
        WorkspaceRole{.workspaceId = QStringLiteral("w1"), .role = QStringLiteral("member")}};
    fields.lastUpdatedAt = DateTime::utc(2024, 3, 1, 12);
    return Contact::make(fields, QStringLiteral("Ann"), QStringLiteral("Lee"),
                         QStringLiteral("https://cdn.example.test/ann.jpg"));
}

TEST(Contact, PresentsTheCustomNameWhenTheStoredOneIsAPlaceholder)
{
    const Contact contact = phoneBookContact();
    EXPECT_EQ(contact.id, QStringLiteral("pb-17"));
    EXPECT_EQ(contact.presentedFirstName(), QStringLiteral("Maria"));
    EXPECT_EQ(contact.presentedLastName(), QString());
    EXPECT_EQ(contact.fullName(), QStringLiteral("Maria "));

    Contact unnamed = contact;
    unnamed.phoneContactCustomName.reset();
    EXPECT_EQ(unnamed.presentedFirstName(), QString());
    unnamed.firstName = QString();
    EXPECT_EQ(unnamed.presentedFirstName(), QString());

    // A copy without a first name stores the presented one.
    const Contact copied = contact.copyWith({.hasOndrelAccount = true});
    EXPECT_EQ(copied.firstName, QStringLiteral("Maria"));
    EXPECT_EQ(copied.lastName, QString());
    EXPECT_EQ(copied, contact.copyWith({.hasOndrelAccount = true}));
}

TEST(Contact, CopyWithSetsButOnlyTheNullableCopyClears)
{
    const Contact contact = serviceContact();
    EXPECT_EQ(contact.copyWith({}), contact);
    EXPECT_EQ(contact.copyWith({.image = std::nullopt}).imageUrl, contact.imageUrl);

    const Contact cleared = contact.copyWithNullable({.image = Wrapped<QString>{}});
    EXPECT_EQ(cleared.imageUrl, std::nullopt);
    EXPECT_EQ(cleared.displayImageUrl(), BaseUser::avatarUrlOrDefault(std::nullopt));

    const Contact renamed = contact.copyWith({.userId = QStringLiteral("u-43")});
    EXPECT_EQ(renamed.id, QStringLiteral("u-43")) << "the base id follows the user id";

    // The online fields change alone, and the copy keeps everything else.
    const Contact seen = contact.copyWithNullable({
        .lastSeenAt = Wrapped<DateTime>{DateTime::utc(2024, 3, 2)},
        .timezoneOffsetMinutes = Wrapped<qint64>{120},
    });
    EXPECT_EQ(seen.lastSeenAt, DateTime::utc(2024, 3, 2));
    EXPECT_EQ(seen.timezoneOffsetMinutes, 120);
    Contact expected = contact;
    expected.lastSeenAt = seen.lastSeenAt;
    expected.timezoneOffsetMinutes = 120;
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.fullName(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(seen.copyWith({.hasOndrelAccount = false}).lastSeenAt, seen.lastSeenAt)
        << "copyWith keeps the online fields";
    EXPECT_EQ(seen.copyWithNullable({.lastSeenAt = Wrapped<DateTime>{}}).lastSeenAt, std::nullopt);
}

TEST(Contact, ChoosesItsIdentityAndBuildsItsInvite)
{
    Contact contact = serviceContact();
    const ContactIdentity phone = identityOf(ContactIdentityType::phone, "+15551234567");
    const ContactIdentity email = identityOf(ContactIdentityType::email, "ann@example.test");
    contact.optionalIdentities = {phone, email};

    ASSERT_TRUE(contact.identity().has_value());
    EXPECT_EQ(contact.identity()->value, QStringLiteral("ann@example.test"));
    EXPECT_TRUE(contact.hasMultipleIdentities());

    ConversationInvite invite = contact.toInvite();
    EXPECT_EQ(invite.name, QStringLiteral("Ann Lee"));
    EXPECT_EQ(invite.uniqueValue, QStringLiteral("ann@example.test"));
    EXPECT_EQ(invite.valueType, UniqueValueType::emailAddress);
    EXPECT_EQ(invite.imageUrl, QStringLiteral("https://cdn.example.test/ann.jpg"));
    EXPECT_EQ(invite.workspaceIds, contact.workspaceIds);
    EXPECT_EQ(invite.role, Role::member);
    EXPECT_EQ(invite.status, std::nullopt);
    EXPECT_TRUE(invite.isValid);
    EXPECT_EQ(invite.ondrelUserIdOverride, QStringLiteral("u-42"));
    EXPECT_EQ(invite.ondrelUserId(), QStringLiteral("u-42"));
    EXPECT_EQ(invite.optionalIdentities.size(), 2);

    contact.primaryIdentity = phone;
    EXPECT_EQ(contact.toInvite().valueType, UniqueValueType::phoneNumber);
    contact.primaryIdentity.reset();
    contact.optionalIdentities = {phone};
    EXPECT_EQ(contact.identity()->value, QStringLiteral("+15551234567"));

    const ConversationInvite bare = phoneBookContact().toInvite();
    EXPECT_EQ(bare.uniqueValue, QStringLiteral("pb-17"));
    EXPECT_EQ(bare.valueType, UniqueValueType::userGuid);
    EXPECT_EQ(bare.name, QStringLiteral("Maria "));
    EXPECT_EQ(bare.imageUrl, BaseUser::avatarUrlOrDefault(std::nullopt));
    EXPECT_EQ(bare.ondrelUserIdOverride, std::nullopt) << "no account, no override";
}

TEST(Contact, IsOnlineForLessThanFiveMinutes)
{
    VirtualClock clock;
    const DateTime now = DateTime::now(clock);
    struct Case
    {
        std::chrono::seconds ago;
        bool online;
    };
    for (const Case& c : {Case{0s, true}, Case{299s, true}, Case{300s, false}, Case{-60s, true}}) {
        Contact contact = serviceContact();
        contact.lastSeenAt = now.subtract(c.ago);
        EXPECT_EQ(contact.isOnline(clock), c.online) << c.ago.count() << " s ago";
    }
    EXPECT_FALSE(serviceContact().isOnline(clock));
}

TEST(Contact, EqualityUsesPresentedNamesAndTheAvatarAsRead)
{
    const Contact a = serviceContact();
    Contact b = a;
    b.id = QStringLiteral("stale");
    EXPECT_EQ(a, b) << "the base id takes no part";

    Contact c = a;
    c.imageUrl = BaseUser::avatarUrlOrDefault(std::nullopt);
    Contact d = a;
    d.imageUrl.reset();
    EXPECT_EQ(c, d) << "a stored default avatar equals none";

    Contact e = a;
    e.lastName = QString();
    Contact f = a;
    f.lastName.reset();
    EXPECT_EQ(e, f);

    // Identities are equal only to their own copies.
    Contact g = a;
    g.primaryIdentity = identityOf(ContactIdentityType::email, "x@example.test");
    Contact h = a;
    h.primaryIdentity = identityOf(ContactIdentityType::email, "x@example.test");
    EXPECT_NE(g, h);
    h.primaryIdentity = g.primaryIdentity;
    EXPECT_EQ(g, h);
}

TEST(ContactProfile, IdentifierPrefersIdentitiesThenFields)
{
    ContactProfile profile;
    profile.id = QStringLiteral("u1");
    profile.email = QStringLiteral("field@example.test");
    profile.phone = QStringLiteral("+15550000000");
    EXPECT_EQ(profile.identifierOrNull(), QStringLiteral("field@example.test"));

    profile.identities =
        QList<UserIdentity>{UserIdentity{.providerEmail = QString()},
                            UserIdentity{.providerEmail = QStringLiteral("id@example.test")}};
    EXPECT_EQ(profile.identifierOrNull(), QStringLiteral("id@example.test"));

    profile.identities =
        QList<UserIdentity>{UserIdentity{.providerPhone = QStringLiteral("+15551111111")}};
    profile.email.reset();
    EXPECT_EQ(profile.identifierOrNull(), QStringLiteral("+15551111111"));

    const ContactProfile copy = profile.copyWith({.lastSeenTs = 99});
    EXPECT_EQ(copy.lastSeenTs, 99);
    EXPECT_EQ(copy.identities, profile.identities);
    EXPECT_EQ(profile.copyWith({}), profile);
}

} // namespace
