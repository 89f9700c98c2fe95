// What creating a conversation sends, the statistics and member lists that come back about one,
// and the per-conversation notification settings that muting sends back whole.
#include "second_api_client/models/channel_users_not_allowed_receive_notifications.h"
#include "second_api_client/models/conversation_settings.h"
#include "second_api_client/models/conversation_summary.h"
#include "second_api_client/models/create_named_conversation.h"
#include "second_api_client/models/user_engagement_summary.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

RoleAssignment invite(RoleAssignmentValueType type, const QString& value, RoleAssignmentRole role)
{
    return *RoleAssignment::make(
        [&](RoleAssignmentBuilder& b) { b.valueType(type).uniqueValue(value).role(role); });
}

} // namespace

TEST(CreateNamedConversation, SendsAllThirteenKeysWithTheFixedOnesNull)
{
    auto body = CreateNamedConversation::make([](CreateNamedConversationBuilder& b) {
        b.workspaceGuid(u"w-1"_qs).name(u"Launch"_qs);
        b.visibility(CreateNamedConversationVisibility::private_);
        // Whatever a caller puts here, creation never sends an image or colours.
        b.imageUrl(u"https://img.example/x.png"_qs).backgroundColor(u"fff"_qs);
        b.users(wire::List<RoleAssignment>{
            invite(RoleAssignmentValueType::emailaddress, u"ada@example.com"_qs,
                   RoleAssignmentRole::member),
            invite(RoleAssignmentValueType::userguid, u"u-2"_qs, RoleAssignmentRole::guest)});
    });
    ASSERT_TRUE(body) << body.error().toString().toStdString();
    EXPECT_EQ(body->type(), CreateNamedConversationType::namedconversation);
    EXPECT_EQ(body->toJson()->dump(),
              R"({"workspace_guid":"w-1","users":[)"
              R"({"value_type":"emailAddress","unique_value":"ada@example.com","role":"member",)"
              R"("required_for_active_span":true},)"
              R"({"value_type":"userGuid","unique_value":"u-2","role":"guest",)"
              R"("required_for_active_span":true}],)"
              R"("description":null,"background_color":null,"text_color":null,)"
              R"("image_url":null,"post_rule":null,"type":"namedConversation",)"
              R"("sms_phone":null,"name":"Launch","is_private":null,)"
              R"("visibility":"private","default_role":null})");

    // A role outside the five is written as null.
    EXPECT_TRUE((*invite(RoleAssignmentValueType::phonenumber, u"+1555"_qs,
                         RoleAssignmentRole::swaggerGeneratedUnknown)
                      .toJson())["role"]
                    .is_null());
    // The name is what the conversation is called: never sent without one.
    EXPECT_FALSE(CreateNamedConversation::make(
        [](CreateNamedConversationBuilder& b) { b.workspaceGuid(u"w-1"_qs); }));
}

TEST(ConversationAnswers, ReadTheirRealsAndListsAndFailOnAMissingRequiredKey)
{
    struct Case
    {
        const char* what;
        std::function<bool(const Json&)> reads;
        const char* json;
        bool ok;
    };
    const auto as = []<class T>(std::type_identity<T>) {
        return [](const Json& json) { return T::fromJson(json).has_value(); };
    };
    const auto engagement = as(std::type_identity<UserEngagementSummary>{});
    const auto notNotified = as(std::type_identity<ChannelUsersNotAllowedReceiveNotifications>{});
    const auto summary = as(std::type_identity<ConversationSummary>{});
    const char* const counters =
        R"("messages_by_other_users_count": 1, "messages_by_other_users_duration_ms": 2,
           "messages_by_other_users_heard_ms": 3, "voice_messages_sent_count": 4,
           "voice_messages_sent_duration_ms": 5, "attachment_only_messages_sent_count": 7,
           "messages_by_other_users_caught_up_count": 8)";
    const std::string fullEngagement =
        std::string(R"({"user_id": "u", "text_messages_sent_count": 6, )") + counters + "}";
    const std::string noTextCount = std::string(R"({"user_id": "u", )") + counters + "}";
    const Case cases[] = {
        {"engagement complete", engagement, fullEngagement.c_str(), true},
        {"engagement without text_messages_sent_count", engagement, noTextCount.c_str(), false},
        {"not-notified without users_v2", notNotified,
         R"({"creator_id": "u", "creator_name": "Ada", "channel_id": "c", "channel_name": "L",
             "workspace_id": "w", "users": [{"user_id": "u-2", "phone": "+1"}]})",
         true},
        {"not-notified without workspace_id", notNotified,
         R"({"creator_id": "u", "creator_name": "Ada", "channel_id": "c", "channel_name": "L"})",
         false},
        {"not-notified with a null user", notNotified,
         R"({"creator_id": "u", "creator_name": "Ada", "channel_id": "c", "channel_name": "L",
             "workspace_id": "w", "users": [null]})",
         false},
        {"summary of no span", summary, R"({"channel_id": "c", "span_id": null})", true},
        {"summary item without text", summary,
         R"({"channel_id": "c", "items": [{"user_id": "u", "type": "note"}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reads(Json::parse(c.json)), c.ok);
    }

    auto summed = UserEngagementSummary::fromJson(Json::parse(fullEngagement));
    EXPECT_EQ(summed->voiceMessagesSentCount(), 4.0);
    EXPECT_EQ((*summed->toJson())["voice_messages_sent_count"].dump(), "4.0");
    auto users = ChannelUsersNotAllowedReceiveNotifications::fromJson(Json::parse(
        R"({"creator_id": "u", "creator_name": "Ada", "channel_id": "c", "channel_name": "L",
            "workspace_id": "w", "users": [{"user_id": "u-2", "phone": "+1"}]})"));
    EXPECT_TRUE(users->usersV2().isEmpty());
    EXPECT_EQ(users->users().at(0).userId(), u"u-2");
    auto items = ConversationSummary::fromJson(Json::parse(
        R"({"channel_id": "c", "items": [{"user_id": "u", "text": "t", "type": "ACTION-ITEM"}]})"));
    EXPECT_EQ(items->items().at(0).type(), ConversationSummaryItemType::actionItem);
    EXPECT_FALSE(items->spanId());
}

// Muting one conversation sends the user's whole list back: a state this client cannot name must
// come back as it was, not as null or "normal".
TEST(ConversationSettings, MutingOneKeepsEveryOtherStateAsItCame)
{
    const Json list = Json::parse(
        R"([{"channel_id": "c-1", "state": "muted", "sound_standard": "chime"},
            {"channel_id": "c-2", "state": "Normal"},
            {"channel_id": "c-3", "state": "snoozed_until_morning", "sound_reply": "pop"},
            {"channel_id": "c-4", "state": 2},
            {"channel_id": "c-5"}])");
    auto read = transfer::fromJson<wire::List<ConversationSettings>>(list);
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    using S = ConversationSettingsState;
    const S expected[] = {S::muted, S::normal, S::swaggerGeneratedUnknown,
                          S::swaggerGeneratedUnknown, S::swaggerGeneratedUnknown};
    for (qsizetype i = 0; i < read->size(); ++i) {
        EXPECT_EQ(conversationSettingsStateOf(read->at(i)), expected[i]) << i;
    }

    std::vector<ConversationSettings> sent;
    for (const ConversationSettings& entry : *read) {
        sent.push_back(entry.channelId() == u"c-2" ? withConversationSettingsState(entry, S::muted)
                       : entry.channelId() == u"c-1"
                           ? withConversationSettingsState(entry, S::normal)
                           : entry);
    }
    EXPECT_EQ(transfer::toJson(wire::List<ConversationSettings>(sent))->dump(),
              R"([{"channel_id":"c-1","state":"normal","sound_standard":"chime",)"
              R"("sound_urgent":null,"sound_reply":null},)"
              R"({"channel_id":"c-2","state":"muted","sound_standard":null,"sound_urgent":null,)"
              R"("sound_reply":null},)"
              R"({"channel_id":"c-3","state":"snoozed_until_morning","sound_standard":null,)"
              R"("sound_urgent":null,"sound_reply":"pop"},)"
              R"({"channel_id":"c-4","state":2,"sound_standard":null,"sound_urgent":null,)"
              R"("sound_reply":null},)"
              R"({"channel_id":"c-5","state":null,"sound_standard":null,"sound_urgent":null,)"
              R"("sound_reply":null}])");
    // Asking for the unknown value changes nothing.
    EXPECT_EQ(withConversationSettingsState(read->at(2), S::swaggerGeneratedUnknown), read->at(2));
    EXPECT_FALSE(ConversationSettings::fromJson(Json::parse(R"({"state": "muted"})")));
}
