#include "platform/json/json_tree.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

using json::Json;
using json::TextFailure;

// The check and the tree agree on every text, and both on what the ordered type's own parser
// accepts (within the depth).
TEST(JsonTreeTest, CheckAndTreeAgreeWithTheOrderedParser)
{
    struct Case
    {
        const char* text;
        bool reads;
    };
    const Case cases[] = {
        {R"({"a":1,"b":[true,null,{"c":"d"}],"e":-2.5e3})", true},
        {R"("text")", true},
        {"null", true},
        {" [ ] ", true},
        {"", false},
        {"[1,", false},
        {R"({"a":1,})", false},
        {"[1] 2", false},
        {R"({"a" 1})", false},
        {"[[[[1]]]]", true},
        {"[[[[[1]]]]]", false}, // five containers, four allowed
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        const auto tree = json::parseTree(row.text, 4);
        const auto checked = json::checkText(row.text, 4);
        EXPECT_EQ(tree.has_value(), row.reads);
        EXPECT_EQ(!checked.has_value(), row.reads);
        if (tree) {
            EXPECT_EQ(tree->dump(), Json::parse(row.text).dump());
        } else {
            EXPECT_EQ(checked->kind, tree.error().kind);
            EXPECT_EQ(checked->at, tree.error().at);
        }
    }
    EXPECT_EQ(json::checkText("[[[[[1]]]]]", 4)->kind, TextFailure::Kind::tooDeep);
    EXPECT_EQ(json::checkText("[1,", 4)->kind, TextFailure::Kind::malformed);
    EXPECT_EQ(json::checkText("[1,", 4)->at, json::checkText("[1,]", 4)->at);
}

// An object of many members reads in linear time, and a repeated key keeps its first place
// with the last value, as the ordered type's own parser does, below and above the size where
// the builder starts indexing the keys.
TEST(JsonTreeTest, ManyMembersAndRepeatedKeys)
{
    std::string text = "{";
    for (int i = 0; i < 40'000; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    text += R"(,"k7":"last","k39999":"end"})";
    const auto parsed = json::parseTree(text, 64);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->size(), 40'000u);
    EXPECT_EQ(std::next(parsed->begin(), 7).key(), "k7");
    EXPECT_EQ((*parsed)["k7"], "last");
    EXPECT_EQ(std::prev(parsed->end()).value(), "end");

    for (const char* small : {R"({"b":1,"a":2,"b":{"x":[1]}})", R"([{"a":1,"a":2},{"a":3}])"}) {
        EXPECT_EQ(json::parseTree(small, 64)->dump(), Json::parse(small).dump()) << small;
    }
}

} // namespace
} // namespace ondrel
