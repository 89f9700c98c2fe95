// The action-item operations on the wire: which query keys each list sends (and never sends),
// the real-valued limit, the fixed container segment, and the answers each decodes.
#include "api/chain/second_client/second_client_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "second_api_client/models/action_item.h"
#include "second_api_client/models/create_action_item_payload.h"
#include "second_api_client/models/create_suggestions_from_messages_payload.h"
#include "second_api_client/models/get_action_items_by_ids_payload.h"
#include "second_api_client/models/list_action_items_ids_response.h"
#include "second_api_client/models/list_action_items_response.h"
#include "second_api_client/models/update_action_item_payload.h"
#include "second_api_client/models/update_action_item_status_payload.h"
#include "second_api_client/operations/action_item_operations.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

const QByteArray kItem =
    R"({"id":"ai 1","title":"Send the deck","status":"todo","creator_id":"u1",)"
    R"("last_updated_by":"u1","container_id":"C","container_type":"channel","workspace_id":"w1",)"
    R"("created_at":"2024-05-01T10:00:00.000Z","updated_at":"2024-05-02T10:00:00.000Z"})";

const QByteArray kDeleted =
    R"({"id":"ai 1","title":"Send the deck","status":"done","creator_id":"u1",)"
    R"("last_updated_by":"u1","workspace_id":"w1","created_at":"2024-05-01T10:00:00.000Z",)"
    R"("updated_at":"2024-05-02T10:00:00.000Z","deleted_at":"2024-05-03T09:00:00.000Z"})";

using PageCall =
    std::function<QCoro::Task<SwaggerResult<ListActionItemsResponse>>(const ActionItemOperations&)>;

} // namespace

TEST(ActionItemOperations, ListsSendOnlyTheirOwnQueryKeysWithTheLimitAsAReal)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, R"({"results":[]})"));
    const ActionItemOperations ops(h.swagger);
    struct Case
    {
        const char* why;
        PageCall call;
        QByteArray target;
    };
    const Case cases[] = {
        {"mine with nothing", [](auto& o) { return o.actionItemsMineGet(); },
         "/api/action-items/mine"},
        {"mine with only a limit", [](auto& o) { return o.actionItemsMineGet({}, 40.0); },
         "/api/action-items/mine?limit=40.0"},
        {"mine with everything",
         [](auto& o) {
             return o.actionItemsMineGet(ActionItemsMineGetDirection::older, 100.0,
                                         u"2024-05-01T10:00:00.001Z"_qs,
                                         ActionItemsMineGetStatus::todo);
         },
         "/api/action-items/mine?direction=older&limit=100.0&date=2024-05-01T10%3A00%3A00.001Z"
         "&status=todo"},
        {"an unknown status is left out",
         [](auto& o) {
             return o.actionItemsMineGet(ActionItemsMineGetDirection::swaggerGeneratedUnknown,
                                         std::nullopt, std::nullopt,
                                         ActionItemsMineGetStatus::swaggerGeneratedUnknown);
         },
         "/api/action-items/mine"},
        {"a conversation's items are always the newer ones",
         [](auto& o) {
             return o.actionItemsContainerTypeContainerIdGet(
                 u"C"_qs, 100.0, ActionItemsContainerTypeContainerIdGetStatus::done);
         },
         "/api/action-items/channel/C?direction=newer&limit=100.0&status=done"},
        {"a container id is one segment",
         [](auto& o) { return o.actionItemsContainerTypeContainerIdGet(u"a/b"_qs); },
         "/api/action-items/channel/a%2Fb?direction=newer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto answer = testkit::runTask(c.call(ops));
        ASSERT_TRUE(answer) << answer.error().toString().toStdString();
        EXPECT_TRUE(answer->body->results().isEmpty());
        EXPECT_EQ(h.lastRequest().method, "GET");
        EXPECT_EQ(h.lastRequest().target, c.target);
    }

    h.server->setDefaultResponse(ScriptedResponse::json(
        200,
        R"({"next_cursor":"n2","results":[{"id":"ai 1","updated_at":"2024-05-02T10:00:00Z"}]})"));
    auto withCursor = testkit::runTask(ops.actionItemsContainerTypeContainerIdIdsGet(
        u"C"_qs, ActionItemsContainerTypeContainerIdIdsGetDirection::newer, 40.0, std::nullopt,
        u"cur 1"_qs));
    ASSERT_TRUE(withCursor);
    EXPECT_EQ(h.lastRequest().target,
              "/api/action-items/channel/C/ids?direction=newer&limit=40.0&starting_after=cur%201");
    EXPECT_EQ(withCursor->body->results().at(0).updatedAt(), u"2024-05-02T10:00:00Z"_qs);
    ASSERT_TRUE(testkit::runTask(ops.actionItemsContainerTypeContainerIdIdsGet(
        u"C"_qs, ActionItemsContainerTypeContainerIdIdsGetDirection::newer, 40.0,
        u"2024-05-02T10:00:00.001Z"_qs)));
    EXPECT_EQ(h.lastRequest().target, "/api/action-items/channel/C/ids?direction=newer&limit=40.0"
                                      "&date=2024-05-02T10%3A00%3A00.001Z");
}

TEST(ActionItemOperations, SingleItemsTravelWithTheirBodiesAndDecodeAsActionItems)
{
    SecondClientHarness h;
    const ActionItemOperations ops(h.swagger);
    h.server->enqueue(ScriptedResponse::json(200, "[" + kItem + "," + kItem + "]"));
    h.server->enqueue(ScriptedResponse::json(200, kItem));
    h.server->enqueue(ScriptedResponse::json(201, kItem));
    h.server->enqueue(ScriptedResponse::json(200, kItem));
    h.server->enqueue(ScriptedResponse::json(200, kItem));
    h.server->enqueue(ScriptedResponse::json(200, kDeleted));
    h.server->enqueue(ScriptedResponse::json(202, R"({"queued":2})"));

    const auto byIds = *GetActionItemsByIdsPayload::make(
        [](GetActionItemsByIdsPayloadBuilder& b) { b.ids().add(u"ai 1"_qs).add(u"ai 2"_qs); });
    auto list = testkit::runTask(ops.actionItemsContainerTypeContainerIdByIdPost(u"C"_qs, byIds));
    ASSERT_TRUE(list) << list.error().toString().toStdString();
    EXPECT_EQ(list->body->size(), 2);
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/action-items/channel/C/by-id HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"ids":["ai 1","ai 2"]})");

    auto one = testkit::runTask(ops.actionItemsIdGet(u"ai 1"_qs));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->body->status(), ActionItemStatus::todo);
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/action-items/ai%201 HTTP/1.1");

    const auto create = *CreateActionItemPayload::make([](CreateActionItemPayloadBuilder& b) {
        b.title(u"Send the deck"_qs).workspaceId(u"w1"_qs).containerId(u"C"_qs);
        b.containerType(CreateActionItemPayloadContainerType::channel);
    });
    ASSERT_TRUE(testkit::runTask(ops.actionItemsPost(create)));
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/action-items HTTP/1.1");
    EXPECT_EQ(h.lastRequest().header("content-type"), "application/json");
    EXPECT_EQ(nlohmann::ordered_json::parse(h.lastRequest().body.toStdString())["container_type"],
              "channel");

    const auto edit = *UpdateActionItemPayload::make(
        [](UpdateActionItemPayloadBuilder& b) { b.title(u"Send the new deck"_qs); });
    ASSERT_TRUE(testkit::runTask(ops.actionItemsIdPut(u"ai 1"_qs, edit)));
    EXPECT_EQ(h.lastRequest().requestLine, "PUT /api/action-items/ai%201 HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"title":"Send the new deck","notes_text":null,)"
                                    R"("assigned_to":null,"due_date":null})");

    const auto done =
        *UpdateActionItemStatusPayload::make([](UpdateActionItemStatusPayloadBuilder& b) {
            b.status(UpdateActionItemStatusPayloadStatus::done);
        });
    ASSERT_TRUE(testkit::runTask(ops.actionItemsIdStatusPatch(u"ai 1"_qs, done)));
    EXPECT_EQ(h.lastRequest().requestLine, "PATCH /api/action-items/ai%201/status HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"status":"done"})");

    auto deleted = testkit::runTask(ops.actionItemsIdDelete(u"ai 1"_qs));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(h.lastRequest().requestLine, "DELETE /api/action-items/ai%201 HTTP/1.1");
    EXPECT_TRUE(h.lastRequest().body.isEmpty());
    ASSERT_TRUE(deleted->body->deletedAt());
    EXPECT_EQ(deleted->body->deletedAt()->toIso8601String(), u"2024-05-03T09:00:00.000Z"_qs);

    const auto messages = *CreateSuggestionsFromMessagesPayload::make(
        [](CreateSuggestionsFromMessagesPayloadBuilder& b) { b.messageIds().add(u"m1"_qs); });
    auto suggested = testkit::runTask(ops.actionItemsSuggestionsPost(messages));
    ASSERT_TRUE(suggested);
    EXPECT_EQ(suggested->statusCode(), 202);
    EXPECT_EQ(suggested->body->get().dump(), R"({"queued":2})") << "handed over undecoded";
    EXPECT_EQ(h.lastRequest().body, R"({"message_ids":["m1"]})");

    // A refused id never leaves; an answer that is not an action item fails the call.
    const int sent = h.server->requestCount();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(testkit::runTask(ops.actionItemsIdDelete(unsafe)));
    }
    EXPECT_EQ(h.server->requestCount(), sent);
    h.server->enqueue(ScriptedResponse::json(200, R"({"id":"ai 1"})"));
    EXPECT_FALSE(testkit::runTask(ops.actionItemsIdGet(u"ai 1"_qs)));
}
