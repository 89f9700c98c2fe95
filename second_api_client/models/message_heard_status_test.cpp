// The smaller message answers: heard states, id search pages, interactions, deletions and
// statistics, read from the service's JSON.
#include "second_api_client/models/delete_messages_by_id_response.h"
#include "second_api_client/models/message_and_interaction_data.h"
#include "second_api_client/models/message_heard_status.h"
#include "second_api_client/models/message_id_search_results.h"
#include "second_api_client/models/user_message_statistic_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

TEST(MessageAnswers, HeardStatesReadTheirCaughtUpStateIgnoringCase)
{
    const Json json =
        Json::parse(R"([{"message_id":"m1","caught_up":"ALL","channel_sequence":4,)"
                    R"("last_heard_at":"2024-05-01T10:00:00Z","notified":true,"heard_ms":1200},)"
                    R"({"message_id":"m2","caught_up":"partly","channel_sequence":5,)"
                    R"("last_heard_at":"2024-05-01T10:00:00Z","notified":false,"heard_ms":0}])");
    auto states = transfer::fromJson<wire::List<MessageHeardStatus>>(json);
    ASSERT_TRUE(states) << states.error().toString().toStdString();
    ASSERT_EQ(states->size(), 2);
    EXPECT_EQ(states->at(0).caughtUp(), MessageHeardStatusCaughtUp::all);
    EXPECT_EQ(states->at(1).caughtUp(), MessageHeardStatusCaughtUp::swaggerGeneratedUnknown);
    EXPECT_EQ(states->at(0).toJson()->dump(),
              R"({"message_id":"m1","caught_up":"all","channel_sequence":4.0,)"
              R"("last_heard_at":"2024-05-01T10:00:00.000Z","notified":true,"heard_ms":1200.0})");

    // One state without its time fails the whole list.
    Json broken = json;
    broken[1].erase("last_heard_at");
    EXPECT_FALSE(transfer::fromJson<wire::List<MessageHeardStatus>>(broken));
}

TEST(MessageAnswers, SearchPagesInteractionsDeletionsAndStatistics)
{
    auto page = MessageIdSearchResults::fromJson(Json::parse(
        R"({"ids":[{"id":"m1","last_updated_at":"2024-05-01T10:00:00Z"}],"has_more":false})"));
    ASSERT_TRUE(page) << page.error().toString().toStdString();
    EXPECT_FALSE(page->nextCursor());
    EXPECT_EQ(page->ids().at(0).id(), u"m1");
    EXPECT_FALSE(MessageIdSearchResults::fromJson(Json::parse(R"({"ids":[]})")));

    auto deleted = DeleteMessagesByIdResponse::fromJson(Json::parse(
        R"({"success":["m1"],"failed":[{"message_id":"m2","reason":"not the creator"}]})"));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->failed().at(0).reason(), u"not the creator");
    EXPECT_FALSE(
        DeleteMessagesByIdResponse::fromJson(Json::parse(R"({"failed":[{"message_id":"m2"}]})")));

    auto interaction = MessageInteraction::fromJson(
        Json::parse(R"({"user_id":"u","heard_ms":10,"is_notified":true})"));
    ASSERT_TRUE(interaction);
    EXPECT_TRUE(interaction->reactionIds().isEmpty());
    // The message inside must be a whole message.
    EXPECT_FALSE(MessageAndInteractionData::fromJson(
        Json::parse(R"({"message":{"message_id":"m"},"interactions":[]})")));

    auto statistics = UserMessageStatisticModel::fromJson(
        Json::parse(R"({"_id":"u","dmMessagesPerWeek":[1,2],"nonDmMessagesPerWeek":[0.5]})"));
    ASSERT_TRUE(statistics);
    EXPECT_EQ(statistics->toJson()->dump(),
              R"({"_id":"u","dmMessagesPerWeek":[1.0,2.0],"nonDmMessagesPerWeek":[0.5]})");
    EXPECT_FALSE(UserMessageStatisticModel::fromJson(
        Json::parse(R"({"_id":"u","dm_messages_per_week":[1],"dmMessagesPerWeek":["1"]})")));
}
