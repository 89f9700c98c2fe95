#include "domain/conversations/derived_conversation_source.h"
#include "domain/conversations/meeting.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

json::Json parse(const char* text)
{
    return json::Json::parse(text);
}

TEST(Meeting, RoundTripsAStoredSpanWithItsSummary)
{
    const char* stored = R"({"id":"span-1","topic":"Q3 planning",
        "startDate":"2024-07-01T09:00:00.000Z","endDate":"2024-07-03T18:30:00.000Z",
        "requiredUsers":["u1","u2"],"type":"recurringMeeting",
        "meetingSummary":{"conversationId":"c1","spanId":"span-1","items":[
            {"userId":"u1","text":"Ship on Friday","type":"takeaway"},
            {"userId":"u2","text":"Who tests?","type":"question"},
            {"userId":"u1","text":"Write the notes","type":"actionItem"}]}})";
    Result<Meeting> meeting = Meeting::fromJson(parse(stored));
    ASSERT_TRUE(meeting.has_value()) << meeting.error().message.toStdString();
    EXPECT_EQ(meeting->type, MeetingType::recurringMeeting);
    EXPECT_EQ(meeting->endDate, DateTime::utc(2024, 7, 3, 18, 30));
    ASSERT_TRUE(meeting->meetingSummary.has_value());
    EXPECT_EQ(meeting->meetingSummary->items.size(), 3);
    EXPECT_EQ(meeting->meetingSummary->items[2].type, MeetingSummaryItemType::actionItem);
    EXPECT_EQ(json::dump(meeting->toJson()), json::dump(parse(stored)));

    // Summary items are equal only to their own copies, so a meeting read twice differs.
    EXPECT_EQ(*meeting, Meeting(*meeting));
    EXPECT_NE(*meeting, *Meeting::fromJson(parse(stored)));
}

TEST(Meeting, WithoutSummaryWritesNullAndReadsBackEqual)
{
    Meeting meeting;
    meeting.id = QStringLiteral("span-2");
    meeting.topic = QStringLiteral("Retro");
    meeting.startDate = *DateTime::utc(2024, 1, 2, 3, 4, 5, 6, 7);
    meeting.endDate = *DateTime::utc(2024, 1, 3);
    const json::Json written = meeting.toJson();
    EXPECT_TRUE(written.at("meetingSummary").is_null());
    EXPECT_TRUE(written.at("requiredUsers").is_null());
    EXPECT_EQ(written.at("startDate"), "2024-01-02T03:04:05.006007Z");
    EXPECT_EQ(Meeting::fromJson(written), meeting);

    const Meeting summarized =
        meeting.copyWith({.meetingSummary = Wrapped<MeetingSummary>{
                              MeetingSummary{.conversationId = "c", .spanId = "s"}}});
    EXPECT_EQ(summarized.topic, meeting.topic);
    EXPECT_EQ(summarized.copyWith({.meetingSummary = Wrapped<MeetingSummary>{}}), meeting);
}

TEST(Meeting, ReadFailsAsAWholeOnBadKeys)
{
    const char* base =
        R"({"id":"s","topic":"t","startDate":"2024-01-01","endDate":"2024-01-02","type":"meeting")";
    const std::vector<std::string> bad{
        R"({"topic":"t","startDate":"2024-01-01","endDate":"2024-01-02","type":"meeting"})",
        R"({"id":"s","topic":"t","startDate":"soon","endDate":"2024-01-02","type":"meeting"})",
        R"({"id":"s","topic":"t","startDate":"2024-01-01","endDate":"2024-01-02","type":"Meeting"})",
        R"({"id":7,"topic":"t","startDate":"2024-01-01","endDate":"2024-01-02","type":"meeting"})",
        std::string(base) + R"(,"requiredUsers":"u1"})",
        std::string(base) + R"(,"meetingSummary":{"conversationId":"c","spanId":"s"}})",
        std::string(base) +
            R"(,"meetingSummary":{"conversationId":"c","spanId":"s","items":[{"userId":"u","text":"x","type":"gossip"}]}})",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(Meeting::fromJson(json::Json::parse(text)).has_value()) << text;
    }
    EXPECT_TRUE(
        Meeting::fromJson(json::Json::parse(std::string(base) + R"(,"requiredUsers":null})")));
}

TEST(DerivedConversationSource, WritesTypeAndValue)
{
    const DerivedConversationSource source{DerviedConversationSourceType::messageId,
                                           QStringLiteral("m-1")};
    EXPECT_EQ(json::dump(source.toJson()), R"({"type":"messageId","value":"m-1"})");
    EXPECT_EQ(DerivedConversationSource::fromJson(source.toJson()), source);
    EXPECT_FALSE(DerivedConversationSource::fromJson(parse(R"({"type":"chat","value":"x"})")));
}

} // namespace
