#include "platform/ui/route_name.h"
#include "platform/ui/route_table.h"

#include <gtest/gtest.h>

namespace ondrel::ui::test {
namespace {

TEST(RouteNameTest, RoundTripsThroughItsText)
{
    struct Case
    {
        const char* name;
        RouteName route;
        QString text;
    };
    const std::vector<Case> cases{
        {"bare path", {.path = "/a/home"}, "/a/home"},
        {"plain pairs in order",
         {.path = "/a/messages", .params = {{"conversation_id", "c1"}, {"cid", "c1"}}},
         "/a/messages?conversation_id=c1&cid=c1"},
        {"separators and percent signs are encoded",
         {.path = "/a/x", .params = {{"q", "a&b=c"}, {"rate", "100%"}, {"plus", "1+1"}}},
         "/a/x?q=a%26b%3Dc&rate=100%25&plus=1%2B1"},
        {"a space reads back from +",
         {.path = "/a/x", .params = {{"title", "Team sync"}}},
         "/a/x?title=Team+sync"},
        {"non-ASCII as UTF-8",
         {.path = "/a/x", .params = {{"name", QString::fromUtf8("Zoë 東京")}}},
         "/a/x?name=Zo%C3%AB+%E6%9D%B1%E4%BA%AC"},
        {"empty values survive",
         {.path = "/a/x", .params = {{"message_id", ""}}},
         "/a/x?message_id="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.route.toString(), c.text);
        EXPECT_EQ(RouteName::parse(c.text), c.route);
    }

    RouteName flags{.path = "/a/messages"};
    flags.setFlag("auto_scroll", true).setFlag("join", false).setFlag("auto_scroll", false);
    EXPECT_EQ(flags.toString(), "/a/messages?auto_scroll=false&join=false")
        << "setting again replaces in place";
    flags.remove("auto_scroll");
    EXPECT_EQ(flags.param("join"), "false");
    EXPECT_EQ(flags.param("auto_scroll"), std::nullopt);
    EXPECT_EQ(RouteName::parse("/a/x?flag&k=v").params,
              (std::vector<std::pair<QString, QString>>{{"flag", ""}, {"k", "v"}}));
}

TEST(RouteNameTest, PatternsMatchTokensAndDecodeThem)
{
    struct Case
    {
        QString pattern;
        QString path;
        std::optional<std::map<QString, QString>> tokens;
    };
    using Tokens = std::map<QString, QString>;
    const std::vector<Case> cases{
        {"/a/magiclink/redeem/:token", "/a/magiclink/redeem/abc123", Tokens{{"token", "abc123"}}},
        {"/a/agents/:agentId/integrations/:name", "/a/agents/7/integrations/My%20App%2Fv2",
         Tokens{{"agentId", "7"}, {"name", "My App/v2"}}},
        {"/a/agents/:agentId", "/a/agents/7/settings", std::nullopt},
        {"/a/agents/:agentId", "/a/agents/", std::nullopt},
        {"/a/home", "/a/home", Tokens{}},
        {"/a/home", "/a/homes", std::nullopt},
        {"/", "/", Tokens{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.pattern + " ~ " + c.path).toStdString());
        EXPECT_EQ(RoutePattern(c.pattern).match(c.path), c.tokens);
    }
}

TEST(RouteNameTest, TheTablePrefersLiteralSegments)
{
    RouteTable table;
    table.add({.pattern = "/a/agents/:agentId", .screenName = "Agent"});
    table.add({.pattern = "/a/agents/new", .screenName = "NewAgent"});
    EXPECT_EQ(table.resolve("/a/agents/new").def->screenName, "NewAgent");
    const RouteTable::Match agent = table.resolve("/a/agents/a1");
    EXPECT_EQ(agent.def->screenName, "Agent");
    EXPECT_EQ(agent.tokens.at("agentId"), "a1");
    EXPECT_EQ(table.resolve("/a/unknown").def, nullptr);
}

} // namespace
} // namespace ondrel::ui::test
