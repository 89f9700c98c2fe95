// AI prompts and responses: enums without defaults, the fixed values of the bodies the client
// sends, and the null elements and members that fail a response.
#include "second_api_client/models/ai_prompt.h"
#include "second_api_client/models/ai_response.h"
#include "second_api_client/models/create_ai_prompt.h"
#include "second_api_client/models/create_ai_response.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

Json prompt()
{
    return Json::parse(R"({"id":"p1","created_at":"2024-05-01T10:00:00.000Z",)"
                       R"("last_updated_at":"2024-05-01T10:00:00.000Z","creator_id":"u1",)"
                       R"("prompt":"List the decisions","name":"Decisions",)"
                       R"("response_format":"JSON","category_number":2})");
}

Json response()
{
    return Json::parse(R"({
        "id": "r1", "creator_id": "u1", "prompt_id": "p1",
        "created_at": "2024-05-01T10:00:00.000Z", "last_updated_at": "2024-05-01T10:00:05.000Z",
        "responses": [
            {"language": "en", "json": {"decisions": ["ship", 2, true, {"by": "Ana"}]},
             "text": "Ship it", "markdown": "**Ship** it"},
            {"language": "de", "markdown": "Ausliefern"}],
        "message_ids": ["m1", "m2"], "channel_id": "c1"})");
}

} // namespace

TEST(AIPrompt, EnumsHaveNoDefaultAndNumbersReadAsReals)
{
    auto read = AIPrompt::fromJson(prompt());
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    EXPECT_EQ(read->responseFormat(), AIPromptResponseFormat::json);
    EXPECT_EQ(read->ownerType(), AIPromptOwnerType::swaggerGeneratedUnknown);
    EXPECT_EQ(read->categoryNumber(), 2.0);
    EXPECT_FALSE(read->orderInCategory());
    const Json written = *read->toJson();
    EXPECT_EQ(written.size(), 13u);
    EXPECT_EQ(written["category_number"].dump(), "2.0");
    EXPECT_TRUE(written["order_in_category"].is_null());
    EXPECT_TRUE(written["owner_type"].is_null());
    EXPECT_EQ(*AIPrompt::fromJson(written), *read);

    Json markdown = prompt();
    markdown["response_format"] = "markdown";
    EXPECT_TRUE((*AIPrompt::fromJson(markdown)->toJson())["response_format"].is_null());
    for (const char* key : {"prompt", "name", "creator_id", "created_at"}) {
        SCOPED_TRACE(key);
        Json broken = prompt();
        broken.erase(key);
        EXPECT_FALSE(AIPrompt::fromJson(broken));
    }
}

TEST(AIPrompt, TheBodiesTheClientSendsKeepTheirFixedValues)
{
    auto create = CreateAIPrompt::make([](CreateAIPromptBuilder& b) {
        b.prompt(u"List the decisions"_qs)
            .name(u"Decisions"_qs)
            .responseFormat(CreateAIPromptResponseFormat::text)
            .ownerType(CreateAIPromptOwnerType::user);
    });
    EXPECT_EQ(create->toJson()->dump(),
              R"({"workspace_id":null,"prompt":"List the decisions","name":"Decisions",)"
              R"("description":null,"format_instructions":null,"response_format":"text",)"
              R"("owner_type":"user"})");

    auto run = CreateAIResponse::make([](CreateAIResponseBuilder& b) {
        b.promptId(u"p1"_qs).channelId(u"c1"_qs);
        b.messageIds().add(u"m1"_qs).add(u"m2"_qs);
    });
    EXPECT_EQ(run->toJson()->dump(),
              R"({"prompt_id":"p1","message_ids":["m1","m2"],"channel_id":"c1",)"
              R"("workspace_id":null,"language":null})");
}

TEST(AIResponse, ReadsResponsesByLanguageAndKeepsJsonMembersAsTheyCame)
{
    auto read = AIResponse::fromJson(response());
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    ASSERT_EQ(read->responses().size(), 2);
    const ResponseByLanguage english = read->responses().at(0);
    EXPECT_EQ(english.text(), u"Ship it"_qs);
    EXPECT_FALSE(english.html());
    const ResponseByLanguage german = read->responses().at(1);
    EXPECT_TRUE(german.json().isEmpty());
    EXPECT_FALSE(german.text() || german.html());
    EXPECT_EQ(german.markdown(), u"Ausliefern"_qs);

    const Json written = *read->toJson();
    EXPECT_EQ(written["responses"][0]["json"].dump(),
              R"({"decisions":["ship",2,true,{"by":"Ana"}]})");
    EXPECT_EQ(written["responses"][1].dump(),
              R"({"language":"de","json":{},"text":null,"html":null,"markdown":"Ausliefern"})");
    EXPECT_EQ(*AIResponse::fromJson(written), *read);

    auto bare = AIResponse::fromJson(Json::parse(
        R"({"id":"r2","creator_id":"u1","prompt_id":"p1",)"
        R"("created_at":"2024-05-01T10:00:00Z","last_updated_at":"2024-05-01T10:00:00Z"})"));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->responses().isEmpty() && bare->messageIds().isEmpty());

    struct Broken
    {
        const char* why;
        Json responses;
    };
    const Broken broken[] = {
        {"a null response", Json::parse(R"([{"language":"en"},null])")},
        {"a response that is text", Json::parse(R"(["en"])")},
        {"a null member inside json", Json::parse(R"([{"language":"en","json":{"a":null}}])")},
        {"json that is a list", Json::parse(R"([{"language":"en","json":[1]}])")},
        {"no language", Json::parse(R"([{"text":"x"}])")},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.why);
        Json json = response();
        json["responses"] = b.responses;
        EXPECT_FALSE(AIResponse::fromJson(json));
    }
    Json nullId = response();
    nullId["message_ids"] = Json::array({"m1", nullptr});
    EXPECT_FALSE(AIResponse::fromJson(nullId));
}
