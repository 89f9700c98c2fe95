// The inbox: a notification with its nested parts, the page with its echoed filter, and what
// makes either fail.
#include "second_api_client/models/inbox_notification.h"
#include "second_api_client/models/inbox_notification_mark_all_as_read_unread_response.h"
#include "second_api_client/models/inbox_notification_mark_as_read_dto.h"
#include "second_api_client/models/inbox_notification_response.h"
#include "second_api_client/models/inbox_notifications_get_type.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

Json invitation()
{
    return Json::parse(R"({
        "_id": "n1", "user_id": "u1", "type": "workspace.user.invited", "workspace_id": "w1",
        "from_user_id": "u2", "message": "Ana invited 3 people to Design",
        "created_at": "2024-05-01T10:00:00.000Z", "last_updated_at": "2024-05-01T10:00:00.000Z",
        "category": "workspace", "action_url": "https://example.test/w/w1",
        "invite_users_info": {"invite_type": "email", "invited_email": "bo@example.test",
                              "total_invited": 3, "invited_token": "tok-1"}})");
}

Json nameChange()
{
    return Json::parse(R"({
        "_id": "n2", "user_id": "u1", "type": "channel.updated", "channel_id": "c1",
        "message": "Standup was renamed", "created_at": "2024-05-02T09:00:00Z",
        "last_updated_at": "2024-05-02T09:00:00Z", "category": "general", "is_read": true,
        "data_changed_info": {"data_changed_type": "name", "entity_type": "channel",
                              "entity_id": "c1", "from_value": "Daily", "to_value": "Standup"}})");
}

} // namespace

TEST(InboxNotification, ReadsNestedPartsAndWritesEveryKeyBack)
{
    auto invited = InboxNotification::fromJson(invitation());
    ASSERT_TRUE(invited) << invited.error().toString().toStdString();
    EXPECT_EQ(invited->id(), u"n1"_qs);
    EXPECT_EQ(invited->type(), InboxNotificationType::workspaceUserInvited);
    EXPECT_EQ(invited->category(), InboxNotificationCategory::workspace);
    EXPECT_FALSE(invited->isRead()) << "a missing read flag stays unset, not false";
    ASSERT_TRUE(invited->inviteUsersInfo());
    EXPECT_EQ(invited->inviteUsersInfo()->inviteType(), InviteUsersInfoInviteType::email);
    EXPECT_EQ(invited->inviteUsersInfo()->totalInvited(), 3.0);
    EXPECT_FALSE(invited->dataChangedInfo());

    const Json written = *invited->toJson();
    EXPECT_EQ(written.size(), 19u);
    EXPECT_EQ(written.begin().key(), "_id");
    EXPECT_TRUE(written["is_read"].is_null());
    EXPECT_TRUE(written["data_changed_info"].is_null());
    EXPECT_EQ(written["invite_users_info"].dump(),
              R"({"invite_type":"email","invited_email":"bo@example.test","invited_phone":null,)"
              R"("invited_user_id":null,"total_invited":3.0,"invited_token":"tok-1"})");
    EXPECT_EQ(*InboxNotification::fromJson(written), *invited);

    auto renamed = InboxNotification::fromJson(nameChange());
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->isRead(), true);
    EXPECT_EQ(renamed->dataChangedInfo()->dataChangedType(), DataChangedInfoDataChangedType::name);
    EXPECT_EQ(renamed->dataChangedInfo()->entityType(), DataChangedInfoEntityType::channel);
    EXPECT_EQ(renamed->dataChangedInfo()->toValue(), u"Standup"_qs);
    EXPECT_NE(*renamed, *invited);
}

TEST(InboxNotification, TypeTextsMatchWholeIgnoringCase)
{
    struct Case
    {
        const char* text;
        InboxNotificationType type;
    };
    using T = InboxNotificationType;
    const Case cases[] = {
        {"workspace.user.join.requested", T::workspaceUserJoinRequested},
        {"WORKSPACE.USER.JOIN.REQUESTED", T::workspaceUserJoinRequested},
        {"Workspace.Findable-Channel.Created", T::workspaceFindableChannelCreated},
        {"channel.users.added", T::channelUsersAdded},
        {"channel.user.added", T::swaggerGeneratedUnknown},
        {"workspace.user", T::swaggerGeneratedUnknown},
        {"", T::swaggerGeneratedUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json json = invitation();
        json["type"] = c.text;
        auto read = InboxNotification::fromJson(json);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->type(), c.type);
        if (c.type == T::swaggerGeneratedUnknown) {
            EXPECT_TRUE((*read->toJson())["type"].is_null());
        }
    }
    EXPECT_EQ(transfer::wireTextOf(InboxNotificationsGetType::generalMessageForwarded),
              u"general.message.forwarded"_qs);
    EXPECT_EQ(transfer::textFormOf(InboxNotificationType::channelDeleted),
              u"InboxNotificationType.channelDeleted"_qs);
}

TEST(InboxNotification, BrokenFieldsFailTheRead)
{
    const std::pair<const char*, Json> cases[] = {
        {"_id", nullptr},
        {"user_id", 7},
        {"message", nullptr},
        {"created_at", "May 1st"},
        {"last_updated_at", nullptr},
        {"invite_users_info", "email"},
        {"data_changed_info", Json::array()},
        {"is_read", "yes"},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        Json broken = invitation();
        broken[key] = value;
        EXPECT_FALSE(InboxNotification::fromJson(broken));
    }
    Json noMessage = invitation();
    noMessage.erase("message");
    EXPECT_FALSE(InboxNotification::fromJson(noMessage));
}

TEST(InboxNotificationResponse, CountsAreRealsAndAnEmptyFilterTakesItsDefaults)
{
    auto page = InboxNotificationResponse::fromJson(
        Json::parse(R"({"filters":{},"total_results":120,"total_unread":3})"));
    ASSERT_TRUE(page) << page.error().toString().toStdString();
    EXPECT_EQ(page->totalResults(), 120.0);
    EXPECT_EQ(page->totalUnread(), 3.0);
    EXPECT_TRUE(page->results().isEmpty());
    const InboxNotificationFilter filters = page->filters();
    EXPECT_EQ(filters.direction(), InboxNotificationFilterDirection::newer);
    EXPECT_EQ(filters.category(), InboxNotificationFilterCategory::swaggerGeneratedUnknown);
    EXPECT_EQ(filters.type(), InboxNotificationFilterType::swaggerGeneratedUnknown);
    EXPECT_FALSE(filters.skip() || filters.limit() || filters.date());
    EXPECT_EQ(page->toJson()->dump(),
              R"({"filters":{"skip":null,"limit":null,"direction":"newer","category":null,)"
              R"("type":null,"date":null},"total_results":120.0,"total_unread":3.0,"results":[]})");

    Json full = Json::parse(
        R"({"filters":{"skip":0,"limit":50,"direction":"older","category":"MENTIONS",)"
        R"("type":"general.user.tagged","date":1714557600000},"total_results":2,"total_unread":1})");
    full["results"] = Json::array({invitation(), nameChange()});
    auto read = InboxNotificationResponse::fromJson(full);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->filters().direction(), InboxNotificationFilterDirection::older);
    EXPECT_EQ(read->filters().category(), InboxNotificationFilterCategory::mentions);
    EXPECT_EQ(read->filters().type(), InboxNotificationFilterType::generalUserTagged);
    EXPECT_EQ(read->filters().date(), 1714557600000.0);
    EXPECT_EQ(read->results().size(), 2);

    struct Broken
    {
        const char* why;
        std::function<void(Json&)> change;
    };
    const Broken broken[] = {
        {"no filters", [](Json& j) { j.erase("filters"); }},
        {"filters not an object", [](Json& j) { j["filters"] = "newest"; }},
        {"unread as text", [](Json& j) { j["total_unread"] = "1"; }},
        {"a null notification", [](Json& j) { j["results"][1] = nullptr; }},
        {"one notification without text", [](Json& j) { j["results"][0].erase("message"); }},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.why);
        Json json = full;
        b.change(json);
        EXPECT_FALSE(InboxNotificationResponse::fromJson(json));
    }
}

TEST(InboxNotificationMarks, WriteTheFlagAndReadTheCount)
{
    auto read = InboxNotificationMarkAsReadDto::make(
        [](InboxNotificationMarkAsReadDtoBuilder& b) { b.isRead(false); });
    EXPECT_EQ(read->toJson()->dump(), R"({"is_read":false})");
    auto updated =
        InboxNotificationMarkAllAsReadUnreadResponse::fromJson(Json::parse(R"({"updated":7})"));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->updated(), 7.0);
    EXPECT_FALSE(InboxNotificationMarkAllAsReadUnreadResponse::fromJson(Json::object()));
}
