// From the service's conversation answers to conversations, and a page of them into the store.
#include "api_client/wire/serializers.h"
#include "data/conversations/conversation_answer_mappers.h"
#include "data/conversations/conversation_answers_fixture.h"
#include "data/conversations/conversation_store_fixture.h"

#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::conversation_store_testing;

namespace {

using conversation_answers_testing::channelAnswer;
using Json = nlohmann::ordered_json;

api_client::PersonalizedChannel decoded(const Json& answer)
{
    auto channel = wire::fromJson<api_client::PersonalizedChannel>(answer);
    EXPECT_TRUE(channel.has_value())
        << (channel ? std::string() : channel.error().toString().toStdString());
    return channel.value();
}

TEST(ConversationAnswerMappersTest, APersonalisedChannelBecomesAConversation)
{
    const Channel channel = ChannelMapperV2::fromSwaggerPersonalizedChannel(
        decoded(channelAnswer(QStringLiteral("c1"))));
    EXPECT_EQ(channel.channelGuid, QStringLiteral("c1"));
    EXPECT_EQ(channel.workspaceGuid, QStringLiteral("w1"));
    EXPECT_TRUE(channel.isFavorite);
    EXPECT_EQ(channel.unreadCnt, 2); // truncated
    EXPECT_EQ(channel.lastUpdatedTs, 1'700'000'000'000);
    EXPECT_EQ(channel.clientLastUpdated.millisecondsSinceEpoch(), 1'700'000'000'000);
    ASSERT_EQ(channel.collaborators.size(), 2);
    EXPECT_EQ(channel.collaborators[0].roleCd, CollaboratorRole::admin);
    EXPECT_EQ(channel.collaborators[0].status, CollaboratorStatus::active);
    EXPECT_EQ(channel.collaborators[1].status, CollaboratorStatus::userLeft);
    EXPECT_TRUE(channel.collaborators[1].firstAccessedAt.has_value());
    EXPECT_EQ(channel.settings.value(PermissionValue::CanSendMessagesConversation),
              (OndrelSettingValue{.value = false, .reason = Reason::quotaExceeded}));
    ASSERT_TRUE(channel.meetings.has_value());
    ASSERT_EQ(channel.meetings->size(), 2);
    EXPECT_EQ(channel.meetings->at(0).type, MeetingType::recurringMeeting);
    EXPECT_EQ(channel.meetings->at(0).requiredUsers, QStringList{QStringLiteral("u2")});
    EXPECT_EQ(channel.meetings->at(1).type, MeetingType::meeting);
    EXPECT_EQ(channel.visibility, ConversationVisibility::private_);
    EXPECT_EQ(channel.defaultRole, Role::member);
    EXPECT_EQ(
        channel.sources,
        (QList<DerivedConversationSource>{
            {.type = DerviedConversationSourceType::messageId, .value = QStringLiteral("m1")},
            {.type = DerviedConversationSourceType::unknown, .value = QStringLiteral("l1")}}));
    // Absent members: an empty avatar layout, 0 for engagement and the seen line, nothing else.
    ASSERT_TRUE(channel.avatars.has_value());
    EXPECT_TRUE(channel.avatars->avatars.empty());
    EXPECT_EQ(channel.engagementPercentage, 0);
    EXPECT_EQ(channel.seenSeq, 0);
    EXPECT_FALSE(channel.retentionDays.has_value());
    EXPECT_FALSE(channel.lastHeardTs.has_value());
    EXPECT_FALSE(channel.deletedTs.has_value());
    // Unknown texts take the fallbacks.
    const Channel odd = ChannelMapperV2::fromSwaggerPersonalizedChannel(decoded(channelAnswer(
        QStringLiteral("c2"), {{"type", "unknown_default_open_api"},
                               {"channel_kind", "DERIVED"},
                               {"is_favorite", "yes"},
                               {"visibility", "Private"},
                               {"default_role", "boss"},
                               {"deleted_at", 5},
                               {"avatars",
                                {{"avatars", Json::array({{{"type", "image"},
                                                           {"image_url", "https://a/b.png"},
                                                           {"children", Json::array()}}})},
                                 {"numRows", 1},
                                 {"numColumns", 1}}}})));
    EXPECT_EQ(odd.type, ConversationType::namedConversation);
    EXPECT_EQ(odd.kind, ConversationKind::standard);
    EXPECT_FALSE(odd.isFavorite);
    EXPECT_EQ(odd.visibility, ConversationVisibility::public_);
    EXPECT_EQ(odd.defaultRole, Role::unknown);
    EXPECT_EQ(odd.deletedTs, 5);
    ASSERT_EQ(odd.avatars->avatars.size(), 1u);
    EXPECT_EQ(odd.avatars->avatars[0].imageUrl, QStringLiteral("https://a/b.png"));
    // The source types go back out with unknown as "user_id".
    EXPECT_EQ(wire::wireTextOf(derivedConversationSourceToDio(channel.sources[1]).type()),
              QStringLiteral("user_id"));
    EXPECT_EQ(wire::wireTextOf(derivedConversationSourceToDio(
                                   {.type = DerviedConversationSourceType::conversationId,
                                    .value = QStringLiteral("c")})
                                   .type()),
              QStringLiteral("channel_id"));
}

TEST(ConversationAnswerMappersTest, APublicAnswerWithAndWithoutItsConversation)
{
    Json answer = {{"channel", channelAnswer(QStringLiteral("c1"))},
                   {"name", "ignored"},
                   {"workspace_name", "W"},
                   {"visibility", "workspace"},
                   {"users", Json::array()},
                   {"attachments", Json::array()},
                   {"workspace_image_url", "https://w/i.png"},
                   {"workspace_role", "owner"},
                   {"channel_type", "asyncMeeting"},
                   {"spans", Json::array()},
                   {"description", nullptr},
                   {"created_at", "2024-01-01T00:00:00.000Z"},
                   {"channel_image_url", nullptr}};
    auto with = wire::fromJson<api_client::PublicChannelResponse>(answer);
    ASSERT_TRUE(with.has_value());
    const PublicConversation shown = ChannelMapperV2::fromSwaggerPublicChannelResponse(*with);
    ASSERT_TRUE(shown.channel.has_value());
    EXPECT_EQ(shown.channelName, QStringLiteral("Team c1"));
    EXPECT_EQ(shown.visibility, ConversationVisibility::workspace);
    EXPECT_EQ(shown.workspaceRole, Role::owner);
    EXPECT_EQ(shown.channelType, ConversationType::asyncMeeting);

    answer["channel"] = nullptr;
    answer["workspace_role"] = nullptr;
    auto without = wire::fromJson<api_client::PublicChannelResponse>(answer);
    ASSERT_TRUE(without.has_value());
    const PublicConversation bare = ChannelMapperV2::fromSwaggerPublicChannelResponse(*without);
    EXPECT_FALSE(bare.channel.has_value());
    EXPECT_FALSE(bare.channelName.has_value());
    EXPECT_EQ(bare.workspaceRole, Role::unknown);
}

TEST(ConversationAnswerMappersTest, InviteesAndRoleAssignmentsGoOutAsTheFirstClientsAssignments)
{
    struct Row
    {
        UniqueValueType valueType;
        Role role;
        Json sent;
    };
    const std::vector<Row> rows = {
        {UniqueValueType::emailAddress,
         Role::admin,
         {{"value_type", "emailAddress"}, {"unique_value", "v"}, {"role", "admin"}}},
        {UniqueValueType::phoneNumber,
         Role::owner,
         {{"value_type", "phoneNumber"}, {"unique_value", "v"}, {"role", "owner"}}},
        {UniqueValueType::userGuid,
         Role::creator,
         {{"value_type", "userGuid"}, {"unique_value", "v"}, {"role", "creator"}}},
        {UniqueValueType::userGuid,
         Role::member,
         {{"value_type", "userGuid"}, {"unique_value", "v"}, {"role", "member"}}},
        {UniqueValueType::userGuid,
         Role::guest,
         {{"value_type", "userGuid"}, {"unique_value", "v"}, {"role", "guest"}}},
        {UniqueValueType::emailAddress,
         Role::unknown,
         {{"value_type", "emailAddress"}, {"unique_value", "v"}, {"role", "guest"}}},
    };
    QList<ConversationInvite> invites;
    for (const Row& row : rows) {
        invites.append(ConversationInvite{.name = QStringLiteral("A B"),
                                          .uniqueValue = QStringLiteral("v"),
                                          .valueType = row.valueType,
                                          .role = row.role});
    }
    const auto assignments = toDioRoleAssignmentList(invites);
    ASSERT_EQ(assignments.size(), qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Json expected = rows[i].sent;
        expected["required_for_active_span"] = true;
        EXPECT_EQ(*wire::toJson(assignments[qsizetype(i)]), expected) << i;
    }

    // A domain assignment keeps its flag and goes out as a user id whatever its value type.
    const auto changed =
        roleAssignmentToDio(RoleAssignment{.valueType = UniqueValueType::phoneNumber,
                                           .uniqueValue = QStringLiteral("u9"),
                                           .role = Role::unknown,
                                           .requiredForActiveSpan = false});
    EXPECT_EQ(*wire::toJson(changed), (Json{{"value_type", "userGuid"},
                                            {"unique_value", "u9"},
                                            {"role", "guest"},
                                            {"required_for_active_span", false}}));
}

TEST_F(ConversationStoreTest, APageOfAnswersIsStoredAndTheSamePageAgainChangesNothing)
{
    Json page = Json::array();
    for (int i = 0; i < 30; ++i) {
        page.push_back(channelAnswer(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'))));
    }
    auto answers = wire::fromJson<wire::List<api_client::PersonalizedChannel>>(page);
    ASSERT_TRUE(answers.has_value());
    const QList<Channel> channels = ChannelMapperV2::fromSwaggerPersonalizedChannelList(*answers);
    store->setMyMemberId(QStringLiteral("me"));
    auto lists = collect(store->watchConversationList());
    ASSERT_TRUE(until([&] { return lists->events.size() == 1; }));
    upsertAll(channels);
    ASSERT_TRUE(until([&] { return lists->events.size() == 2; }));
    EXPECT_EQ(lists->events[1]->size(), 30);
    const quint64 afterFirst = db->statementCount();

    // The same answers mapped again: nothing is written and the watch stays quiet.
    upsertAll(ChannelMapperV2::fromSwaggerPersonalizedChannelList(*answers));
    EXPECT_EQ(db->statementCount() - afterFirst, 5u); // the one bundle read
    sqlite::testing::settle(db);
    testkit::drainEvents();
    EXPECT_EQ(lists->events.size(), 2u);

    // Stored conversations survive a restart field for field.
    lists.reset();
    reopen();
    auto back = run(store->readAll());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 30);
    ASSERT_EQ(back->first().collaborators.size(), channels.first().collaborators.size());
    for (qsizetype i = 0; i < channels.first().collaborators.size(); ++i) {
        const Collaborator& sent = channels.first().collaborators[i];
        const Collaborator& kept = back->first().collaborators[i];
        EXPECT_EQ(kept.copyWith({}).userGuid, sent.userGuid);
        EXPECT_EQ(kept.status, sent.status);
        EXPECT_EQ(kept.roleCd, sent.roleCd);
        EXPECT_EQ(kept.firstAccessedAt.has_value(), sent.firstAccessedAt.has_value());
        if (sent.firstAccessedAt) {
            EXPECT_TRUE(kept.firstAccessedAt->isAtSameMomentAs(*sent.firstAccessedAt));
        }
    }
    EXPECT_EQ(back->first().settings, channels.first().settings);
    EXPECT_EQ(back->first().sources, channels.first().sources);
    EXPECT_EQ(back->first().meetings->size(), 2);
}

} // namespace
