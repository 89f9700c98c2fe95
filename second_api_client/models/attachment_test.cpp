// The codec's telling member: an attachment with dates, an enumeration and a nested position.
#include "second_api_client/models/attachment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

TEST(Attachment, ReadsTheFewRequiredKeysAndWritesAllTwelve)
{
    Json json =
        Json::parse(R"({"_id":"a1","creator_id":"u1","created_at":"2024-05-01T12:00:00+02:00",)"
                    R"("link":"https://example.com/f","type":"FILE","unknown_key":true})");
    auto attachment = Attachment::fromJson(json);
    ASSERT_TRUE(attachment) << attachment.error().toString().toStdString();
    EXPECT_EQ(attachment->type(), AttachmentType::file);
    EXPECT_FALSE(attachment->clientId());
    EXPECT_FALSE(attachment->location());
    EXPECT_EQ(
        attachment->toJson()->dump(),
        R"({"_id":"a1","client_id":null,"creator_id":"u1",)"
        R"("created_at":"2024-05-01T10:00:00.000Z","type":"file","link":"https://example.com/f",)"
        R"("active_begin":null,"active_end":null,"filename":null,"mime_type":null,)"
        R"("length_in_bytes":null,"location":null})");

    json["location"] = Json::parse(R"({"latitude":52,"longitude":4.9})");
    json["length_in_bytes"] = 1024;
    json["type"] = "Action-Item-Id";
    auto located = Attachment::fromJson(json);
    ASSERT_TRUE(located);
    EXPECT_EQ(located->type(), AttachmentType::actionItemId);
    const Json written = *located->toJson();
    EXPECT_EQ(written["location"].dump(), R"({"latitude":52.0,"longitude":4.9})");
    EXPECT_EQ(written["length_in_bytes"].dump(), "1024.0");
    EXPECT_EQ(written["type"], "action-item-id");

    json.erase("link");
    EXPECT_FALSE(Attachment::fromJson(json));
}
