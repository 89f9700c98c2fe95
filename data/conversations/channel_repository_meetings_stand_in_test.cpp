// Async meetings, AI summaries, AI chats and engagement figures against the stand-in on real
// stores.
#include "data/conversations/channel_repository_fixture.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using conversation_answers_testing::channelAnswer;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

class MeetingsAndAiChatsOnTheStandIn : public ChannelRepositoryTest
{
protected:
    std::vector<Json> sentTo(const std::string& method, const std::string& path)
    {
        std::vector<Json> found;
        for (const auto& request :
             call(QStringLiteral("GET"), QStringLiteral("/__control/requests"))) {
            if (request.value("method", std::string()) == method &&
                request.value("path", std::string()) == path) {
                found.push_back(Json::parse(request.value("body", std::string("null")).empty()
                                                ? std::string("null")
                                                : request.value("body", std::string("null"))));
            }
        }
        return found;
    }
    void keep(const Json& channel)
    {
        serve(Json::array({channel}));
        const QString id = QString::fromStdString(channel["channel_guid"].get<std::string>());
        ASSERT_TRUE(run(repository->getConversation(id, false)).has_value());
    }
};

TEST_F(MeetingsAndAiChatsOnTheStandIn, MeetingAnswersAreStoredAndFailuresNeverThrow)
{
    const DateTime end = *DateTime::utc(2030, 5, 1, 12);
    const QList<ConversationInvite> invites{
        ConversationInvite{.name = QStringLiteral("U 2"), .uniqueValue = QStringLiteral("u2")}};
    script("POST", "/channels/meeting", {{"status", 409}, {"body", {{"error", "busy"}}}});
    auto conflict = run(
        repository->startAsyncMeeting(QStringLiteral("Plan"), end, QStringLiteral("msg1"), invites,
                                      ConversationVisibility::workspace, QStringLiteral("w1")));
    ASSERT_FALSE(conflict.has_value());
    EXPECT_EQ(conflict.error().type, OndrelErrorType::apiError);
    EXPECT_EQ(conflict.error().code, 409);
    script("POST", "/channels/meeting", {{"status", 204}});
    auto empty = run(
        repository->startAsyncMeeting(QStringLiteral("Plan"), end, QStringLiteral("msg1"), invites,
                                      ConversationVisibility::workspace, QStringLiteral("w1")));
    ASSERT_FALSE(empty.has_value());
    EXPECT_EQ(empty.error().type, OndrelErrorType::unknown);
    EXPECT_EQ(empty.error().code, -1);

    script("POST", "/channels/meeting", {{"body", channelAnswer(QStringLiteral("m1"))}});
    auto started = run(
        repository->startAsyncMeeting(QStringLiteral("Plan"), end, QStringLiteral("msg1"), invites,
                                      ConversationVisibility::workspace, QStringLiteral("w1")));
    ASSERT_TRUE(started.has_value()) << started.error().message.toStdString();
    EXPECT_TRUE(stored(QStringLiteral("m1")).has_value());
    const Json body = sentTo("POST", "/channels/meeting").back();
    EXPECT_EQ(body["name"], "Plan");
    EXPECT_EQ(body["message_id"], "msg1");
    EXPECT_EQ(body["workspace_guid"], "w1");
    EXPECT_EQ(body["visibility"], "workspace");
    EXPECT_EQ(body["type"], "asyncMeeting");
    EXPECT_EQ(body["users"][0]["unique_value"], "u2");

    script("PUT", "/channels/meeting",
           {{"body", channelAnswer(QStringLiteral("m1"), {{"channel_name", "Moved"},
                                                          {"last_updated_ts", 1800000000000}})}});
    auto updated =
        run(repository->updateAsyncMeeting(QStringLiteral("m1"), std::nullopt, QStringLiteral("s1"),
                                           std::nullopt, ConversationVisibility::private_));
    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(stored(QStringLiteral("m1"))->channelName, QStringLiteral("Moved"));
    const Json change = sentTo("PUT", "/channels/meeting").back();
    EXPECT_EQ(change["channel_guid"], "m1");
    EXPECT_EQ(change["span_id"], "s1");
    EXPECT_EQ(change["visibility"], "private");
}

TEST_F(MeetingsAndAiChatsOnTheStandIn, AiSummariesAreKeptInTheirMeeting)
{
    keep(channelAnswer(QStringLiteral("c1")));
    const Json summary = {
        {"channel_id", "c1"},
        {"span_id", "s1"},
        {"items", Json::array({{{"user_id", "u2"}, {"text", "Ship it"}, {"type", "takeaway"}}})}};
    script("GET", "/channels/c1/summary", {{"body", summary}});
    auto fetched = run(repository->getAiSummary(QStringLiteral("c1"), QStringLiteral("s1")));
    ASSERT_TRUE(fetched.has_value()) << fetched.error().message.toStdString();
    EXPECT_EQ(fetched->spanId, QStringLiteral("s1"));
    ASSERT_EQ(fetched->items.size(), 1);
    EXPECT_EQ(call(QStringLiteral("GET"), QStringLiteral("/__control/requests"))
                  .back()
                  .value("query", std::string()),
              "span_id=s1");

    // Kept: answered again without a request; another meeting, or none, is fetched.
    const auto before = sentTo("GET", "/channels/c1/summary").size();
    auto kept = run(repository->getAiSummary(QStringLiteral("c1"), QStringLiteral("s1")));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->spanId, QStringLiteral("s1"));
    ASSERT_EQ(kept->items.size(), 1);
    EXPECT_EQ(kept->items[0].text, QStringLiteral("Ship it"));
    EXPECT_EQ(sentTo("GET", "/channels/c1/summary").size(), before);
    script("GET", "/channels/c1/summary", {{"status", 404}, {"body", {{"error", "none"}}}});
    auto other = run(repository->getAiSummary(QStringLiteral("c1"), QStringLiteral("s2")));
    ASSERT_FALSE(other.has_value());
    EXPECT_EQ(other.error().type, OndrelErrorType::known);
    EXPECT_EQ(other.error().message, QStringLiteral("Failed to get AI summary"));
    EXPECT_EQ(sentTo("GET", "/channels/c1/summary").size(), before + 1);

    // A refusal goes through the access handling, then answers the same error.
    script("GET", "/channels/c1/summary", {{"status", 403}, {"body", {{"error", "no"}}}});
    auto refused = run(repository->getAiSummary(QStringLiteral("c1"), std::nullopt));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().type, OndrelErrorType::known);
    EXPECT_FALSE(stored(QStringLiteral("c1")).has_value());
    EXPECT_EQ(accessDenied().size(), 1);
}

TEST_F(MeetingsAndAiChatsOnTheStandIn, AiChatsAreStoredForMembersAndWatchedNewestFirst)
{
    const Json source = Json::array({{{"type", "channel_id"}, {"value", "c1"}}});
    const Json notMine = Json::array({{{"user_guid", "u2"},
                                       {"image_url", ""},
                                       {"first_name", "U"},
                                       {"last_name", "2"},
                                       {"permission", "member"},
                                       {"first_accessed_at", nullptr},
                                       {"last_viewed_at", nullptr}}});
    script(
        "GET", "/channels/recent/derived/c1",
        {{"body",
          Json::array({channelAnswer(QStringLiteral("ai1"), {{"channel_kind", "derived"},
                                                             {"sources", source},
                                                             {"last_updated_ts", 1700000000000}}),
                       channelAnswer(QStringLiteral("ai2"), {{"channel_kind", "derived"},
                                                             {"sources", source},
                                                             {"json_collaborators", notMine}})})}});
    auto recent =
        run(repository->getRecentAiChats(QStringLiteral("c1"), *DateTime::utc(2030, 1, 1)));
    ASSERT_TRUE(recent.has_value()) << recent.error().message.toStdString();
    EXPECT_EQ(recent->size(), 2);
    EXPECT_TRUE(stored(QStringLiteral("ai1")).has_value());
    EXPECT_FALSE(stored(QStringLiteral("ai2")).has_value());

    // Only derived conversations naming the conversation, newest first.
    keep(channelAnswer(
        QStringLiteral("ai3"),
        {{"channel_kind", "derived"}, {"sources", source}, {"last_updated_ts", 1750000000000}}));
    keep(channelAnswer(QStringLiteral("plain"), {{"sources", source}}));
    auto watched = collect(repository->watchAllAiChatsByConversation(QStringLiteral("c1")));
    ASSERT_TRUE(until([&] { return !watched->events.empty(); }));
    QStringList ids;
    for (const Channel& chat : watched->events.back()) {
        ids.append(chat.channelGuid);
    }
    EXPECT_EQ(ids, (QStringList{QStringLiteral("ai3"), QStringLiteral("ai1")}));

    // A refused engagement request removes the conversation without the access event.
    script("GET", "/message-metadata/engagement-summary/ai1",
           {{"status", 403}, {"body", {{"error", "no"}}}});
    auto stats = run(repository->getUserEngagementStatsByConversationId(
        QStringLiteral("ai1"), *DateTime::utc(2030, 1, 1), *DateTime::utc(2030, 1, 2)));
    ASSERT_FALSE(stats.has_value());
    EXPECT_EQ(stats.error().type, OndrelErrorType::forbidden);
    EXPECT_FALSE(stored(QStringLiteral("ai1")).has_value());
    EXPECT_TRUE(accessDenied().isEmpty());
}

} // namespace
