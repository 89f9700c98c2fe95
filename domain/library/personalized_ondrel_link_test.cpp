#include "domain/library/ondrel_link_preview_link.h"
#include "domain/library/personalized_ondrel_link.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

TEST(PersonalizedOndrelLink, RoundTripsItsStoredForm)
{
    const char* stored =
        R"({"workspaceGuid":"w1","settings":{"source":"mail","target":"inbox","personalize_url":true}})";
    Result<PersonalizedOndrelLink> link =
        PersonalizedOndrelLink::fromJson(json::Json::parse(stored));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(json::dump(link->toJson()), stored) << "settings keep their order and kinds";
    EXPECT_EQ(json::dump(PersonalizedOndrelLink{}.toJson()),
              R"({"workspaceGuid":null,"settings":null})");

    const PersonalizedOndrelLink moved = link->copyWith({.workspaceGuid = Wrapped<QString>{"w2"}});
    EXPECT_EQ(moved.workspaceGuid, QStringLiteral("w2"));
    EXPECT_EQ(moved.settings, link->settings);
    EXPECT_EQ(link->copyWith({.settings = Wrapped<JsonValue>{}}).settings, std::nullopt);

    for (const char* bad :
         {R"({"workspaceGuid":3})", R"({"settings":[1]})", R"({"settings":"x"})"}) {
        EXPECT_FALSE(PersonalizedOndrelLink::fromJson(json::Json::parse(bad)).has_value()) << bad;
    }
}

TEST(OndrelLinkPreviewLink, WritesEveryKeyInOrder)
{
    const OndrelLinkPreviewLink preview{
        .workspaceGuid = "w1", .vanityName = "ann", .title = "Leave me a message"};
    EXPECT_EQ(json::dump(preview.toJson()),
              R"({"workspace_guid":"w1","vanity_name":"ann","workspace_name":null,)"
              R"("workspace_image_url":null,"welcome_audio_url":null,"welcome_waveform_url":null,)"
              R"("title":"Leave me a message","from":null})");
}

} // namespace
