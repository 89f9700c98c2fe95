// Forwards (times as numbers, not texts), the body that creates one, the link page, the link
// preview and the client log line.
#include "second_api_client/models/client_log_dto.h"
#include "second_api_client/models/create_forward_message.h"
#include "second_api_client/models/link_response_dto.h"
#include "second_api_client/models/message_forward.h"
#include "second_api_client/models/open_graph_info_request_dto.h"
#include "second_api_client/models/open_graph_info_response_dto.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

const char* const kForward = R"({
  "_id": "f-1", "forwarded_by": "u-1", "visibility": "PUBLIC", "channel_id": "c-9",
  "message_id": "m-2", "created_at": 1714557600000, "last_updated_at": 1714557600123.5,
  "forwarded_message": {
    "name": "Original", "is_text_message": false,
    "audio_models": [{"_id": "au", "url": "https://cdn.example.com/a.ogg", "streaming": false,
                      "language": "en", "duration_ms": 900, "is_original_audio": true}],
    "duration_ms": 900, "creator_id": "u-3",
    "original_message_info": {"message_id": "m-1", "workspace_id": "w-1"},
    "created_at": 1714550000000, "last_updated_at": 1714550000000
  }
})";

} // namespace

TEST(MessageForward, TimesAreNumbersAndTheForwardedCopyReadsItsParts)
{
    auto forward = MessageForward::fromJson(Json::parse(kForward));
    ASSERT_TRUE(forward) << forward.error().toString().toStdString();
    EXPECT_EQ(forward->visibility(), MessageForwardVisibility::public_);
    EXPECT_EQ(forward->createdAt(), 1714557600000.0);
    EXPECT_FALSE(forward->endAccessAt());
    EXPECT_FALSE(forward->revokedAt());
    EXPECT_TRUE(forward->forwardedMessage().attachments().isEmpty());
    EXPECT_EQ(forward->forwardedMessage().originalMessageInfo()->workspaceId(), u"w-1");
    EXPECT_EQ(transfer::textFormOf(forward->visibility()), u"MessageForwardVisibility.public");

    const Json written = *forward->toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"_id", "forwarded_by", "visibility", "channel_id",
                                              "message_id", "created_at", "last_updated_at",
                                              "end_access_at", "revoked_at", "revoked_by",
                                              "forwarded_message"}));
    EXPECT_EQ(written["visibility"], "public");
    EXPECT_EQ(written["created_at"].dump(), "1714557600000.0");
    EXPECT_EQ(written["last_updated_at"].dump(), "1714557600123.5");
    EXPECT_TRUE(written["end_access_at"].is_null());
    EXPECT_EQ(written["forwarded_message"]["original_message_info"].dump(),
              R"({"message_id":"m-1","channel_id":null,"workspace_id":"w-1"})");
    EXPECT_EQ(written["forwarded_message"]["text_models"].dump(), "[]");

    struct Case
    {
        const char* what;
        void (*change)(Json&);
        bool reads;
    };
    const Case cases[] = {
        {"created_at as ISO text", [](Json& j) { j["created_at"] = "2024-05-01T10:00:00Z"; },
         false},
        {"forwarded_message missing", [](Json& j) { j.erase("forwarded_message"); }, false},
        {"forwarded_message a text", [](Json& j) { j["forwarded_message"] = "m"; }, false},
        {"copy without creator", [](Json& j) { j["forwarded_message"].erase("creator_id"); },
         false},
        {"origin null", [](Json& j) { j["forwarded_message"]["original_message_info"] = nullptr; },
         true},
        {"origin without workspace",
         [](Json& j) { j["forwarded_message"]["original_message_info"].erase("workspace_id"); },
         false},
        {"visibility unknown", [](Json& j) { j["visibility"] = "team"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = Json::parse(kForward);
        c.change(json);
        EXPECT_EQ(MessageForward::fromJson(json).has_value(), c.reads);
    }
}

TEST(MessageForward, CreatingOneNeverAsksForAnEndOfAccess)
{
    auto body = CreateForwardMessage::make([](CreateForwardMessageBuilder& b) {
        b.forwardedMessageId(u"m-1"_qs)
            .messageId(u"m-2"_qs)
            .visibility(CreateForwardMessageVisibility::channel)
            .endAccessAt(1714557600000.0);
    });
    ASSERT_TRUE(body);
    EXPECT_EQ(body->toJson()->dump(), R"({"forwarded_message_id":"m-1","message_id":"m-2",)"
                                      R"("visibility":"channel","end_access_at":null})");
}

TEST(LinkAndPreview, LinkPagesPreviewsAndLogLines)
{
    const Json link = Json::parse(
        R"({"success":true,"link":{"title":"Say hi","workspace_guid":"w-1","workspace_name":"Acme",)"
        R"("workspace_image_url":"https://cdn.example.com/w.png","type":"WebContact","from":"u-1"}})");
    auto page = LinkResponseDto::fromJson(link);
    ASSERT_TRUE(page) << page.error().toString().toStdString();
    EXPECT_EQ(page->link().type(), LinkDtoType::webcontact);
    EXPECT_FALSE(page->link().vanityName());
    EXPECT_EQ(page->toJson()->dump(),
              R"({"success":true,"link":{"title":"Say hi","workspace_guid":"w-1",)"
              R"("vanity_name":null,"workspace_name":"Acme",)"
              R"("workspace_image_url":"https://cdn.example.com/w.png","welcome_audio_url":null,)"
              R"("welcome_waveform_url":null,"type":"webcontact","from":"u-1"}})");
    Json withoutFrom = link;
    withoutFrom["link"].erase("from");
    EXPECT_FALSE(LinkResponseDto::fromJson(withoutFrom));

    // A preview with two properties is written back with all 43 keys, in their fixed order.
    auto preview = OpenGraphInfoResponseDto::fromJson(
        Json::parse(R"({"favicon":"https://example.com/f.ico","og:title":"Example"})"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->ogTitle(), u"Example");
    const Json written = *preview->toJson();
    ASSERT_EQ(written.size(), 43u);
    EXPECT_EQ(written.begin().key(), "keywords");
    EXPECT_EQ(std::prev(written.end()).key(), "favicon");
    int nulls = 0;
    for (const auto& [key, value] : written.items()) {
        nulls += value.is_null() ? 1 : 0;
    }
    EXPECT_EQ(nulls, 41);
    EXPECT_EQ(std::next(written.begin(), 36).key(), "twitter:app:id:googleplay");
    EXPECT_FALSE(OpenGraphInfoResponseDto::fromJson(Json{{"og:image:width", 1200}}));
    auto width = OpenGraphInfoResponseDto::fromJson(Json{{"og:image:width", "1200"}});
    ASSERT_TRUE(width);
    EXPECT_EQ(width->ogImageWidth(), u"1200");
    EXPECT_EQ(*OpenGraphInfoRequestDto::make([](OpenGraphInfoRequestDtoBuilder& b) {
                   b.url(u"https://example.com"_qs);
               })->toJson(),
              Json({{"url", "https://example.com"}}));

    auto line = ClientLogDto::make([](ClientLogDtoBuilder& b) { b.msg(u"started"_qs); });
    ASSERT_TRUE(line);
    EXPECT_EQ(
        transfer::toJson(wire::List<ClientLogDto>{*line, *line})->dump(),
        R"([{"msg":"started","url":null,"line":null},{"msg":"started","url":null,"line":null}])");
}
