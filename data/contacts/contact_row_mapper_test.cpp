// The row of a contact: compact JSON columns in a fixed key order, the folded search text, and
// the way back through the record map.
#include "data/contacts/contact_row_mapper.h"
#include "data/contacts/contact_store_fixture.h"

#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::contact_store_testing;

namespace {

TEST(ContactRowMapper, TheSearchTextFoldsNamesAndEmailsOnly)
{
    struct Case
    {
        const char* name;
        QString first;
        QString last;
        std::optional<ContactIdentity> primary;
        QList<ContactIdentity> optional;
        QString searchText;
    };
    const Case cases[] = {
        {"accents",
         QStringLiteral("Zoë"),
         QStringLiteral("Ørsted"),
         std::nullopt,
         {},
         QStringLiteral("zoe orsted")},
        {"phones stay out, e-mails primary first",
         QStringLiteral("Ann"),
         QStringLiteral("Lee"),
         identityOf(ContactIdentityType::email, QStringLiteral("Ann@Work.test")),
         {identityOf(ContactIdentityType::phone, QStringLiteral("+15550100")),
          identityOf(ContactIdentityType::email, QStringLiteral("ann@home.test"))},
         QStringLiteral("ann lee ann@work.test ann@home.test")},
        {"a phone as primary",
         QStringLiteral("José"),
         QString(),
         identityOf(ContactIdentityType::phone, QStringLiteral("+15550100")),
         {},
         QStringLiteral("jose ")},
    };
    for (const Case& c : cases) {
        Contact contact = contactOf(QStringLiteral("u1"), c.first, c.last);
        contact.primaryIdentity = c.primary;
        contact.optionalIdentities = c.optional;
        EXPECT_EQ(ContactRowMapper::toRow(contact).searchText, c.searchText) << c.name;
    }
}

TEST(ContactRowMapper, JsonColumnsAreCompactInKeyOrderAndEmptyIdentitiesAreNullAndAnEmptyList)
{
    Contact contact = contactOf(QStringLiteral("u1"));
    ContactRow row = ContactRowMapper::toRow(contact);
    EXPECT_EQ(row.workspaceIdsJson, QStringLiteral(R"(["w1"])"));
    EXPECT_EQ(row.workspaceRolesJson,
              QStringLiteral(R"([{"workspaceId":"w1","role":"member","joinedAt":null,)"
                             R"("sortOrder":null}])"));
    EXPECT_FALSE(row.primaryIdentityJson.has_value());
    EXPECT_EQ(row.optionalIdentitiesJson, QStringLiteral("[]"));
    EXPECT_EQ(row.userType, QStringLiteral("user"));
    EXPECT_EQ(row.lastUpdatedAtMs, 1'700'000'000'000);
    auto record = ContactRowMapper::toRecord(row);
    ASSERT_TRUE(record.has_value());
    ASSERT_TRUE(record->contains("primaryIdentity"));
    EXPECT_TRUE((*record)["primaryIdentity"].is_null());
    EXPECT_FALSE(record->contains("searchText"));

    contact.primaryIdentity =
        identityOf(ContactIdentityType::email, QStringLiteral("a@b.test"), QStringLiteral("work"));
    contact.optionalIdentities = {identityOf(ContactIdentityType::phone, QStringLiteral("+1"))};
    row = ContactRowMapper::toRow(contact);
    EXPECT_EQ(row.primaryIdentityJson,
              QStringLiteral(R"({"type":"email","value":"a@b.test","label":"work"})"));
    EXPECT_EQ(row.optionalIdentitiesJson,
              QStringLiteral(R"([{"type":"phone","value":"+1","label":null}])"));
    // The same contact always gives the same row, and the row gives the contact back.
    EXPECT_EQ(ContactRowMapper::toRow(contact), row);
    auto back = ContactRowMapper::fromRow(row);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->primaryIdentity->value, QStringLiteral("a@b.test"));
    EXPECT_EQ(back->optionalIdentities.size(), 1);
    EXPECT_EQ(ContactRowMapper::toRow(*back), row);

    QStringList visited;
    ASSERT_FALSE(ContactRowMapper::identityRecords(row, [&](const json::Json& identity) {
                     visited.append(json::toQString(identity["value"]));
                     return true;
                 }).has_value());
    EXPECT_EQ(visited, (QStringList{QStringLiteral("a@b.test"), QStringLiteral("+1")}));
    // Stopping at the primary identity never decodes the others.
    row.optionalIdentitiesJson = QStringLiteral("[{");
    EXPECT_FALSE(ContactRowMapper::identityRecords(row, [](const json::Json&) {
                     return false;
                 }).has_value());
    EXPECT_FALSE(ContactRowMapper::fromRow(row).has_value());
}

TEST(ContactRowMapper, APhoneContactKeepsItsCustomNameAndPresentsIt)
{
    Contact fields;
    fields.userId = QStringLiteral("pb-1");
    fields.isPhoneContact = true;
    fields.phoneContactIdentifier = QStringLiteral("pb-1");
    fields.phoneContactCustomName = QStringLiteral("Maria Luisa");
    const Contact contact = Contact::make(fields, QStringLiteral("-"), std::nullopt, std::nullopt);
    const ContactRow row = ContactRowMapper::toRow(contact);
    EXPECT_EQ(row.firstName, QStringLiteral("Maria"));
    EXPECT_EQ(row.lastName, QString());
    EXPECT_TRUE(row.isPhoneContact);
    EXPECT_FALSE(row.hasOndrelAccount);
    EXPECT_EQ(row.phoneContactCustomName, QStringLiteral("Maria Luisa"));
    EXPECT_EQ(row.imageUrl, contact.displayImageUrl());
    auto back = ContactRowMapper::fromRow(row);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, contact);
}

} // namespace
