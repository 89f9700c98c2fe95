// Async meetings, AI summaries, AI chats and engagement figures against the stand-in on real
// stores, through the wrapper the application receives: each request as the service received
// it, and what the store holds afterwards.
#include "data/conversations/channel_repository_fixture.h"
#include "data/conversations/instrumented_channel_repository_impl.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using conversation_answers_testing::channelAnswer;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

class MeetingsAndAiChatsOnTheStandIn : public ChannelRepositoryTest
{
protected:
    static QStringList memberIds(const Channel& channel)
    {
        QStringList ids;
        for (const Collaborator& member : channel.collaborators) {
            ids.append(member.userGuid);
        }
        return ids;
    }
    static QStringList idsOf(const QList<Channel>& channels)
    {
        QStringList ids;
        for (const Channel& channel : channels) {
            ids.append(channel.channelGuid);
        }
        return ids;
    }
};

TEST_F(MeetingsAndAiChatsOnTheStandIn, MeetingsAreStartedAndChangedOnTheServiceThenStored)
{
    InstrumentedChannelRepositoryImpl wrapper(repository, registry);
    useTemplate();
    const DateTime end = *DateTime::utc(2030, 5, 1, 12);
    const QList<ConversationInvite> invites{
        ConversationInvite{.name = QStringLiteral("U 3"), .uniqueValue = QStringLiteral("u3")}};
    auto started =
        run(wrapper.startAsyncMeeting(QStringLiteral("Plan"), end, QStringLiteral("msg1"), invites,
                                      ConversationVisibility::workspace, QStringLiteral("w1")));
    ASSERT_TRUE(started.has_value()) << started.error().message.toStdString();
    EXPECT_EQ(started->channelGuid, QStringLiteral("meeting-1"));
    const Json body = receivedBodies("POST", "/channels/meeting").back();
    EXPECT_EQ(body["name"], "Plan");
    EXPECT_EQ(body["message_id"], "msg1");
    EXPECT_EQ(body["workspace_guid"], "w1");
    EXPECT_EQ(body["visibility"], "workspace");
    EXPECT_EQ(body["type"], "asyncMeeting");
    EXPECT_EQ(body["users"][0]["unique_value"], "u3");
    auto kept = stored(QStringLiteral("meeting-1"));
    ASSERT_TRUE(kept.has_value());
    ASSERT_TRUE(kept->meetings.has_value());
    ASSERT_EQ(kept->meetings->size(), 1);
    EXPECT_EQ(kept->meetings->at(0).id, QStringLiteral("span-1"));
    EXPECT_EQ(kept->meetings->at(0).topic, QStringLiteral("Plan"));
    EXPECT_TRUE(kept->meetings->at(0).endDate.isAtSameMomentAs(end));
    EXPECT_EQ(kept->meetings->at(0).requiredUsers, QStringList{QStringLiteral("u3")});
    EXPECT_TRUE(memberIds(*kept).contains(QStringLiteral("u3")));

    // A later end and a new member; without them, neither is sent.
    const DateTime later = *DateTime::utc(2030, 5, 2, 9);
    auto updated = run(wrapper.updateAsyncMeeting(
        QStringLiteral("meeting-1"), later, QStringLiteral("span-1"),
        QList<RoleAssignment>{RoleAssignment{.uniqueValue = QStringLiteral("u4")}},
        ConversationVisibility::private_));
    ASSERT_TRUE(updated.has_value()) << updated.error().message.toStdString();
    const Json change = receivedBodies("PUT", "/channels/meeting").back();
    EXPECT_EQ(change["channel_guid"], "meeting-1");
    EXPECT_EQ(change["span_id"], "span-1");
    EXPECT_EQ(change["visibility"], "private");
    EXPECT_EQ(change["users"][0]["unique_value"], "u4");
    EXPECT_TRUE(change.contains("span_end_date"));
    kept = stored(QStringLiteral("meeting-1"));
    EXPECT_TRUE(kept->meetings->at(0).endDate.isAtSameMomentAs(later));
    EXPECT_EQ(kept->visibility, ConversationVisibility::private_);
    EXPECT_TRUE(memberIds(*kept).contains(QStringLiteral("u4")));
    ASSERT_TRUE(run(wrapper.updateAsyncMeeting(QStringLiteral("meeting-1"), std::nullopt,
                                               QStringLiteral("span-1"), std::nullopt,
                                               ConversationVisibility::public_))
                    .has_value());
    const Json bare = receivedBodies("PUT", "/channels/meeting").back();
    EXPECT_FALSE(bare.contains("span_end_date"));
    EXPECT_FALSE(bare.contains("users"));
    EXPECT_EQ(stored(QStringLiteral("meeting-1"))->visibility, ConversationVisibility::public_);

    // Refusals are errors of their status, and an answer without a conversation is unknown;
    // nothing throws.
    auto unknown = run(wrapper.updateAsyncMeeting(QStringLiteral("meeting-1"), std::nullopt,
                                                  QStringLiteral("nope"), std::nullopt,
                                                  ConversationVisibility::public_));
    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().type, OndrelErrorType::apiError);
    EXPECT_EQ(unknown.error().code, 404);
    script("POST", "/channels/meeting", {{"status", 409}, {"body", {{"error", "busy"}}}});
    auto conflict =
        run(wrapper.startAsyncMeeting(QStringLiteral("Plan"), end, QStringLiteral("msg1"), invites,
                                      ConversationVisibility::workspace, QStringLiteral("w1")));
    ASSERT_FALSE(conflict.has_value());
    EXPECT_EQ(conflict.error().type, OndrelErrorType::apiError);
    EXPECT_EQ(conflict.error().code, 409);
    script("POST", "/channels/meeting", {{"status", 204}});
    auto empty =
        run(wrapper.startAsyncMeeting(QStringLiteral("Plan"), end, QStringLiteral("msg1"), invites,
                                      ConversationVisibility::workspace, QStringLiteral("w1")));
    ASSERT_FALSE(empty.has_value());
    EXPECT_EQ(empty.error().type, OndrelErrorType::unknown);
    EXPECT_EQ(empty.error().code, -1);
}

TEST_F(MeetingsAndAiChatsOnTheStandIn, AiSummariesAreKeptInTheirMeeting)
{
    InstrumentedChannelRepositoryImpl wrapper(repository, registry);
    storeFromService({channelAnswer(QStringLiteral("c1"))});
    call(
        QStringLiteral("POST"), QStringLiteral("/__control/summary"),
        {{"channel_id", "c1"},
         {"span_id", "s1"},
         {"items", Json::array({{{"user_id", "u2"}, {"text", "Ship it"}, {"type", "takeaway"}}})}});
    auto fetched = run(wrapper.getAiSummary(QStringLiteral("c1"), QStringLiteral("s1")));
    ASSERT_TRUE(fetched.has_value()) << fetched.error().message.toStdString();
    EXPECT_EQ(fetched->spanId, QStringLiteral("s1"));
    ASSERT_EQ(fetched->items.size(), 1);
    const auto asked = requests("GET", "/channels/c1/summary");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(queryOf(asked[0]).queryItemValue(QStringLiteral("span_id")), QStringLiteral("s1"));
    // Kept in the stored meeting, the other meeting untouched.
    const Channel withSummary = *stored(QStringLiteral("c1"));
    ASSERT_TRUE(withSummary.meetings.has_value());
    EXPECT_TRUE(withSummary.meetings->at(0).meetingSummary.has_value());
    EXPECT_FALSE(withSummary.meetings->at(1).meetingSummary.has_value());

    // Kept: answered again without a request; another meeting is fetched.
    auto kept = run(wrapper.getAiSummary(QStringLiteral("c1"), QStringLiteral("s1")));
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->items.size(), 1);
    EXPECT_EQ(kept->items[0].text, QStringLiteral("Ship it"));
    EXPECT_EQ(requests("GET", "/channels/c1/summary").size(), 1u);
    auto other = run(wrapper.getAiSummary(QStringLiteral("c1"), QStringLiteral("s2")));
    ASSERT_FALSE(other.has_value());
    EXPECT_EQ(other.error().type, OndrelErrorType::known);
    EXPECT_EQ(other.error().message, QStringLiteral("Failed to get AI summary"));
    EXPECT_EQ(requests("GET", "/channels/c1/summary").size(), 2u);
    EXPECT_TRUE(stored(QStringLiteral("c1")).has_value());

    // A refusal goes through the access handling, then answers the same error.
    script("GET", "/channels/c1/summary", {{"status", 403}, {"body", {{"error", "no"}}}});
    auto refused = run(wrapper.getAiSummary(QStringLiteral("c1"), std::nullopt));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().type, OndrelErrorType::known);
    EXPECT_FALSE(stored(QStringLiteral("c1")).has_value());
    EXPECT_EQ(accessDenied().size(), 1);
}

TEST_F(MeetingsAndAiChatsOnTheStandIn, AiChatsAreStoredForMembersAndWatchedNewestFirst)
{
    InstrumentedChannelRepositoryImpl wrapper(repository, registry);
    useTemplate();
    storeFromService({channelAnswer(QStringLiteral("c1"))});
    auto created = run(wrapper.createAiChat(
        QStringLiteral("w1"),
        {DerivedConversationSource{.type = DerviedConversationSourceType::conversationId,
                                   .value = QStringLiteral("c1")}},
        QStringLiteral("en"), std::nullopt));
    ASSERT_TRUE(created.has_value()) << created.error().message.toStdString();
    const QString chat = created->channelGuid;
    EXPECT_EQ(created->kind, ConversationKind::derived);
    EXPECT_TRUE(stored(chat).has_value());
    const Json asked = receivedBodies("POST", "/v3/channels/derived").back();
    EXPECT_EQ(asked["workspace_guid"], "w1");
    EXPECT_EQ(asked["sources"], Json::array({{{"type", "channel_id"}, {"value", "c1"}}}));
    EXPECT_FALSE(asked.contains("ai_response"));

    // The service lists an older chat the user is not a member of: answered, not stored.
    const Json source = Json::array({{{"type", "channel_id"}, {"value", "c1"}}});
    const Json notMine = Json::array({{{"user_guid", "u2"},
                                       {"image_url", ""},
                                       {"first_name", "U"},
                                       {"last_name", "2"},
                                       {"permission", "member"},
                                       {"first_accessed_at", nullptr},
                                       {"last_viewed_at", nullptr}}});
    serve(Json::array(
        {channelAnswer(
             QStringLiteral("theirs"),
             {{"channel_kind", "derived"}, {"sources", source}, {"json_collaborators", notMine}}),
         channelAnswer(QStringLiteral("elsewhere"),
                       {{"channel_kind", "derived"},
                        {"sources", Json::array({{{"type", "channel_id"}, {"value", "c9"}}})}})}));
    auto recent = run(wrapper.getRecentAiChats(QStringLiteral("c1"), *DateTime::utc(2099, 1, 1)));
    ASSERT_TRUE(recent.has_value()) << recent.error().message.toStdString();
    EXPECT_EQ(idsOf(*recent), (QStringList{chat, QStringLiteral("theirs")}));
    EXPECT_FALSE(stored(QStringLiteral("theirs")).has_value());
    const QUrlQuery listing = queryOf(requests("GET", "/channels/recent/derived/c1").back());
    EXPECT_EQ(listing.queryItemValue(QStringLiteral("direction")), QStringLiteral("older"));
    EXPECT_EQ(listing.queryItemValue(QStringLiteral("limit")), QStringLiteral("50"));
    EXPECT_EQ(listing.queryItemValue(QStringLiteral("includeDeleted")), QStringLiteral("false"));
    EXPECT_EQ(listing.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded),
              QStringLiteral("2099-01-01T00:00:00.000Z"));

    // The watch: only derived conversations naming the conversation, newest first.
    storeFromService({channelAnswer(QStringLiteral("ai-old"), {{"channel_kind", "derived"},
                                                               {"sources", source},
                                                               {"last_updated_ts", 1000}}),
                      channelAnswer(QStringLiteral("plain"), {{"sources", source}})});
    auto watched = collect(wrapper.watchAllAiChatsByConversation(QStringLiteral("c1")));
    ASSERT_TRUE(until([&] { return !watched->events.empty(); }));
    EXPECT_EQ(idsOf(watched->events.back()), (QStringList{chat, QStringLiteral("ai-old")}));
}

TEST_F(MeetingsAndAiChatsOnTheStandIn, EngagementFiguresAreAnsweredAndARefusalRemovesLocally)
{
    InstrumentedChannelRepositoryImpl wrapper(repository, registry);
    storeFromService({channelAnswer(QStringLiteral("c1")), channelAnswer(QStringLiteral("c2"))});
    call(QStringLiteral("POST"), QStringLiteral("/__control/engagement"),
         {{"channel", "c1"},
          {"summaries", Json::array({{{"user_id", "u2"},
                                      {"messages_by_other_users_count", 4},
                                      {"messages_by_other_users_duration_ms", 4000},
                                      {"messages_by_other_users_heard_ms", 3000},
                                      {"voice_messages_sent_count", 2},
                                      {"voice_messages_sent_duration_ms", 900},
                                      {"text_messages_sent_count", 1},
                                      {"attachment_only_messages_sent_count", 0},
                                      {"messages_by_other_users_caught_up_count", 3}}})}});
    auto stats = run(wrapper.getUserEngagementStatsByConversationId(
        QStringLiteral("c1"), *DateTime::utc(2030, 1, 1), *DateTime::utc(2030, 1, 2)));
    ASSERT_TRUE(stats.has_value()) << stats.error().message.toStdString();
    ASSERT_EQ(stats->size(), 1);
    EXPECT_EQ(stats->at(0).userId, QStringLiteral("u2"));
    EXPECT_EQ(stats->at(0).messagesByOtherUsersHeardMs, 3000);
    EXPECT_EQ(stats->at(0).messagesByOtherUsersCaughtUpCount, 3);
    const QUrlQuery window =
        queryOf(requests("GET", "/message-metadata/engagement-summary/c1").back());
    EXPECT_EQ(window.queryItemValue(QStringLiteral("start"), QUrl::FullyDecoded),
              QStringLiteral("2030-01-01 00:00:00.000Z"));
    EXPECT_EQ(window.queryItemValue(QStringLiteral("end"), QUrl::FullyDecoded),
              QStringLiteral("2030-01-02 00:00:00.000Z"));

    // A conversation the service does not know is an error, and stays stored; a refusal removes
    // it without the access event.
    auto missing = run(wrapper.getUserEngagementStatsByConversationId(
        QStringLiteral("c9"), *DateTime::utc(2030, 1, 1), *DateTime::utc(2030, 1, 2)));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().type, OndrelErrorType::notFound);
    script("GET", "/message-metadata/engagement-summary/c2",
           {{"status", 403}, {"body", {{"error", "no"}}}});
    auto refused = run(wrapper.getUserEngagementStatsByConversationId(
        QStringLiteral("c2"), *DateTime::utc(2030, 1, 1), *DateTime::utc(2030, 1, 2)));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().type, OndrelErrorType::forbidden);
    EXPECT_FALSE(stored(QStringLiteral("c2")).has_value());
    EXPECT_TRUE(stored(QStringLiteral("c1")).has_value());
    EXPECT_TRUE(accessDenied().isEmpty());
}

} // namespace
