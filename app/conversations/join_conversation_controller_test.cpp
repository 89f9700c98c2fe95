// The join-conversation controller and the conversation-list helper against the stand-in: the
// workspace a route brings, the joinable conversations of the picked workspace, the workspaces
// the picker offers, and the stored conversations newest first.
#include "app/conversations/conversation_use_case_fixture.h"
#include "app/conversations/join_conversation_controller.h"

using namespace ondrel;
using namespace ondrel::conversation_use_case_testing;
using conversation_store_testing::collect;

namespace {

class JoinConversation : public ConversationUseCaseTest
{
protected:
    void offer(const char* workspace, std::initializer_list<const char*> ids)
    {
        Json channels = Json::array();
        for (const char* id : ids) {
            channels.push_back(
                channelAnswer(QString::fromLatin1(id), {{"workspace_guid", workspace}}));
        }
        call(QStringLiteral("POST"), QStringLiteral("/__control/available"),
             {{"workspace", workspace}, {"channels", channels}});
    }
};

TEST_F(JoinConversation, TheRouteWorkspaceIsSelectedAndItsConversationsLoaded)
{
    JoinConversationController join({.conversations = repository, .workspaces = workspaces});
    offer("w1", {"j1", "j2"});
    join.onInit(std::any(QStringLiteral("not a workspace")));
    EXPECT_FALSE(join.state().selectedWorkspace.has_value());

    join.onInit(std::any(workspaceOf(u"w1"_qs)));
    EXPECT_EQ(join.state().selectedWorkspace->workspaceId, u"w1"_qs);
    EXPECT_EQ(join.state().workspaceFieldText, u"Space w1"_qs);
    EXPECT_TRUE(join.state().isLoading);
    ASSERT_TRUE(until([&] { return !join.state().isLoading; }));
    EXPECT_EQ(idsOf(join.getConversationsAvailableToJoin()), (QStringList{u"j1"_qs, u"j2"_qs}));

    // A failed request leaves the list; no workspace empties the field and asks nothing.
    script("GET", "/channels/w2/available", {{"status", 500}, {"body", "down"}});
    join.setSelectedWorkspace(workspaceOf(u"w2"_qs));
    ASSERT_TRUE(until([&] { return !join.state().isLoading; }));
    testkit::settle(clock);
    EXPECT_EQ(idsOf(join.getConversationsAvailableToJoin()), (QStringList{u"j1"_qs, u"j2"_qs}));
    const auto asked =
        received("/channels/w1/available").size() + received("/channels/w2/available").size();
    join.setSelectedWorkspace(std::nullopt);
    testkit::settle(clock);
    EXPECT_FALSE(join.state().selectedWorkspace.has_value());
    EXPECT_EQ(join.state().workspaceFieldText, QString());
    EXPECT_EQ(received("/channels/w1/available").size() + received("/channels/w2/available").size(),
              asked);
    join.close();
}

TEST_F(JoinConversation, ThePickerOffersMemberWorkspacesWithNothingStoredYet)
{
    workspaces->stored = {workspaceOf(u"personal"_qs),         workspaceOf(u"w1"_qs),
                          workspaceOf(u"w2"_qs, u"guest"_qs),  workspaceOf(u"w3"_qs),
                          workspaceOf(u"w4"_qs, std::nullopt), workspaceOf(u"w5"_qs, u"admin"_qs)};
    // w1 has a stored conversation; w4's joinable conversations cannot be had.
    upsertAll({channelOf(u"c1"_qs)});
    offer("w3", {"j3"});
    offer("w5", {});
    script("GET", "/channels/w4/available", {{"status", 500}, {"body", "down"}});

    JoinConversationController join({.conversations = repository, .workspaces = workspaces});
    const QList<Workspace> offered = run(join.getWorkspacesDropDownData());
    QStringList ids;
    for (const Workspace& workspace : offered) {
        ids.append(workspace.workspaceId);
    }
    EXPECT_EQ(ids, (QStringList{u"w3"_qs, u"w5"_qs}));
    EXPECT_TRUE(received("/channels/w2/available").empty());
    EXPECT_TRUE(received("/channels/personal/available").empty());
}

TEST_F(JoinConversation, TheMixinPublishesTheStoredConversationsNewestFirst)
{
    upsertAll({channelOf(u"old"_qs, u"Old"_qs, 1'000), channelOf(u"new"_qs, u"New"_qs, 3'000),
               channelOf(u"mid"_qs, u"Mid"_qs, 2'000)});
    ChannelsMixin mixin(repository);
    auto seen = collect(mixin.channels());
    testkit::settle(clock);
    ASSERT_EQ(seen->events.size(), 1u);
    EXPECT_TRUE(seen->events[0].isEmpty());

    run(mixin.loadChannels());
    testkit::settle(clock);
    ASSERT_EQ(seen->events.size(), 2u);
    EXPECT_EQ(idsOf(seen->events[1]), (QStringList{u"new"_qs, u"mid"_qs, u"old"_qs}));
    // A late listener gets the latest list.
    auto late = collect(mixin.channels());
    testkit::settle(clock);
    ASSERT_EQ(late->events.size(), 1u);
    EXPECT_EQ(late->events[0].size(), 3);
}

} // namespace
