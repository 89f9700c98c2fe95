// The folder operations on the wire: query values of the folder reads, the move bodies, a
// delete that sends nothing and reads nothing, and the moved voice memo's answer.
#include "api/chain/second_client/second_client_fixture.h"
#include "second_api_client/models/add_message_to_folder_payload.h"
#include "second_api_client/models/create_folder_payload.h"
#include "second_api_client/models/folder.h"
#include "second_api_client/models/folder_with_messages.h"
#include "second_api_client/models/list_count_folders_grouped_by_workspace.h"
#include "second_api_client/models/list_folders_response.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/models/move_folder_payload.h"
#include "second_api_client/operations/folder_operations.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

const QByteArray kFolder =
    R"({"id":"f1","name":"Ideas","creator_id":"u1","total_nested_folders_count":0,)"
    R"("total_nested_messages_count":1,"type":"voicememo","workspace_id":"w1",)"
    R"("created_at":"2024-05-01T10:00:00.000Z","last_updated_at":"2024-05-02T10:00:00.000Z"})";

const QByteArray kMemo =
    R"({"message_id":"m1","creator_id":"u1","created_at":"2024-05-01T10:00:00.000Z",)"
    R"("last_updated_at":"2024-05-01T10:00:00.000Z","notes":"","notify":false,)"
    R"("last_heard_update":"2024-05-01T10:00:00.000Z","reaction_summary":{},)"
    R"("is_text_message":false,"cache_key":"k1","duration_ms":4200,"total_heard_ms":0,)"
    R"("notified_users":0,"socket_disconnects_while_streaming":0,"channel_sequence":0,)"
    R"("last_heard_at":"2024-05-01T10:00:00.000Z","folder_id":"f2"})";

} // namespace

TEST(FolderOperations, FolderReadsSendTheirQueryValuesInOrder)
{
    SecondClientHarness h;
    const FolderOperations ops(h.swagger);
    h.server->setDefaultResponse(ScriptedResponse::json(200, "{}"));

    auto roots = testkit::runTask(ops.foldersGet(FoldersGetType::prerecorded));
    ASSERT_TRUE(roots) << roots.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().target, "/api/folders?type=prerecorded");
    EXPECT_EQ(roots->body->sortDirection(), ListFoldersResponseSortDirection::asc);
    ASSERT_TRUE(testkit::runTask(ops.foldersGet(FoldersGetType::swaggerGeneratedUnknown)));
    EXPECT_EQ(h.lastRequest().target, "/api/folders") << "an unknown kind sends no type";
    ASSERT_TRUE(testkit::runTask(ops.foldersGet(FoldersGetType::voicememo, true, u"w1"_qs,
                                                FoldersGetSortDirection::desc,
                                                FoldersGetSortBy::lastUpdatedAt)));
    EXPECT_EQ(h.lastRequest().target, "/api/folders?type=voicememo&include_all_tree=true"
                                      "&workspace_id=w1&sort_direction=DESC"
                                      "&sort_by=last_updated_at");

    h.server->setDefaultResponse(
        ScriptedResponse::json(200, R"([{"workspace_id":"w1","total_folders":1,"total_messages":2,)"
                                    R"("last_updated_at":"2024-05-02T10:00:00Z"}])"));
    auto counts = testkit::runTask(
        ops.foldersCountByWorkspaceGet(FoldersCountByWorkspaceGetType::voicememo, u"w1"_qs));
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->body->at(0).totalMessages(), 2.0);
    EXPECT_EQ(h.lastRequest().target, "/api/folders/count-by-workspace?type=voicememo"
                                      "&workspace_id=w1");

    h.server->setDefaultResponse(ScriptedResponse::json(200, kFolder));
    ASSERT_TRUE(testkit::runTask(ops.foldersIdGet(u"f1"_qs, false, FoldersIdGetDirection::older)));
    EXPECT_EQ(h.lastRequest().target,
              "/api/folders/f1?include_first_level_tree=false&direction=older");
    ASSERT_TRUE(testkit::runTask(ops.foldersIdGet(u"f 1"_qs, true, FoldersIdGetDirection::newer,
                                                  u"2024-05-01T10:00:00.000Z"_qs)));
    EXPECT_EQ(h.lastRequest().target, "/api/folders/f%201?include_first_level_tree=true"
                                      "&direction=newer&date=2024-05-01T10%3A00%3A00.000Z");

    h.server->setDefaultResponse(ScriptedResponse::json(200, R"({"folder":)" + kFolder + "}"));
    auto withMessages = testkit::runTask(ops.foldersIdMessagesGet(u"f1"_qs));
    ASSERT_TRUE(withMessages);
    EXPECT_EQ(h.lastRequest().target, "/api/folders/f1/messages");
    EXPECT_TRUE(withMessages->body->messages().isEmpty());
}

TEST(FolderOperations, ChangesCarryTheirBodiesAndDeleteSendsNone)
{
    SecondClientHarness h;
    const FolderOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(201, kFolder));
    const auto create = *CreateFolderPayload::make([](CreateFolderPayloadBuilder& b) {
        b.name(u"Ideas"_qs).type(CreateFolderPayloadType::voicememo).workspaceId(u"w1"_qs);
    });
    auto created = testkit::runTask(ops.foldersPost(create));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->body->id(), u"f1"_qs);
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/folders HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"name":"Ideas","type":"voicememo","workspace_id":"w1",)"
                                    R"("parent_folder_id":null})");

    h.server->enqueue(ScriptedResponse::json(200, R"({"deleted":true})"));
    auto deleted = testkit::runTask(ops.foldersIdDelete(u"f1"_qs));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(h.lastRequest().requestLine, "DELETE /api/folders/f1 HTTP/1.1");
    EXPECT_TRUE(h.lastRequest().body.isEmpty());
    EXPECT_FALSE(h.lastRequest().hasHeader("content-type"));
    EXPECT_TRUE(deleted->isSuccessful());

    h.server->enqueue(ScriptedResponse::json(200, kFolder));
    const auto move =
        *MoveFolderPayload::make([](MoveFolderPayloadBuilder& b) { b.folderId(u"f2"_qs); });
    ASSERT_TRUE(testkit::runTask(ops.foldersIdMovePatch(u"f1"_qs, move)));
    EXPECT_EQ(h.lastRequest().requestLine, "PATCH /api/folders/f1/move HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"workspace_id":null,"folder_id":"f2"})");

    h.server->enqueue(ScriptedResponse::json(200, kMemo));
    const auto memo = *AddMessageToFolderPayload::make(
        [](AddMessageToFolderPayloadBuilder& b) { b.messageId(u"m1"_qs).folderId(u"f2"_qs); });
    auto moved = testkit::runTask(ops.foldersMessagePatch(memo));
    ASSERT_TRUE(moved) << moved.error().toString().toStdString();
    EXPECT_EQ(moved->body->folderId(), u"f2"_qs);
    EXPECT_EQ(h.lastRequest().requestLine, "PATCH /api/folders/message HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"message_id":"m1","workspace_id":null,"folder_id":"f2"})");

    // A status outside 2xx is an answer without a body.
    h.server->enqueue(ScriptedResponse::json(404, R"({"message":"no folder"})"));
    auto missing = testkit::runTask(ops.foldersIdMovePatch(u"f9"_qs, move));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->statusCode(), 404);
    EXPECT_FALSE(missing->body);
}
