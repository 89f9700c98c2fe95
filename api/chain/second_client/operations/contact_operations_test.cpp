// The contact operations on the wire: the search body, the change index with and without a time,
// hashed-address discovery and the public card.
#include "api/chain/second_client/second_client_fixture.h"
#include "second_api_client/models/contact.h"
#include "second_api_client/models/contact_info_response.h"
#include "second_api_client/models/create_contact_info.h"
#include "second_api_client/models/public_contact_info.h"
#include "second_api_client/models/user_index.h"
#include "second_api_client/models/user_search_parameters.h"
#include "second_api_client/operations/contact_operations.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

TEST(ContactOperations, SearchSendsTheIdsAndReadsEveryContact)
{
    SecondClientHarness h;
    const ContactOperations ops(h.swagger);
    h.server->enqueue(ScriptedResponse::json(
        200, R"([{"user_guid":"u2","first_name":"Grace","last_name":"Hopper","voice_gender":"m",)"
             R"("created_at":"2024-05-01T10:00:00Z","is_allowed_to_receive_notification":true}])"));
    const auto search = *UserSearchParameters::make(
        [](UserSearchParametersBuilder& b) { b.userGuids().add(u"u2"_qs).add(u"u3"_qs); });
    auto contacts = testkit::runTask(ops.contactsPost(search));
    ASSERT_TRUE(contacts) << contacts.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/contacts HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body,
              R"({"query":null,"user_guids":["u2","u3"],"last_updated":null})");
    ASSERT_EQ(contacts->body->size(), 1);
    const Contact grace = (*contacts->body)[0];
    EXPECT_EQ(grace.voiceGender(), ContactVoiceGender::m);
    EXPECT_TRUE(grace.languages().toVector().empty());

    // One contact that does not read fails the whole answer.
    h.server->enqueue(ScriptedResponse::json(
        200, R"([{"user_guid":"u2","first_name":"Grace","last_name":"Hopper","created_at":null,)"
             R"("is_allowed_to_receive_notification":true}])"));
    EXPECT_FALSE(testkit::runTask(ops.contactsPost(search)));
}

TEST(ContactOperations, TheChangeIndexAsksFromATimeOnlyWhenGivenOne)
{
    SecondClientHarness h;
    const ContactOperations ops(h.swagger);
    h.server->setDefaultResponse(
        ScriptedResponse::json(200, R"([{"id":"u2","last_updated_at":"2024-05-01T10:00:00Z"}])"));
    auto all = testkit::runTask(ops.v3ContactIdsGet(std::nullopt));
    ASSERT_TRUE(all) << all.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/v3/contact-ids HTTP/1.1");
    EXPECT_EQ((*all->body)[0].id(), u"u2"_qs);

    ASSERT_TRUE(testkit::runTask(ops.v3ContactIdsGet(u"2024-05-01T10:00:00.000Z"_qs)));
    EXPECT_EQ(h.lastRequest().requestLine,
              "GET /api/v3/contact-ids?last_updated_at=2024-05-01T10%3A00%3A00.000Z HTTP/1.1");
}

TEST(ContactOperations, DiscoveryAndThePublicCard)
{
    SecondClientHarness h;
    const ContactOperations ops(h.swagger);
    h.server->enqueue(ScriptedResponse::json(
        200, R"({"contacts":[{"hashed_value":"h1","registered_for_notifications":false}]})"));
    const auto hashed = *CreateContactInfo::make(
        [](CreateContactInfoBuilder& b) { b.hashedValues().add(u"h1"_qs).add(u"h2"_qs); });
    auto found = testkit::runTask(ops.contactInfoPost(hashed));
    ASSERT_TRUE(found) << found.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().body, R"({"hashed_values":["h1","h2"]})");
    EXPECT_FALSE(found->body->contacts()[0].existingUserId());

    h.server->enqueue(ScriptedResponse::json(200, R"({"first_name":"Ada","last_name":"L"})"));
    auto card = testkit::runTask(ops.publicContactUserIdGet(u"u/1"_qs));
    ASSERT_TRUE(card);
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/public/contact/u%2F1 HTTP/1.1");
    EXPECT_EQ(card->body->firstName(), u"Ada"_qs);
}
