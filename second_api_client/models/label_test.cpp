// Labels with their two identifiers, the label body, and saved playlists with their filter.
#include "second_api_client/models/create_label.h"
#include "second_api_client/models/label.h"
#include "second_api_client/models/playlist.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

Json label()
{
    return Json::parse(R"({"_id":"L1","name":"Listen later","behavior":"removeonlistenstart",)"
                       R"("type":"personal","creator_guid":"u1","image_url":null,)"
                       R"("sort_order":2,"id":"label-1"})");
}

} // namespace

TEST(Label, CarriesBothIdentifiersAndWritesBehaviorInItsWireSpelling)
{
    auto read = Label::fromJson(label());
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    EXPECT_EQ(read->id(), u"L1"_qs);
    EXPECT_EQ(read->secondaryId(), u"label-1"_qs);
    EXPECT_EQ(read->behavior(), LabelBehavior::removeonlistenstart);
    EXPECT_EQ(read->type(), LabelType::personal);
    EXPECT_FALSE(read->automaticPlaylist()) << "a missing flag stays unset";
    EXPECT_EQ(read->sortOrder(), 2.0);

    const Json written = *read->toJson();
    EXPECT_EQ(written.dump(),
              R"({"_id":"L1","name":"Listen later","behavior":"removeOnListenStart",)"
              R"("type":"personal","creator_guid":"u1","space_guid":null,"image_url":null,)"
              R"("automatic_playlist":null,"sort_order":2.0,"id":"label-1"})");
    EXPECT_EQ(*Label::fromJson(written), *read);

    struct Case
    {
        const char* behavior;
        const char* type;
        LabelBehavior readBehavior;
        LabelType readType;
    };
    const Case cases[] = {
        {"REMOVEONLISTENSTART", "WORKSPACE", LabelBehavior::removeonlistenstart,
         LabelType::workspace},
        {"removeWhenHeard", "reaction", LabelBehavior::removewhenheard, LabelType::reaction},
        {"forever", "team", LabelBehavior::swaggerGeneratedUnknown,
         LabelType::swaggerGeneratedUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behavior);
        Json json = label();
        json["behavior"] = c.behavior;
        json["type"] = c.type;
        auto other = Label::fromJson(json);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->behavior(), c.readBehavior);
        EXPECT_EQ(other->type(), c.readType);
    }

    for (const char* key : {"_id", "id", "name", "creator_guid"}) {
        SCOPED_TRACE(key);
        Json missing = label();
        missing.erase(key);
        EXPECT_FALSE(Label::fromJson(missing));
        Json null = label();
        null[key] = nullptr;
        EXPECT_FALSE(Label::fromJson(null));
    }
}

TEST(CreateLabel, WritesAllSixKeysWithTheSortOrderNull)
{
    auto personal = CreateLabel::make([](CreateLabelBuilder& b) {
        b.name(u"Listen later"_qs)
            .behavior(CreateLabelBehavior::removewhenheard)
            .type(CreateLabelType::personal)
            .automaticPlaylist(false);
    });
    ASSERT_TRUE(personal);
    EXPECT_EQ(personal->toJson()->dump(),
              R"({"name":"Listen later","behavior":"removeWhenHeard","type":"personal",)"
              R"("space_guid":null,"automatic_playlist":false,"sort_order":null})");
}

TEST(Playlist, ReadsItsFilterWithEmptyDefaultsAndFailsWithoutOne)
{
    auto bare =
        Playlist::fromJson(Json::parse(R"({"_id":"p1","name":"Unheard from Ana","user_guid":"u1",)"
                                       R"("search_parameters":{"heard_status":"heard"}})"));
    ASSERT_TRUE(bare) << bare.error().toString().toStdString();
    const SearchParameters filter = bare->searchParameters();
    EXPECT_TRUE(filter.labelGuids().isEmpty() && filter.userGuids().isEmpty() &&
                filter.taggedUserGuids().isEmpty() && filter.channelGuids().isEmpty());
    EXPECT_FALSE(filter.beginDate() || filter.endDate() || filter.limit());
    EXPECT_EQ(filter.heardStatus(), SearchParametersHeardStatus::swaggerGeneratedUnknown)
        << "only the camel-case key is read";
    EXPECT_EQ(bare->toJson()->dump(),
              R"({"_id":"p1","name":"Unheard from Ana","user_guid":"u1","search_parameters":)"
              R"({"label_guids":[],"user_guids":[],"tagged_user_guids":[],"channel_guids":[],)"
              R"("begin_date":null,"end_date":null,"heardStatus":null,"limit":null},)"
              R"("image_url":null})");

    auto full = Playlist::fromJson(Json::parse(
        R"({"_id":"p2","name":"Week","user_guid":"u1","image_url":"https://img.test/p2.png",)"
        R"("search_parameters":{"label_guids":["L1"],"user_guids":["u2","u3"],)"
        R"("channel_guids":["c1"],"begin_date":"2024-05-01T00:00:00.000Z",)"
        R"("heardStatus":"UNHEARD","limit":20}})"));
    ASSERT_TRUE(full) << full.error().toString().toStdString();
    EXPECT_EQ(full->searchParameters().heardStatus(), SearchParametersHeardStatus::unheard);
    EXPECT_EQ(full->searchParameters().limit(), 20.0);
    EXPECT_EQ(full->searchParameters().userGuids().size(), 2);
    EXPECT_EQ(*Playlist::fromJson(*full->toJson()), *full);

    const char* broken[] = {
        R"({"_id":"p1","name":"x","user_guid":"u1"})",
        R"({"_id":"p1","name":"x","user_guid":"u1","search_parameters":null})",
        R"({"_id":"p1","name":"x","user_guid":"u1","search_parameters":[]})",
        R"({"_id":"p1","name":"x","user_guid":"u1","search_parameters":{"label_guids":[1]}})",
        R"({"_id":"p1","name":"x","user_guid":"u1","search_parameters":{"end_date":"later"}})",
    };
    for (const char* json : broken) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(Playlist::fromJson(Json::parse(json)));
    }
}
