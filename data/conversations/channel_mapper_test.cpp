// The second REST client's conversation answers as domain records: meeting summaries, the members
// a conversation may not notify and the engagement figures.
#include "data/conversations/channel_mapper.h"
#include "second_api_client/models/channel_users_not_allowed_receive_notifications.h"
#include "second_api_client/models/conversation_summary.h"
#include "second_api_client/models/user_engagement_summary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

using Json = nlohmann::ordered_json;

template <class T> T decodedTransfer(const Json& json)
{
    auto read = transfer::fromJson<T>(json);
    EXPECT_TRUE(read.has_value()) << (read ? std::string() : read.error().toString().toStdString());
    return read.value();
}

TEST(ChannelMapperTest, ASummaryKeepsItsItemsInOrderAndTheirTypesByTheTable)
{
    struct Row
    {
        const char* wire;
        MeetingSummaryItemType type;
    };
    const std::vector<Row> rows = {
        {"takeaway", MeetingSummaryItemType::takeaway},
        {"question", MeetingSummaryItemType::question},
        {"answer", MeetingSummaryItemType::answer},
        {"comment", MeetingSummaryItemType::comment},
        {"note", MeetingSummaryItemType::note},
        {"task", MeetingSummaryItemType::task},
        {"action-item", MeetingSummaryItemType::actionItem},
        {"actionItem", MeetingSummaryItemType::unknown},
        {"headline", MeetingSummaryItemType::unknown},
    };
    Json items = Json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        items.push_back({{"user_id", "u" + std::to_string(i)},
                         {"text", "line " + std::to_string(i)},
                         {"type", rows[i].wire}});
    }
    const MeetingSummary summary = ChannelMapper::fromSwaggerConversationSummary(
        decodedTransfer<second_api_client::ConversationSummary>(
            {{"channel_id", "c1"}, {"span_id", "s1"}, {"items", items}}));
    EXPECT_EQ(summary.conversationId, QStringLiteral("c1"));
    EXPECT_EQ(summary.spanId, QStringLiteral("s1"));
    ASSERT_EQ(summary.items.size(), qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(summary.items[qsizetype(i)].type, rows[i].type) << rows[i].wire;
        EXPECT_EQ(summary.items[qsizetype(i)].userId, QStringLiteral("u%1").arg(i));
        EXPECT_EQ(summary.items[qsizetype(i)].text, QStringLiteral("line %1").arg(i));
    }

    // Without a span the span id is empty; without items the list is.
    const MeetingSummary bare = ChannelMapper::fromSwaggerConversationSummary(
        decodedTransfer<second_api_client::ConversationSummary>({{"channel_id", "c2"}}));
    EXPECT_EQ(bare.conversationId, QStringLiteral("c2"));
    EXPECT_EQ(bare.spanId, QString());
    EXPECT_TRUE(bare.items.isEmpty());
}

TEST(ChannelMapperTest, TheMembersNotNotifiedComeWithTheConversationAndItsCreator)
{
    const NotNotifiedUsersConversation answer =
        ChannelMapper::fromSwaggerChannelUsersNotAllowedReceiveNotifications(
            decodedTransfer<second_api_client::ChannelUsersNotAllowedReceiveNotifications>(
                {{"creator_id", "u0"},
                 {"creator_name", "Ann"},
                 {"channel_id", "c1"},
                 {"channel_name", "Team"},
                 {"workspace_id", "w1"},
                 {"users", Json::array({{{"user_id", "u1"}, {"phone", "+15550001"}},
                                        {{"user_id", "u2"}, {"phone", "+15550002"}}})},
                 {"users_v2", Json::array()}}));
    EXPECT_EQ(answer,
              (NotNotifiedUsersConversation{
                  .conversationId = QStringLiteral("c1"),
                  .conversationName = QStringLiteral("Team"),
                  .creatorName = QStringLiteral("Ann"),
                  .users = {{.userId = QStringLiteral("u1"), .phone = QStringLiteral("+15550001")},
                            {.userId = QStringLiteral("u2"), .phone = QStringLiteral("+15550002")}},
              }));
}

TEST(ChannelMapperTest, EngagementFiguresStayRealNumbersAndThePersonIsLeftOpen)
{
    Json list = Json::array();
    for (const char* user : {"u1", "u2"}) {
        list.push_back({{"user_id", user},
                        {"messages_by_other_users_count", 3.5},
                        {"messages_by_other_users_duration_ms", 1200},
                        {"messages_by_other_users_heard_ms", 600.25},
                        {"voice_messages_sent_count", 2},
                        {"voice_messages_sent_duration_ms", 9000},
                        {"text_messages_sent_count", 1},
                        {"attachment_only_messages_sent_count", 0},
                        {"messages_by_other_users_caught_up_count", 7}});
    }
    const QList<UserEngagementSummary> summaries =
        UserEngagementSummaryMapper::fromSwaggerUserEngagementSummaryList(
            decodedTransfer<wire::List<second_api_client::UserEngagementSummary>>(list));
    ASSERT_EQ(summaries.size(), 2);
    EXPECT_EQ(summaries[0], (UserEngagementSummary{.userId = QStringLiteral("u1"),
                                                   .user = std::nullopt,
                                                   .messagesByOtherUsersCount = 3.5,
                                                   .messagesByOtherUsersDurationMs = 1200,
                                                   .messagesByOtherUsersHeardMs = 600.25,
                                                   .voiceMessagesSentCount = 2,
                                                   .voiceMessagesSentDurationMs = 9000,
                                                   .textMessagesSentCount = 1,
                                                   .attachmentOnlyMessagesSentCount = 0,
                                                   .messagesByOtherUsersCaughtUpCount = 7}));
    EXPECT_EQ(summaries[1].userId, QStringLiteral("u2"));
}

} // namespace
