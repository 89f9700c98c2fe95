// The per-workspace folder count, a folder with its messages, and the folder request bodies.
#include "second_api_client/models/add_message_to_folder_payload.h"
#include "second_api_client/models/create_folder_payload.h"
#include "second_api_client/models/folder_with_messages.h"
#include "second_api_client/models/list_count_folders_grouped_by_workspace.h"
#include "second_api_client/models/move_folder_payload.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

Json folder()
{
    return Json::parse(R"({"id":"f1","name":"Ideas","creator_id":"u1","subfolder_ids":["f2"],)"
                       R"("total_nested_folders_count":1,"total_nested_messages_count":4,)"
                       R"("type":"voicememo","workspace_id":"w1",)"
                       R"("created_at":"2024-05-01T10:00:00.000Z",)"
                       R"("last_updated_at":"2024-05-02T10:00:00.000Z"})");
}

} // namespace

TEST(ListCountFoldersGroupedByWorkspace, ReadsCountsAsRealsAndMissingListsAsEmpty)
{
    Json count = Json::parse(R"({"workspace_id":"w1","total_folders":2,"total_messages":9,)"
                             R"("last_updated_at":"2024-05-02T10:00:00.000Z"})");
    auto bare = ListCountFoldersGroupedByWorkspace::fromJson(count);
    ASSERT_TRUE(bare) << bare.error().toString().toStdString();
    EXPECT_EQ(bare->totalFolders(), 2.0);
    EXPECT_TRUE(bare->messageIdsWithoutFolder().isEmpty());
    EXPECT_TRUE(bare->rootFolders().isEmpty());
    EXPECT_EQ(bare->toJson()->dump(),
              R"({"workspace_id":"w1","total_folders":2.0,"total_messages":9.0,)"
              R"("message_ids_without_folder":[],"root_folders":[],)"
              R"("last_updated_at":"2024-05-02T10:00:00.000Z"})");

    count["root_folders"] = Json::array({folder()});
    count["message_ids_without_folder"] = Json::array({"m1", "m2"});
    auto full = ListCountFoldersGroupedByWorkspace::fromJson(count);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->rootFolders().at(0).subfolderIds().at(0), u"f2"_qs);
    EXPECT_EQ(*ListCountFoldersGroupedByWorkspace::fromJson(*full->toJson()), *full);

    // The answer is a list of these; one broken element fails it whole.
    Json list = Json::array({count, count});
    list[1].erase("total_folders");
    EXPECT_FALSE(transfer::fromJson<transfer::List<ListCountFoldersGroupedByWorkspace>>(list));
    list[1] = count;
    EXPECT_EQ(transfer::fromJson<transfer::List<ListCountFoldersGroupedByWorkspace>>(list)->size(),
              2);
    count["root_folders"][0]["total_nested_folders_count"] = "1";
    EXPECT_FALSE(ListCountFoldersGroupedByWorkspace::fromJson(count));
}

TEST(FolderWithMessages, NeedsAFolderObject)
{
    Json json = Json::object();
    json["folder"] = folder();
    auto read = FolderWithMessages::fromJson(json);
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    EXPECT_EQ(read->folder().id(), u"f1"_qs);
    EXPECT_TRUE(read->messages().isEmpty());
    EXPECT_EQ((*read->toJson())["messages"], Json::array());

    json["messages"] = Json::array({"m1"});
    EXPECT_FALSE(FolderWithMessages::fromJson(json)) << "a message that is not an object";
    json["messages"] = nullptr;
    json["folder"] = "f1";
    EXPECT_FALSE(FolderWithMessages::fromJson(json));
    EXPECT_FALSE(FolderWithMessages::fromJson(Json::object()));
}

TEST(FolderPayloads, WriteEveryKeyAndFillOneOfTheMoveTargets)
{
    auto create = CreateFolderPayload::make([](CreateFolderPayloadBuilder& b) {
        b.name(u"Ideas"_qs).type(CreateFolderPayloadType::voicememo).workspaceId(u"w1"_qs);
    });
    EXPECT_EQ(create->toJson()->dump(),
              R"({"name":"Ideas","type":"voicememo","workspace_id":"w1","parent_folder_id":null})");

    auto toTop =
        MoveFolderPayload::make([](MoveFolderPayloadBuilder& b) { b.workspaceId(u"w1"_qs); });
    EXPECT_EQ(toTop->toJson()->dump(), R"({"workspace_id":"w1","folder_id":null})");
    auto intoFolder =
        MoveFolderPayload::make([](MoveFolderPayloadBuilder& b) { b.folderId(u"f2"_qs); });
    EXPECT_EQ(intoFolder->toJson()->dump(), R"({"workspace_id":null,"folder_id":"f2"})");

    auto memo = AddMessageToFolderPayload::make(
        [](AddMessageToFolderPayloadBuilder& b) { b.messageId(u"m1"_qs).folderId(u"f2"_qs); });
    EXPECT_EQ(memo->toJson()->dump(),
              R"({"message_id":"m1","workspace_id":null,"folder_id":"f2"})");
}
