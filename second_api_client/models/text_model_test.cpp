// The family's telling member: a transcript rendition with its time codes.
#include "second_api_client/models/message_v2_status.h"
#include "second_api_client/models/text_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

TEST(TextModel, ReadsWritesAndComparesFieldByFieldInDeclarationOrder)
{
    const Json json = Json::parse(
        R"({"value":"hi there","language_id":"en","type":"Transcript_With_Timecode",)"
        R"("timecodes":[{"t":"hi","s":0,"e":1500},{"t":"there","s":1500,"e":2750.5}]})");
    auto model = TextModel::fromJson(json);
    ASSERT_TRUE(model) << model.error().toString().toStdString();
    EXPECT_EQ(model->type(), TextModelType::transcriptWithTimecode);
    EXPECT_FALSE(model->audioId());
    EXPECT_EQ(model->timecodes().at(1).e(), 2750.5);
    EXPECT_EQ(model->toJson()->dump(),
              R"({"type":"transcript_with_timecode","audio_id":null,"language_id":"en",)"
              R"("value":"hi there","timecodes":[{"t":"hi","s":0.0,"e":1500.0},)"
              R"({"t":"there","s":1500.0,"e":2750.5}]})");

    auto same = TextModel::fromJson(json);
    EXPECT_EQ(*model, *same);
    EXPECT_EQ(model->hash(), same->hash());
    Json swapped = json;
    std::swap(swapped["timecodes"][0], swapped["timecodes"][1]);
    EXPECT_NE(*model, *TextModel::fromJson(swapped));

    auto noTimecodes = TextModel::fromJson(Json::parse(R"({"language_id":"en","value":"v"})"));
    ASSERT_TRUE(noTimecodes);
    EXPECT_TRUE(noTimecodes->timecodes().isEmpty());
    EXPECT_EQ(noTimecodes->type(), TextModelType::swaggerGeneratedUnknown);
    EXPECT_FALSE(TextModel::fromJson(Json::parse(R"({"language_id":"en"})")));
}

TEST(TextModel, EnumerationsHaveTheirTextForms)
{
    EXPECT_EQ(transfer::textFormOf(TextModelType::bulletList), u"TextModelType.bulletList");
    EXPECT_EQ(static_cast<int>(MessageV2Status::offline), 1);
    EXPECT_EQ(static_cast<int>(MessageV2Status::failed), 11);

    // "account-deleted" in capitals reads as `accountDeleted`; a text in no table is unknown and
    // written back as null.
    EXPECT_EQ(transfer::enumFromJson<MessageV2Status>(Json("ACCOUNT-Deleted")),
              MessageV2Status::accountDeleted);
    const MessageV2Status unknown = transfer::enumFromJson<MessageV2Status>(Json("archived"));
    EXPECT_EQ(unknown, MessageV2Status::swaggerGeneratedUnknown);
    EXPECT_FALSE(transfer::wireTextOf(unknown));
    EXPECT_EQ(transfer::textFormOf(unknown), u"MessageV2Status.swaggerGeneratedUnknown");
}
