#include "data/core/request_time_info.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using Json = nlohmann::ordered_json;

namespace {

TEST(RequestTimeInfoTest, KeyCursorAndTextForms)
{
    const RequestTimeInfo info{.id = QStringLiteral("contacts-sync"),
                               .type = RequestTimeInfoType::contacts,
                               .lastRequestTime = 1700000000000,
                               .cursor = QString()};
    EXPECT_EQ(info.dbId(), QStringLiteral("contacts-sync-contacts"));
    EXPECT_FALSE(info.hasCursor()); // an empty cursor counts as none
    EXPECT_TRUE(info.copyWith({.cursor = Wrapped<QString>{QStringLiteral("c1")}}).hasCursor());
    EXPECT_EQ(info.copyWith({.lastRequestTime = Wrapped<qint64>{}}).lastRequestTime, std::nullopt);
    EXPECT_EQ(info.copyWith({}), info);
    EXPECT_EQ(toString(RequestTimeInfoType::channelMembershipBackfill),
              QStringLiteral("RequestTimeInfoType.channelMembershipBackfill"));
}

TEST(RequestTimeInfoTest, JsonWritesAllFourKeysAndReadsByTheRules)
{
    const RequestTimeInfo info{.id = QStringLiteral("u1"),
                               .type = RequestTimeInfoType::recentMessages,
                               .lastRequestTime = std::nullopt,
                               .cursor = std::nullopt};
    EXPECT_EQ(info.toJson().dump(),
              R"({"id":"u1","type":"recentMessages","lastRequestTime":null,"cursor":null})");
    EXPECT_EQ(RequestTimeInfo::fromJson(info.toJson()), info);

    struct Case
    {
        const char* json;
        bool ok;
        std::optional<qint64> time;
    };
    const std::vector<Case> cases = {
        {R"({"id":"a","type":"labels","lastRequestTime":12.7,"cursor":"c"})", true, 12},
        {R"({"id":"a","type":"labels"})", true, std::nullopt},
        {R"({"type":"labels","lastRequestTime":1})", false, {}},
        {R"({"id":"a","type":"someFutureType"})", false, {}},
        {R"({"id":"a"})", false, {}},
        {R"({"id":7,"type":"labels"})", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto read = RequestTimeInfo::fromJson(Json::parse(c.json));
        ASSERT_EQ(read.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(read->lastRequestTime, c.time);
        }
    }
}

} // namespace
