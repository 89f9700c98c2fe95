// The contact conversions: the service's contact, profile, public card and lookup records, and the
// record map a contact is stored as.
#include "data/contacts/contact_mapper.h"
#include "data/contacts/contact_store_fixture.h"
#include "domain/users/profile_settings.h"
#include "domain/workspaces/workspace_role_mapper.h"

#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::contact_store_testing;
using Json = nlohmann::ordered_json;

namespace {

second_api_client::Contact wireContact(const Json& extra)
{
    Json json = Json::parse(R"({"user_guid":"u1","first_name":"Ann","last_name":"Lee",)"
                            R"("created_at":"2024-01-01T00:00:00Z",)"
                            R"("is_allowed_to_receive_notification":true})");
    json.update(extra);
    auto read = transfer::fromJson<second_api_client::Contact>(json);
    EXPECT_TRUE(read.has_value()) << json.dump();
    return *read;
}

TEST(ContactMapper, ServiceContactsBecomeContactsWithTheirFallbacks)
{
    ProfileSettings::install(ProfileSettings{.publicAssetHost = QStringLiteral("https://a.test")});
    const QString defaultAvatar = QStringLiteral("https://a.test/images/missing/v1/U.jpg");
    struct Case
    {
        const char* name;
        const char* json;
        QString image;
        ContactUserType type;
        QStringList workspaces;
        QStringList roles;
    };
    const Case cases[] = {
        {"no image", R"({})", defaultAvatar, ContactUserType::user, {}, {}},
        {"null image", R"({"image_url":null})", defaultAvatar, ContactUserType::user, {}, {}},
        {"image",
         R"({"image_url":"https://cdn.test/a.jpg"})",
         QStringLiteral("https://cdn.test/a.jpg"),
         ContactUserType::user,
         {},
         {}},
        {"bot", R"({"user_type":"bot"})", defaultAvatar, ContactUserType::bot, {}, {}},
        {"unknown type", R"({"user_type":"robot"})", defaultAvatar, ContactUserType::user, {}, {}},
        {"roles",
         R"({"workspace_guids":["w1","w2"],"workspace_roles":[)"
         R"({"workspace_id":"w1","role":"creator","sort_order":2},)"
         R"({"workspace_id":"w2","role":"viewer"}]})",
         defaultAvatar,
         ContactUserType::user,
         {QStringLiteral("w1"), QStringLiteral("w2")},
         {QStringLiteral("creator"), QStringLiteral("swaggerGeneratedUnknown")}},
    };
    for (const Case& c : cases) {
        const Contact contact = ContactMapper::fromSwaggerContact(wireContact(Json::parse(c.json)));
        EXPECT_EQ(contact.id, QStringLiteral("u1")) << c.name;
        EXPECT_EQ(contact.userId, QStringLiteral("u1")) << c.name;
        EXPECT_EQ(contact.fullName(), QStringLiteral("Ann Lee")) << c.name;
        EXPECT_EQ(contact.imageUrl, c.image) << c.name;
        EXPECT_EQ(contact.userType, c.type) << c.name;
        EXPECT_EQ(contact.workspaceIds, c.workspaces) << c.name;
        QStringList roles;
        for (const WorkspaceRole& role : contact.workspaceRoles) {
            roles.append(role.role.value_or(QString()));
        }
        EXPECT_EQ(roles, c.roles) << c.name;
        EXPECT_TRUE(contact.hasOndrelAccount) << c.name;
        EXPECT_FALSE(contact.isPhoneContact) << c.name;
        EXPECT_TRUE(contact.optionalIdentities.isEmpty()) << c.name;
    }
    const Contact withRoles =
        ContactMapper::fromSwaggerContact(wireContact(Json::parse(cases[5].json)));
    EXPECT_EQ(withRoles.workspaceRoles[0].sortOrder, 2.0);
    ProfileSettings::install(ProfileSettings{});
}

TEST(ContactMapper, ProfilesPublicCardsAndLookupsTakeWhatTheServiceSends)
{
    auto profile = transfer::fromJson<second_api_client::UserProfileV3>(Json::parse(
        R"({"user_id":"u1","ondrel_links":["ann","ann2"],"entries":[{"entry_guid":"e1",)"
        R"("group_cd":"CALLME","type_cd":"PHONE","label_txt":"work","value_txt":"+1555",)"
        R"("also_supports_mask":5.0}]})"));
    ASSERT_TRUE(profile.has_value());
    const ContactProfile mapped = ContactMapper::fromSwaggerUserProfileV3(*profile);
    EXPECT_EQ(mapped.id, QStringLiteral("u1"));
    EXPECT_EQ(mapped.chatHandle, QStringLiteral("ann"));
    EXPECT_EQ(mapped.identities, QList<UserIdentity>());
    ASSERT_TRUE(mapped.entries.has_value());
    ASSERT_EQ(mapped.entries->size(), 1);
    EXPECT_EQ(mapped.entries->first(), (UserProfileEntry{.entryGuid = QStringLiteral("e1"),
                                                         .groupCd = QStringLiteral("callme"),
                                                         .typeCd = QStringLiteral("PHONE"),
                                                         .labelTxt = QStringLiteral("work"),
                                                         .valueTxt = QStringLiteral("+1555"),
                                                         .alsoSupportsMask = 5}));
    auto noLinks = transfer::fromJson<second_api_client::UserProfileV3>(
        Json::parse(R"({"user_id":"u2","ondrel_links":[]})"));
    ASSERT_TRUE(noLinks.has_value());
    EXPECT_FALSE(ContactMapper::fromSwaggerUserProfileV3(*noLinks).chatHandle.has_value());

    auto card = transfer::fromJson<second_api_client::PublicContactInfo>(
        Json::parse(R"({"first_name":"Ann","last_name":"Lee"})"));
    ASSERT_TRUE(card.has_value());
    const PublicContactInfo info =
        ContactMapper::fromSwaggerPublicContactInfo(QStringLiteral("u9"), *card);
    EXPECT_EQ(info.id, QStringLiteral("u9"));
    EXPECT_EQ(info.fullName(), QStringLiteral("Ann Lee"));
    EXPECT_FALSE(info.imageUrl.has_value());

    auto lookup = transfer::fromJson<second_api_client::ContactLookupInfo>(Json::parse(
        R"({"hashed_value":"h","existing_user_id":"u1","registered_for_notifications":true})"));
    ASSERT_TRUE(lookup.has_value());
    EXPECT_EQ(ContactMapper::toDomain(*lookup),
              (ContactLookupInfo{.hashedValue = QStringLiteral("h"),
                                 .existingUserId = QStringLiteral("u1"),
                                 .registeredForNotifications = true}));
}

TEST(ContactMapper, TheRecordMapHasSixteenKeysInOrderAndReadsBack)
{
    Contact contact = contactOf(QStringLiteral("u1"));
    contact.workspaceRoles = {WorkspaceRole{.workspaceId = QStringLiteral("w1"),
                                            .role = QStringLiteral("creator"),
                                            .joinedAt = DateTime::utc(2024, 3, 1, 12),
                                            .sortOrder = 1.5}};
    contact.lastSeenAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'123);
    contact.timezoneOffsetMinutes = -300;
    const Json map = ContactMapper::toSembast(contact);
    QStringList keys;
    for (const auto& [key, value] : map.items()) {
        keys.append(QString::fromStdString(key));
    }
    EXPECT_EQ(keys, (QStringList{"userId", "firstName", "lastName", "imageUrl", "workspaceIds",
                                 "workspaceRoles", "isPhoneContact", "hasOndrelAccount",
                                 "primaryIdentity", "optionalIdentities", "phoneContactIdentifier",
                                 "phoneContactCustomName", "lastUpdatedAt", "userType",
                                 "lastSeenAt", "timezoneOffsetMinutes"}));
    EXPECT_EQ(map["workspaceRoles"].dump(),
              R"([{"workspaceId":"w1","role":"creator","joinedAt":"2024-03-01T12:00:00.000Z",)"
              R"("sortOrder":1.5}])");
    EXPECT_EQ(map["lastSeenAt"], 1'700'000'000'123);
    auto back = ContactMapper::fromSembast(map);
    ASSERT_TRUE(back.has_value()) << back.error().message.toStdString();
    EXPECT_EQ(*back, contact);

    // No last name is written as "" and read as ""; absent optional keys read as none or user.
    Contact bare = Contact::make(Contact{}, QStringLiteral("Bo"), std::nullopt, std::nullopt);
    Json bareMap = ContactMapper::toSembast(bare);
    EXPECT_EQ(bareMap["lastName"], "");
    bareMap.erase("userType");
    bareMap.erase("lastSeenAt");
    auto bareBack = ContactMapper::fromSembast(bareMap);
    ASSERT_TRUE(bareBack.has_value());
    EXPECT_EQ(bareBack->lastName, QString());
    EXPECT_EQ(bareBack->userType, ContactUserType::user);
    EXPECT_FALSE(bareBack->lastSeenAt.has_value());
}

TEST(ContactMapper, AMapThatIsNotAContactFailsToRead)
{
    const Json good = ContactMapper::toSembast(contactOf(QStringLiteral("u1")));
    const std::pair<const char*, Json> broken[] = {
        {"firstName", nullptr},
        {"isPhoneContact", "yes"},
        {"userType", "robot"},
        {"workspaceIds", nullptr},
        {"optionalIdentities", nullptr},
        {"primaryIdentity", Json::parse(R"({"type":"fax","value":"1"})")},
        {"lastUpdatedAt", "soon"},
    };
    for (const auto& [key, value] : broken) {
        Json map = good;
        map[key] = value;
        EXPECT_FALSE(ContactMapper::fromSembast(map).has_value()) << key;
    }
}

TEST(WorkspaceRoleMapper, JoinedAtIsReadLeniently)
{
    const auto read = [](const char* json) {
        return WorkspaceRoleMapper::fromSembast(Json::parse(json));
    };
    auto parsed = read(R"({"workspaceId":"w","role":"admin","joinedAt":"2024-03-01T12:00:00Z",)"
                       R"("sortOrder":3})");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->joinedAt, DateTime::utc(2024, 3, 1, 12));
    EXPECT_EQ(parsed->sortOrder, 3.0);
    auto unparsable = read(R"({"workspaceId":"w","role":"admin","joinedAt":"later"})");
    ASSERT_TRUE(unparsable.has_value());
    EXPECT_FALSE(unparsable->joinedAt.has_value());
    EXPECT_FALSE(unparsable->sortOrder.has_value());
    EXPECT_FALSE(read(R"({"workspaceId":1})").has_value());
}

} // namespace
