#include "domain/agents/skill_detail.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

TEST(SkillDefaultsView, ReadsLeniently)
{
    struct Case
    {
        const char* json;
        SkillDefaultsView expected;
    };
    const std::vector<Case> cases{
        {R"({"model": "small", "maxTurns": 12.9, "maxTokens": 4000})",
         {QStringLiteral("small"), 12, 4000}},
        {R"({"model": "", "maxTurns": "12"})", {}},
        {R"({"model": 3, "maxTokens": -1.5})", {std::nullopt, std::nullopt, -1}},
        {R"([1, 2])", {}},
        {R"("text")", {}},
        {R"(null)", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkillDefaultsView::fromJson(json::Json::parse(c.json)), c.expected) << c.json;
    }
}

TEST(SkillDefaults, WritesOnlyPresentKeysInOrder)
{
    EXPECT_EQ(json::dump(SkillDefaults{QStringLiteral("m"), 3, 100}.toJson()),
              R"({"model":"m","maxTurns":3,"maxTokens":100})");
    EXPECT_EQ(json::dump(SkillDefaults{std::nullopt, std::nullopt, 100}.toJson()),
              R"({"maxTokens":100})");
    EXPECT_EQ(json::dump(SkillDefaults{}.toJson()), "{}");
}

TEST(SkillUpdate, IsEmptyOnlyWithNothingSet)
{
    EXPECT_TRUE(SkillUpdate{}.isEmpty());
    EXPECT_FALSE(SkillUpdate{.enabled = false}.isEmpty());
    EXPECT_FALSE(SkillUpdate{.excludedTools = QStringList{}}.isEmpty());
}

} // namespace
