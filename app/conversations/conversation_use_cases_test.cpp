// The conversation use cases on the real repositories against the stand-in: what they ask the
// service, what they leave in the stores, the order of the watched lists and what analytics hear.
#include "app/conversations/conversation_list_watches.h"
#include "app/conversations/conversation_membership_use_cases.h"
#include "app/conversations/conversation_source.h"
#include "app/conversations/conversation_use_case_fixture.h"
#include "app/conversations/conversation_visibility_label.h"

using namespace ondrel;
using namespace ondrel::conversation_use_case_testing;
using conversation_store_testing::collect;
using namespace std::chrono_literals;

namespace {

class ConversationUseCases : public ConversationUseCaseTest
{
protected:
    std::shared_ptr<RemoveConversation> removeConversation;

    void SetUp() override
    {
        ConversationUseCaseTest::SetUp();
        removeConversation = std::make_shared<RemoveConversation>(repository, messages);
    }
    qint64 storedMessages(const QString& conversationId)
    {
        auto found = run(messages->getConversationMessages(conversationId));
        EXPECT_TRUE(found.has_value());
        return found ? found->size() : -1;
    }
};

TEST_F(ConversationUseCases, AnEmptyIdOrNoProfileGivesOneValueAndEnds)
{
    WatchConversation watch(repository);
    bool done = false;
    std::vector<Result<std::optional<Channel>>> seen;
    Subscription one = watch.call(QString()).listen(
        [&](const Result<std::optional<Channel>>& value) { seen.push_back(value); },
        [&] { done = true; });
    testkit::settle(clock);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(seen[0].has_value());
    EXPECT_FALSE(seen[0]->has_value());
    EXPECT_TRUE(done);
    EXPECT_TRUE(received("/v2/channel/").empty());

    run(preferences.repository->removeMyProfile());
    WatchAllConversations all(repository, getMyProfile);
    done = false;
    std::vector<Result<QList<Channel>>> lists;
    Subscription none = all.call().listen(
        [&](const Result<QList<Channel>>& value) { lists.push_back(value); }, [&] { done = true; });
    testkit::settle(clock);
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_TRUE(lists[0].has_value());
    EXPECT_TRUE(lists[0]->isEmpty());
    EXPECT_TRUE(done);
}

struct SortCase
{
    const char* name;
    // {id, sort order in ms or -1 for none, last update}
    std::vector<std::tuple<const char*, qint64, qint64>> channels;
    QStringList all;
    QStringList workspace;
};

TEST_F(ConversationUseCases, TheWatchedListsAreSortedByTheirRules)
{
    const std::vector<SortCase> cases = {
        {"both sort orders: the later first",
         {{"a", 100, 9}, {"b", 200, 1}},
         {"b", "a"},
         {"b", "a"}},
        {"no sort orders: the later update first",
         {{"a", -1, 1}, {"b", -1, 2}},
         {"b", "a"},
         {"b", "a"}},
        {"one sort order: the update decides, or the sort order comes first",
         {{"a", 500, 1}, {"b", -1, 2}},
         {"b", "a"},
         {"a", "b"}},
        {"equal sort orders: as they came, or the later update first",
         {{"a", 100, 1}, {"b", 100, 2}},
         {"a", "b"},
         {"b", "a"}},
    };
    for (const SortCase& c : cases) {
        QList<Channel> channels;
        for (const auto& [id, order, updated] : c.channels) {
            Channel channel = channelOf(QString::fromLatin1(id), QStringLiteral("T"), updated);
            channel.sortOrder =
                order < 0 ? std::nullopt
                          : std::optional(DateTime::fromMillisecondsSinceEpoch(order, true));
            channels.append(channel);
        }
        EXPECT_EQ(idsOf(WatchAllConversations::sorted(channels)), c.all) << c.name;
        EXPECT_EQ(idsOf(WatchWorkspaceConversations::sorted(channels)), c.workspace) << c.name;
    }

    // Through the store: the lists arrive sorted.
    upsertAll({channelOf(QStringLiteral("old"), QStringLiteral("Old"), 1'000),
               channelOf(QStringLiteral("new"), QStringLiteral("New"), 3'000),
               channelOf(QStringLiteral("mid"), QStringLiteral("Mid"), 2'000)});
    WatchAllConversations all(repository, getMyProfile);
    auto seen = collect(all.call());
    WatchWorkspaceConversations inWorkspace(repository);
    auto seenInWorkspace = collect(inWorkspace.call(QStringLiteral("w1")));
    ASSERT_TRUE(until([&] {
        return !seen->events.empty() && !seenInWorkspace->events.empty() &&
               seenInWorkspace->events.back().has_value() &&
               seenInWorkspace->events.back()->size() == 3;
    }));
    ASSERT_TRUE(seen->events.back().has_value());
    EXPECT_EQ(idsOf(*seen->events.back()), (QStringList{u"new"_qs, u"mid"_qs, u"old"_qs}));
    EXPECT_EQ(idsOf(*seenInWorkspace->events.back()),
              (QStringList{u"new"_qs, u"mid"_qs, u"old"_qs}));
}

TEST_F(ConversationUseCases, MembershipFollowsTheStoredCollaborators)
{
    upsertAll({channelOf(QStringLiteral("c1"))});
    WatchConversationMembership membership(repository);
    auto u2 = collect(membership.call(QStringLiteral("c1"), QStringLiteral("u2")));
    auto stranger = collect(membership.call(QStringLiteral("c9"), QStringLiteral("u2")));
    ASSERT_TRUE(until([&] { return !u2->events.empty() && !stranger->events.empty(); }));
    EXPECT_EQ(u2->events, std::vector<bool>{true});
    EXPECT_EQ(stranger->events.front(), false);

    // An unrelated change is no new value; losing the member is.
    ASSERT_TRUE(run(repository->update(QStringLiteral("c1"), {.unheardCount = 4})).has_value());
    ASSERT_TRUE(run(repository->update(QStringLiteral("c1"),
                                       {.collaborators = QList<Collaborator>{member(u"me"_qs)}}))
                    .has_value());
    ASSERT_TRUE(until([&] { return u2->events.size() == 2; }));
    testkit::settle(clock);
    EXPECT_EQ(u2->events, (std::vector<bool>{true, false}));
}

TEST_F(ConversationUseCases, ForwardingUseCasesAskTheRepository)
{
    storeFromService({channelAnswer(QStringLiteral("c1"))});
    EXPECT_TRUE(run(GetChannel(repository).call(QStringLiteral("c1"))).has_value());
    EXPECT_TRUE(run(GetConversationValidity(repository).call(QStringLiteral("c1"))));
    auto all = run(ReadAllConversations(repository).call());
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(idsOf(*all), QStringList{u"c1"_qs});

    // The recents are one request of 200 older conversations.
    ASSERT_FALSE(run(FetchRecentConversations(repository)
                         .call(DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true))));
    const auto recents = receivedBodies("/channels/recent");
    ASSERT_EQ(recents.size(), 1u);
    EXPECT_EQ(recents[0]["limit"], 200);
    EXPECT_EQ(recents[0]["direction"], "older");

    // The visit is stamped with the current time.
    clock.setNow(SysTime(std::chrono::milliseconds(1'800'000'000'123)));
    auto visited =
        run(UpdateLastTimeVisitedConversation(repository, clock).call(*stored(u"c1"_qs)));
    ASSERT_TRUE(visited.has_value());
    EXPECT_EQ(stored(u"c1"_qs)->lastTimeVisitedTs, 1'800'000'000'123);

    // Labels and names of the two small enums.
    EXPECT_EQ(conversationVisibilityLabel(ConversationVisibility::public_),
              u"share_a_link_settings"_qs);
    EXPECT_EQ(conversationVisibilityLabel(ConversationVisibility::private_),
              u"only_specific_people_settings"_qs);
    EXPECT_EQ(conversationVisibilityLabel(ConversationVisibility::workspace),
              u"only_workspace_members"_qs);
    EXPECT_EQ(sourceName(Source::dialogSendAsNewDiscussion), u"Dialog - Send as New Discussion"_qs);
    EXPECT_EQ(sourceName(Source::newDirectMessage), u"New Direct Message"_qs);
}

TEST_F(ConversationUseCases, CreatingReportsTheOutcomeAndItsTwoErrorForms)
{
    useTemplate();
    CreateNewConversation create(repository, analytics);
    auto created = run(create.call({.type = ConversationType::namedConversation,
                                    .workspaceId = QStringLiteral("w1"),
                                    .name = QStringLiteral("Plans")}));
    ASSERT_TRUE(created.has_value());
    auto reported = tracked(u"Created a Conversation"_qs);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].property(u"conversation_id"_qs), created->channelGuid);
    EXPECT_EQ(reported[0].property(u"conversation_type"_qs), u"namedConversation"_qs);

    // A refused direct message gives no conversation.
    script("POST", "/channels/directMessage", {{"status", 400}, {"body", {{"error", "no"}}}});
    auto refused = run(create.call(
        {.type = ConversationType::directMessage, .workspaceId = QStringLiteral("w1")}));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().type, OndrelErrorType::known);
    EXPECT_EQ(refused.error().code, 0);
    EXPECT_EQ(refused.error().message, u"failed_to_create_conversation"_qs);
    auto failed = tracked(u"Failed to Create Conversation"_qs);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].property(u"reason"_qs), u"null_response"_qs);

    // No answer at all is the unknown failure carrying what went wrong.
    script("POST", "/channels/directMessage", {{"drop", true}, {"times", 5}});
    auto lost = run(create.call(
        {.type = ConversationType::directMessage, .workspaceId = QStringLiteral("w1")}));
    ASSERT_FALSE(lost.has_value());
    EXPECT_EQ(lost.error().type, OndrelErrorType::unknown);
    EXPECT_EQ(lost.error().code, -1);
    EXPECT_EQ(lost.error().message, QString::fromLatin1(OndrelError::kUnknownMessage));
    ASSERT_NE(lost.error().cause, nullptr);
    failed = tracked(u"Failed to Create Conversation"_qs);
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed[1].property(u"reason"_qs), u"exception"_qs);
    EXPECT_EQ(failed[1].property(u"error"_qs), lost.error().cause->toString());
}

TEST_F(ConversationUseCases, AMeetingOpenedTheFirstTimeIsAccessedOthersAreJoined)
{
    const auto meetingOf = [](const char* id, const Json& firstAccessedAt) {
        return channelAnswer(
            QString::fromLatin1(id),
            {{"type", "asyncMeeting"},
             {"json_collaborators", Json::array({{{"user_guid", "me"},
                                                  {"image_url", ""},
                                                  {"first_name", "M"},
                                                  {"last_name", "E"},
                                                  {"permission", "member"},
                                                  {"first_accessed_at", firstAccessedAt},
                                                  {"last_viewed_at", nullptr}}})}});
    };
    const Json firstVisit = meetingOf("m1", nullptr);
    const Json visited = meetingOf("m2", "2024-01-01T00:00:00.000Z");
    const Json named = channelAnswer(QStringLiteral("n1"));
    storeFromService({firstVisit, visited, named});
    auto initial = std::make_shared<RecordingInitialMessages>();
    JoinConversationUseCase join(repository, preferences.repository, initial);

    EXPECT_TRUE(run(join.call(*stored(u"m1"_qs))));
    EXPECT_EQ(received("/channel/m1/access").size(), 1u);
    EXPECT_TRUE(received("/channel/m1/join").empty());

    EXPECT_TRUE(run(join.call(*stored(u"m2"_qs))));
    EXPECT_EQ(received("/channel/m2/join").size(), 1u);
    EXPECT_TRUE(received("/channel/m2/access").empty());

    EXPECT_TRUE(run(join.call(*stored(u"n1"_qs))));
    EXPECT_EQ(received("/channel/n1/join").size(), 1u);
    // Fetched anew before the call, and again after it.
    EXPECT_EQ(received("/v2/channel/m1").size(), 3u);

    // A join the service refuses loads nothing.
    Channel unknown = channelOf(QStringLiteral("gone"));
    EXPECT_FALSE(run(join.call(unknown)));
    EXPECT_EQ(initial->calls,
              (QList<std::pair<QString, int>>{{u"m1"_qs, 200}, {u"m2"_qs, 200}, {u"n1"_qs, 200}}));
}

TEST_F(ConversationUseCases, LeavingOrDeletingDropsTheConversationAndItsMessages)
{
    storeFromService({channelAnswer(QStringLiteral("c1")), channelAnswer(QStringLiteral("c2")),
                      channelAnswer(QStringLiteral("c3")), channelAnswer(QStringLiteral("c4"))});
    storeMessages({messageOf(u"a"_qs, u"c1"_qs), messageOf(u"b"_qs, u"c2"_qs),
                   messageOf(u"c"_qs, u"c3"_qs), messageOf(u"d"_qs, u"c4"_qs)});
    LeaveConversation leave(repository, removeConversation);
    DeleteConversation remove(repository, removeConversation);

    EXPECT_FALSE(run(leave.call(u"w1"_qs, u"c1"_qs)));
    script("POST", "/channel/leave/w1/c2", {{"status", 403}, {"body", {{"error", "no"}}}});
    auto refused = run(leave.call(u"w1"_qs, u"c2"_qs));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->type, OndrelErrorType::forbidden);
    EXPECT_FALSE(run(remove.call(u"w1"_qs, u"c3"_qs)));
    // Another failure keeps everything.
    script("DELETE", "/channel/w1/c4", {{"status", 500}, {"body", {{"error", "down"}}}});
    EXPECT_TRUE(run(remove.call(u"w1"_qs, u"c4"_qs)).has_value());

    for (const QString& id : {u"c1"_qs, u"c2"_qs, u"c3"_qs}) {
        EXPECT_FALSE(stored(id).has_value()) << id.toStdString();
        EXPECT_EQ(storedMessages(id), 0) << id.toStdString();
    }
    EXPECT_TRUE(stored(u"c4"_qs).has_value());
    EXPECT_EQ(storedMessages(u"c4"_qs), 1);
}

TEST_F(ConversationUseCases, AllJoinableConversationsComeFromMemberWorkspacesOnly)
{
    workspaces->stored = {workspaceOf(u"personal"_qs), workspaceOf(u"w1"_qs),
                          workspaceOf(u"w2"_qs, u"guest"_qs), workspaceOf(u"w3"_qs, u"admin"_qs),
                          workspaceOf(u"w4"_qs, std::nullopt)};
    serve(Json::array({channelAnswer(u"a1"_qs), channelAnswer(u"b1"_qs), channelAnswer(u"c1"_qs),
                       channelAnswer(u"p1"_qs), channelAnswer(u"d1"_qs)}));
    const Json listing = {{"personal", Json::array({{{"id", "p1"}}})},
                          {"w1", Json::array({{{"id", "a1"}}})},
                          {"w2", Json::array({{{"id", "b1"}}})},
                          {"w3", Json::array({{{"id", "c1"}}, {{"id", "missing"}}})},
                          {"w4", Json::array({{{"id", "d1"}}})}};
    script("GET", "/channels/available", {{"body", listing}});
    FetchAllAvailableConversationsUseCase fetch(repository, workspaces);
    EXPECT_EQ(idsOf(run(fetch.call())), (QStringList{u"a1"_qs, u"c1"_qs}));

    // Failures are an empty list.
    script("GET", "/channels/available", {{"status", 500}, {"body", "down"}});
    EXPECT_TRUE(run(fetch.call()).isEmpty());
    workspaces->failure = OndrelError{.message = QStringLiteral("store closed")};
    EXPECT_TRUE(run(fetch.call()).isEmpty());
    // Only guest workspaces: no request at all.
    workspaces->failure.reset();
    workspaces->stored = {workspaceOf(u"w2"_qs, u"guest"_qs)};
    const auto asked = received("/channels/available").size();
    EXPECT_TRUE(run(fetch.call()).isEmpty());
    EXPECT_EQ(received("/channels/available").size(), asked);
}

TEST_F(ConversationUseCases, ARefusedOrUnknownConversationCleansUpTheContacts)
{
    storeFromService({channelAnswer(QStringLiteral("c1"))});
    FetchConversation fetch(repository, people);
    EXPECT_TRUE(run(fetch.call(u"c1"_qs)).has_value());
    script("GET", "/v2/channel/c2", {{"status", 500}, {"body", {{"error", "down"}}}});
    EXPECT_FALSE(run(fetch.call(u"c2"_qs)).has_value());
    testkit::settle(clock);
    EXPECT_EQ(people->cleanUps, 0);

    script("GET", "/v2/channel/c3", {{"status", 404}, {"body", {{"error", "gone"}}}});
    auto gone = run(fetch.call(u"c3"_qs));
    ASSERT_FALSE(gone.has_value());
    EXPECT_EQ(gone.error().code, 404);
    script("GET", "/v2/channel/c4", {{"status", 403}, {"body", {{"error", "no"}}}});
    EXPECT_FALSE(run(fetch.call(u"c4"_qs)).has_value());
    EXPECT_TRUE(until([&] { return people->cleanUps == 2; }));
}

TEST_F(ConversationUseCases, ListenOnlyTogglesTheDefaultRole)
{
    storeFromService({channelAnswer(QStringLiteral("c1"), {{"default_role", "member"}})});
    ToggleListenOnlyConversationUsecase toggle(repository);
    run(toggle.call(u"c1"_qs));
    EXPECT_EQ(received("/channels/c1/role/guest").size(), 1u);
    EXPECT_EQ(stored(u"c1"_qs)->defaultRole, Role::guest);
    run(toggle.call(u"c1"_qs));
    EXPECT_EQ(received("/channels/c1/role/member").size(), 1u);
    EXPECT_EQ(stored(u"c1"_qs)->defaultRole, Role::member);
    // A conversation that cannot be had becomes listen-only.
    run(toggle.call(u"gone"_qs));
    EXPECT_EQ(received("/channels/gone/role/guest").size(), 1u);
}

} // namespace
