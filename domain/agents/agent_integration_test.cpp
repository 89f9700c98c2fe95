#include "domain/agents/agent_integration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

const QString kHost = QStringLiteral("https://api.example.test");

json::Json parse(const char* text)
{
    return json::Json::parse(text);
}

AgentIntegrationStep readStep(const char* text)
{
    Result<AgentIntegrationStep> step = AgentIntegrationStepMapper::fromJson(parse(text));
    EXPECT_TRUE(step.has_value()) << text;
    return step.value_or(UnknownStep{});
}

TEST(AgentIntegration, ReadsARealisticCatalogueEntry)
{
    const json::Json catalogue = parse(R"([
      {"name": "Code editor", "desc": "Talk to your editor", "icon_url": "/icons/editor.png",
       "icon_emoji": null, "icon_style": "wordmark", "guide_url": "https://docs.example.test/e",
       "status": "coming-soon",
       "steps": [
         {"type": "get_pat", "prefix_note": "First"},
         {"type": "config_file", "file_path": "~/.editor/mcp.json", "language": "json",
          "content": "{\"servers\": {}}", "description": "Add the server"},
         {"type": "http_request", "method": "POST", "url": "https://hooks.example.test",
          "headers": {"X-Token": "<your token>"}, "body": {"ping": true}},
         "not a step",
         {"type": "terminal_command", "command": "editor --login", "foot_note": "Done"}
       ],
       "tips": [{"type": "info_block", "content": "Restart afterwards"}]},
      42,
      {"desc": "No name", "status": "live", "icon_url": "https://cdn.example.test/x.svg"}
    ])");
    Result<QList<AgentIntegration>> read = AgentIntegration::readCatalogue(catalogue, kHost);
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    ASSERT_EQ(read->size(), 2);

    const AgentIntegration& editor = read->at(0);
    EXPECT_EQ(editor.name, QStringLiteral("Code editor"));
    EXPECT_EQ(editor.iconUrl, QStringLiteral("https://api.example.test/icons/editor.png"));
    EXPECT_EQ(editor.iconEmoji, std::nullopt);
    EXPECT_EQ(editor.iconStyle, IconStyle::wordmark);
    EXPECT_EQ(editor.status, IntegrationStatus::comingSoon);
    ASSERT_EQ(editor.steps.size(), 4) << "the text element is skipped";
    EXPECT_EQ(prefixNote(editor.steps[0]), QStringLiteral("First"));
    const auto& file = std::get<ConfigFileStep>(editor.steps[1]);
    EXPECT_EQ(file.filePath, QStringLiteral("~/.editor/mcp.json"));
    EXPECT_EQ(file.language, QStringLiteral("json"));
    const auto& http = std::get<HttpRequestStep>(editor.steps[2]);
    EXPECT_EQ(http.headers.json().dump(), R"({"X-Token":"<your token>"})");
    EXPECT_EQ(http.body.json().dump(), R"({"ping":true})");
    EXPECT_EQ(footNote(editor.steps[3]), QStringLiteral("Done"));
    ASSERT_EQ(editor.tips.size(), 1);
    EXPECT_TRUE(std::holds_alternative<InfoBlockStep>(editor.tips[0]));
    EXPECT_TRUE(editor.hasSetupGuide());

    const AgentIntegration& bare = read->at(1);
    EXPECT_EQ(bare.name, QString());
    EXPECT_EQ(bare.iconUrl, QStringLiteral("https://cdn.example.test/x.svg"));
    EXPECT_EQ(bare.iconStyle, IconStyle::square);
    EXPECT_EQ(bare.status, IntegrationStatus::live);
    EXPECT_FALSE(bare.hasSetupGuide());
}

TEST(AgentIntegration, IconPathsJoinTheApiHostWithOneSlash)
{
    const std::vector<std::pair<const char*, std::optional<QString>>> cases{
        {R"({"icon_url": "/i/a.png"})", QStringLiteral("https://api.example.test/i/a.png")},
        {R"({"icon_url": "i/a.png"})", QStringLiteral("https://api.example.test/i/a.png")},
        {R"({"icon_url": "http://other.test/a.png"})", QStringLiteral("http://other.test/a.png")},
        {R"({"icon_url": ""})", QString()},
        {R"({})", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(AgentIntegration::fromJson(parse(text), kHost)->iconUrl, expected) << text;
    }
}

TEST(AgentIntegration, SetupGuideFromStepsOrGuideLinksButNotTips)
{
    const std::vector<std::pair<const char*, bool>> cases{
        {R"({"steps": {"type": "get_pat"}, "md_url": "https://x.test/g.md"})", true},
        {R"({"steps": {"type": "get_pat"}, "md_url": ""})", false},
        {R"({"guide_url": "https://x.test/g"})", true},
        {R"({"tips": [{"type": "get_pat"}]})", false},
        {R"({"steps": [{"type": "get_pat"}]})", true},
    };
    for (const auto& [text, expected] : cases) {
        Result<AgentIntegration> entry = AgentIntegration::fromJson(parse(text), kHost);
        ASSERT_TRUE(entry.has_value()) << text;
        EXPECT_EQ(entry->hasSetupGuide(), expected) << text;
    }
}

TEST(AgentIntegrationStepMapper, PicksTheKindByExactTypeText)
{
    EXPECT_TRUE(std::holds_alternative<InfoBlockStep>(readStep(R"({"type": "info_block"})")));
    EXPECT_TRUE(std::holds_alternative<UnknownStep>(readStep(R"({"type": "INFO_BLOCK"})")));
    EXPECT_TRUE(std::holds_alternative<EnterWebhookStep>(readStep(R"({"type": "enter_webhook"})")));
    EXPECT_TRUE(std::holds_alternative<AiPromptStep>(readStep(R"({"type": "ai_prompt"})")));

    const AgentIntegrationStep untyped =
        readStep(R"({"description": "Do it", "prefix_note": "p", "foot_note": "f"})");
    EXPECT_EQ(untyped, AgentIntegrationStep(UnknownStep{QStringLiteral("Do it"),
                                                        QStringLiteral("p"), QStringLiteral("f")}));
}

TEST(AgentIntegrationStepMapper, ToleratesOddContainersButNotOddTexts)
{
    const auto http =
        std::get<HttpRequestStep>(readStep(R"({"type": "http_request", "headers": ["a"]})"));
    EXPECT_EQ(http.headers, JsonValue::emptyObject());
    EXPECT_EQ(http.body, JsonValue::emptyObject());

    const auto ui =
        std::get<UiStep>(readStep(R"({"type": "ui_step", "steps": ["One", 2, "Three", null]})"));
    EXPECT_EQ(ui.steps, (QStringList{QStringLiteral("One"), QStringLiteral("Three")}));

    EXPECT_FALSE(AgentIntegrationStepMapper::fromJson(
        parse(R"({"type": "terminal_command", "command": ["rm"]})")));
    EXPECT_FALSE(AgentIntegrationStepMapper::fromJson(parse(R"({"type": 7})")));
}

TEST(AgentIntegration, OneMalformedStepFailsTheWholeCatalogue)
{
    const json::Json catalogue = parse(R"([
      {"name": "Good", "steps": [{"type": "get_pat"}]},
      {"name": "Bad", "steps": [{"type": "info_block", "content": 12}]}
    ])");
    EXPECT_FALSE(AgentIntegration::readCatalogue(catalogue, kHost).has_value());
    EXPECT_FALSE(AgentIntegration::readCatalogue(parse(R"([{"name": 5}])"), kHost).has_value());
    EXPECT_FALSE(AgentIntegration::readCatalogue(parse(R"({"name": "x"})"), kHost).has_value());
}

} // namespace
