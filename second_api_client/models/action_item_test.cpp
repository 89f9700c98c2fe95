// Action items, their pages and request bodies: the departures from the family (a direction
// that defaults to `newer`, an id page whose times stay text) and the failures that fail a page.
#include "second_api_client/models/action_item.h"
#include "second_api_client/models/create_action_item_payload.h"
#include "second_api_client/models/create_suggestions_from_messages_payload.h"
#include "second_api_client/models/get_action_items_by_ids_payload.h"
#include "second_api_client/models/list_action_items_ids_response.h"
#include "second_api_client/models/list_action_items_response.h"
#include "second_api_client/models/update_action_item_payload.h"
#include "second_api_client/models/update_action_item_status_payload.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

Json item()
{
    return Json::parse(R"({
        "id": "ai-1", "title": "Send the deck", "status": "DONE", "notes_text": "before Friday",
        "creator_id": "u1", "source_message_id": "m9", "last_updated_by": "u2",
        "assigned_to": "u3", "container_id": "c1", "container_type": "channel",
        "workspace_id": "w1", "due_date": "2024-05-03T17:00:00.000Z",
        "created_at": "2024-05-01T10:00:00.000Z", "updated_at": "2024-05-02T08:30:00.250Z",
        "unknown_key": [1, 2]})");
}

} // namespace

TEST(ActionItem, ReadsARealisticItemAndWritesItBackInTableOrder)
{
    auto read = ActionItem::fromJson(item());
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    EXPECT_EQ(read->status(), ActionItemStatus::done) << "wire texts match ignoring case";
    EXPECT_EQ(read->containerType(), ActionItemContainerType::channel);
    EXPECT_EQ(read->dueDate()->toIso8601String(), u"2024-05-03T17:00:00.000Z"_qs);
    EXPECT_FALSE(read->deletedAt());

    const Json written = *read->toJson();
    EXPECT_EQ(
        written.dump(),
        R"({"id":"ai-1","title":"Send the deck","status":"done","notes_text":"before Friday",)"
        R"("creator_id":"u1","source_message_id":"m9","last_updated_by":"u2",)"
        R"("assigned_to":"u3","container_id":"c1","container_type":"channel",)"
        R"("workspace_id":"w1","due_date":"2024-05-03T17:00:00.000Z",)"
        R"("created_at":"2024-05-01T10:00:00.000Z","updated_at":"2024-05-02T08:30:00.250Z",)"
        R"("deleted_at":null})");
    auto again = ActionItem::fromJson(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *read);
    EXPECT_EQ(again->hash(), read->hash());

    // A status the table lacks reads as unknown and is written back as null.
    Json odd = item();
    odd["status"] = "archived";
    odd["container_type"] = 3;
    auto unknown = ActionItem::fromJson(odd);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status(), ActionItemStatus::swaggerGeneratedUnknown);
    EXPECT_EQ(unknown->containerType(), ActionItemContainerType::swaggerGeneratedUnknown);
    EXPECT_TRUE((*unknown->toJson())["status"].is_null());
}

TEST(ActionItem, BrokenRequiredOrDateFieldsFailTheRead)
{
    struct Case
    {
        const char* key;
        Json value;
    };
    const Case cases[] = {
        {"id", nullptr},
        {"title", 5},
        {"creator_id", nullptr},
        {"last_updated_by", Json::array()},
        {"workspace_id", nullptr},
        {"created_at", "yesterday"},
        {"updated_at", nullptr},
        {"due_date", "soon"},
        {"deleted_at", 1714557600000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Json broken = item();
        broken[c.key] = c.value;
        EXPECT_FALSE(ActionItem::fromJson(broken));
    }
    Json missing = item();
    missing.erase("updated_at");
    EXPECT_FALSE(ActionItem::fromJson(missing));
}

TEST(ListActionItemsResponse, FiltersDirectionDefaultsToNewerAndOneBadItemFailsThePage)
{
    struct Case
    {
        const char* filters;
        ListActionItemsFiltersDirection direction;
    };
    using D = ListActionItemsFiltersDirection;
    const Case cases[] = {
        {R"({})", D::newer},
        {R"({"direction":null})", D::newer},
        {R"({"direction":1})", D::newer},
        {R"({"direction":"OLDER"})", D::older},
        {R"({"direction":"sideways"})", D::swaggerGeneratedUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filters);
        Json page = Json::object();
        page["filters"] = Json::parse(c.filters);
        auto read = ListActionItemsResponse::fromJson(page);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->filters()->direction(), c.direction);
        EXPECT_EQ(read->filters()->status(), ListActionItemsFiltersStatus::swaggerGeneratedUnknown);
    }

    auto empty = ListActionItemsResponse::fromJson(Json::parse(R"({"results_count":40})"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->results().isEmpty());
    EXPECT_EQ(empty->resultsCount(), 40.0);
    EXPECT_FALSE(empty->filters());
    EXPECT_EQ(empty->toJson()->dump(),
              R"({"next_cursor":null,"has_more":null,"results_count":40.0,"total":null,)"
              R"("filters":null,"results":[]})");

    Json page = Json::object();
    page["next_cursor"] = "cur-2";
    page["results"] = Json::array({item(), item()});
    auto full = ListActionItemsResponse::fromJson(page);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->results().size(), 2);
    page["results"][1] = "ai-2";
    EXPECT_FALSE(ListActionItemsResponse::fromJson(page)) << "a result that is not an object";
    page["results"][1] = item();
    page["results"][1].erase("title");
    EXPECT_FALSE(ListActionItemsResponse::fromJson(page)) << "one broken item fails the page";
    page["results"] = Json::array();
    page["filters"] = "newer";
    EXPECT_FALSE(ListActionItemsResponse::fromJson(page)) << "filters that are not an object";
}

TEST(ListActionItemsIdsResponse, KeepsTheChangeTimeAsTheTextReceived)
{
    auto page = ListActionItemsIdsResponse::fromJson(
        Json::parse(R"({"next_cursor":"c","has_more":true,"results":[)"
                    R"({"id":"ai-1","updated_at":"2024-05-02T10:00:00.5+02:00"},)"
                    R"({"id":"ai-2","updated_at":"not a date at all"}]})"));
    ASSERT_TRUE(page) << page.error().toString().toStdString();
    ASSERT_EQ(page->results().size(), 2);
    EXPECT_EQ(page->results().at(0).updatedAt(), u"2024-05-02T10:00:00.5+02:00"_qs);
    EXPECT_EQ(page->results().at(1).updatedAt(), u"not a date at all"_qs);
    EXPECT_EQ((*page->toJson())["results"][0].dump(),
              R"({"id":"ai-1","updated_at":"2024-05-02T10:00:00.5+02:00"})");
    EXPECT_FALSE(ListActionItemsIdsResponse::fromJson(
        Json::parse(R"({"results":[{"id":"ai-1","updated_at":null}]})")));
}

TEST(ActionItemPayloads, AreWrittenWithEveryKeyInOrder)
{
    auto loose = CreateActionItemPayload::make(
        [](CreateActionItemPayloadBuilder& b) { b.title(u"Call back"_qs).workspaceId(u"w1"_qs); });
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->toJson()->dump(),
              R"({"title":"Call back","notes_text":null,"assigned_to":null,"due_date":null,)"
              R"("container_id":null,"container_type":null,"source_message_id":null,)"
              R"("workspace_id":"w1"})");

    auto inConversation = CreateActionItemPayload::make([](CreateActionItemPayloadBuilder& b) {
        b.title(u"Call back"_qs)
            .workspaceId(u"w1"_qs)
            .containerId(u"c1"_qs)
            .containerType(CreateActionItemPayloadContainerType::channel)
            .dueDate(u"2024-05-03T17:00:00.000Z"_qs);
    });
    const Json written = *inConversation->toJson();
    EXPECT_EQ(written["container_type"], "channel");
    EXPECT_EQ(written["due_date"], "2024-05-03T17:00:00.000Z") << "the caller's text, unchanged";

    auto update = UpdateActionItemPayload::make(
        [](UpdateActionItemPayloadBuilder& b) { b.title(u"Renamed"_qs); });
    EXPECT_EQ(update->toJson()->dump(),
              R"({"title":"Renamed","notes_text":null,"assigned_to":null,"due_date":null})");

    auto status = UpdateActionItemStatusPayload::make([](UpdateActionItemStatusPayloadBuilder& b) {
        b.status(UpdateActionItemStatusPayloadStatus::done);
    });
    EXPECT_EQ(status->toJson()->dump(), R"({"status":"done"})");

    auto byIds = GetActionItemsByIdsPayload::make(
        [](GetActionItemsByIdsPayloadBuilder& b) { b.ids().add(u"a"_qs).add(u"b"_qs); });
    EXPECT_EQ(byIds->toJson()->dump(), R"({"ids":["a","b"]})");
    auto suggestions = CreateSuggestionsFromMessagesPayload::make(
        [](CreateSuggestionsFromMessagesPayloadBuilder& b) { b.messageIds().add(u"m1"_qs); });
    EXPECT_EQ(suggestions->toJson()->dump(), R"({"message_ids":["m1"]})");

    EXPECT_EQ(transfer::textFormOf(ActionItemStatus::done), u"ActionItemStatus.done"_qs);
}
