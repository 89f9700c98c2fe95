#include "domain/library/ai_prompt.h"
#include "domain/library/label.h"
#include "domain/library/playlist.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

Label label(LabelType type, std::optional<QString> spaceId = std::nullopt)
{
    return Label{.id = "l1",
                 .name = "Later",
                 .type = type,
                 .spaceId = std::move(spaceId),
                 .creatorId = "u1"};
}

TEST(Label, WhoManagesItAndWhereItApplies)
{
    EXPECT_TRUE(label(LabelType::personal).isManageableBy("u1", false));
    EXPECT_FALSE(label(LabelType::personal).isManageableBy("u2", true));
    EXPECT_TRUE(label(LabelType::workspace).isManageableBy("u2", true));
    EXPECT_FALSE(label(LabelType::workspace).isManageableBy("u1", false));
    for (LabelType never : {LabelType::system, LabelType::reaction, LabelType::unknown}) {
        EXPECT_FALSE(label(never).isManageableBy("u1", true));
    }

    EXPECT_TRUE(label(LabelType::personal).isApplicableTo(QString()));
    EXPECT_FALSE(label(LabelType::workspace).isApplicableTo("w1")) << "no space id, no workspace";
    EXPECT_TRUE(label(LabelType::workspace, "w1").isApplicableTo("w1"));
    EXPECT_FALSE(label(LabelType::workspace, "w1").isApplicableTo("w2"));
    EXPECT_FALSE(label(LabelType::system, "w1").isApplicableTo("w1"));
}

TEST(Label, StoredFormRoundTrips)
{
    const char* stored = R"({"id":"l9","name":"Follow up","behavior":"removeWhenHeard",
        "type":"workspace","space_id":"w1","creator_id":"u1","image_url":null,
        "automatic_playlist":true})";
    Result<Label> read = Label::fromJson(json::Json::parse(stored));
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    EXPECT_EQ(read->behavior, LabelBehavior::removeWhenHeard);
    EXPECT_EQ(read->spaceId, QStringLiteral("w1"));
    EXPECT_EQ(json::dump(read->toJson()), json::dump(json::Json::parse(stored)));
    EXPECT_FALSE(read->copyWith({.automaticPlaylist = false}).automaticPlaylist);
    EXPECT_EQ(read->copyWith({}), *read);
    EXPECT_FALSE(Label::fromJson(json::Json::parse(
        R"({"id":"l","name":"n","behavior":"Persistent","type":"personal","creator_id":"u","automatic_playlist":false})")));
}

TEST(Playlist, NotifiedByNameOrByAnUnfilteredUnheardQuery)
{
    struct Case
    {
        const char* name;
        Playlist playlist;
        bool notified;
    };
    const std::vector<Case> cases{
        {"namedAnyCase",
         Playlist{.name = "  NoTiFiEd ", .labelIds = {"l1"}, .heardStatus = HeardStatus::heard},
         true},
        {"labelFilterUnheard",
         Playlist{.name = "Mine", .labelIds = {"l1"}, .heardStatus = HeardStatus::unheard}, false},
        {"noFiltersUnheard", Playlist{.name = "Mine", .heardStatus = HeardStatus::unheard}, true},
        {"noFiltersAny", Playlist{.name = "Mine", .heardStatus = HeardStatus::any}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.playlist.isNotifiedPlaylist(), c.notified) << c.name;
    }
}

TEST(AiPrompt, LookupByExactNameAndTheActionItemPrompts)
{
    const QList<AiPrompt> prompts{AiPrompt{.id = "p1", .name = "Summary"},
                                  AiPrompt{.id = "p2", .name = "Bulleted Summary"}};
    EXPECT_EQ(firstWherePrompt(prompts, "Bulleted Summary")->id, QStringLiteral("p2"));
    EXPECT_EQ(firstWherePrompt(prompts, "bulleted summary"), std::nullopt);
    EXPECT_EQ(firstWhereOrNull(prompts, [](const AiPrompt& p) { return p.id == "p9"; }),
              std::nullopt);

    for (const char* id :
         {"66859b7f6928970bb4f1c251", "674486df7984dec585d028f4", "674486df7984dec585d028f3"}) {
        EXPECT_TRUE(AiPrompt::supportsActionItems(QString::fromUtf8(id))) << id;
    }
    EXPECT_FALSE(AiPrompt::supportsActionItems(QStringLiteral("674486df7984dec585d028f5")));
    EXPECT_FALSE(AiPrompt::supportsActionItems(std::nullopt));
}

} // namespace
