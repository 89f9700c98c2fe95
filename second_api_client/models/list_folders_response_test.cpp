// Fields with declared defaults, and a folder tree read and written back.
#include "second_api_client/models/list_folders_response.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

const char* kFolder =
    R"({"id":"f1","name":"Memos","creator_id":"u1",)"
    R"("total_nested_folders_count":3,"total_nested_messages_count":0,)"
    R"("type":"VoiceMemo","workspace_id":"w1","created_at":"2024-05-01T10:00:00Z",)"
    R"("last_updated_at":"2024-05-02T10:00:00Z"})";

} // namespace

TEST(ListFoldersResponse, SortFieldsDefaultOnlyWhenMissingOrNotText)
{
    struct Case
    {
        const char* json;
        ListFoldersResponseSortDirection direction;
        ListFoldersResponseSortBy sortBy;
    };
    using D = ListFoldersResponseSortDirection;
    using S = ListFoldersResponseSortBy;
    const Case cases[] = {
        {R"({})", D::asc, S::name},
        {R"({"sort_direction":null,"sort_by":null})", D::asc, S::name},
        {R"({"sort_direction":"desc","sort_by":"LAST_UPDATED_AT"})", D::desc, S::lastUpdatedAt},
        {R"({"sort_direction":1,"sort_by":["name"]})", D::asc, S::name},
        {R"({"sort_direction":"sideways","sort_by":"size"})", D::swaggerGeneratedUnknown,
         S::swaggerGeneratedUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto list = ListFoldersResponse::fromJson(Json::parse(c.json));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->sortDirection(), c.direction);
        EXPECT_EQ(list->sortBy(), c.sortBy);
    }

    auto empty = ListFoldersResponse::fromJson(Json::object());
    EXPECT_EQ(empty->type(), ListFoldersResponseType::swaggerGeneratedUnknown);
    EXPECT_FALSE(empty->includeAllTree());
    EXPECT_EQ(empty->toJson()->dump(),
              R"({"type":null,"include_all_tree":false,"workspace_id":null,)"
              R"("sort_direction":"ASC","sort_by":"name","results":[]})");
}

TEST(ListFoldersResponse, FoldersReadWithEmptyListsAndRoundTripEqual)
{
    auto folder = Folder::fromJson(Json::parse(kFolder));
    ASSERT_TRUE(folder) << folder.error().toString().toStdString();
    EXPECT_EQ(folder->type(), FolderType::voicememo);
    EXPECT_EQ(folder->totalNestedFoldersCount(), 3.0);
    EXPECT_TRUE(folder->subfolderIds().isEmpty() && folder->messageIds().isEmpty() &&
                folder->path().isEmpty() && folder->subfolders().isEmpty());
    EXPECT_FALSE(folder->deletedAt());

    const Json written = *folder->toJson();
    EXPECT_EQ(written["total_nested_folders_count"].dump(), "3.0");
    EXPECT_TRUE(written["deleted_at"].is_null());
    EXPECT_EQ(written.size(), 15u);
    EXPECT_EQ(*Folder::fromJson(written), *folder);

    Json list = Json::object();
    list["results"] = Json::array({Json::parse(kFolder)});
    list["results"][0]["subfolders"] = Json::array({Json::parse(kFolder)});
    auto nested = ListFoldersResponse::fromJson(list);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->results().at(0).subfolders().at(0).type(), SubFolderType::voicememo);
    EXPECT_FALSE(nested->results().at(0).subfolders().at(0).toJson()->contains("subfolders"));

    // One broken folder fails the whole answer.
    list["results"][0]["total_nested_folders_count"] = "3";
    EXPECT_FALSE(ListFoldersResponse::fromJson(list));
}
