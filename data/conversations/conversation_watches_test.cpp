// The store's watches of whole conversations: per id through the shared registry, and the
// filtered lists that emit only when what they select changed.
#include "data/conversations/conversation_store_fixture.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;

namespace {

using ConversationWatchesTest = ConversationStoreTest;

QStringList idsOf(const Result<QList<Channel>>& event)
{
    QStringList ids;
    if (event) {
        for (const Channel& channel : *event) {
            ids.append(channel.channelGuid);
        }
    }
    return ids;
}

QStringList sortedIdsOf(const Result<QList<Channel>>& event)
{
    QStringList ids = idsOf(event);
    ids.sort();
    return ids;
}

Channel inWorkspace(const QString& id, const QString& workspace, QList<Collaborator> members)
{
    Channel channel = channelOf(id);
    channel.workspaceGuid = workspace;
    channel.collaborators = std::move(members);
    return channel;
}

TEST_F(ConversationWatchesTest, OneConversationIsNoneThenStoredThenNoneForEveryListener)
{
    store->setMyMemberId(QStringLiteral("me"));
    auto first = collect(store->watchById(QStringLiteral("c1")));
    auto second = collect(store->watchById(QStringLiteral("c1")));
    ASSERT_TRUE(until([&] { return first->events.size() == 1 && second->events.size() == 1; }));
    ASSERT_TRUE(first->events[0].has_value());
    EXPECT_FALSE(first->events[0]->has_value());

    upsertAll({channelOf(QStringLiteral("c1"))});
    ASSERT_TRUE(until([&] { return first->events.size() == 2 && second->events.size() == 2; }));
    EXPECT_EQ((*first->events[1])->channelGuid, QStringLiteral("c1"));
    // The first value a listener got went into the cache.
    EXPECT_TRUE(store->peek(QStringLiteral("c1")).has_value());

    // A change to another conversation reads again but emits nothing here.
    upsertAll({channelOf(QStringLiteral("c2"))});
    sqlite::testing::settle(db);
    testkit::drainEvents();
    EXPECT_EQ(first->events.size(), 2u);

    ASSERT_FALSE(run(store->remove(QStringLiteral("c1"))).has_value());
    ASSERT_TRUE(until([&] { return first->events.size() == 3 && second->events.size() == 3; }));
    EXPECT_FALSE(first->events[2]->has_value());
}

TEST_F(ConversationWatchesTest, ListsFollowTheirSelectionAndStayQuietOutsideIt)
{
    store->setMyMemberId(QStringLiteral("me"));
    upsertAll({inWorkspace(QStringLiteral("a"), QStringLiteral("w1"),
                           {member(QStringLiteral("me")), member(QStringLiteral("u2"))}),
               inWorkspace(QStringLiteral("b"), QStringLiteral("w1"),
                           {member(QStringLiteral("me"), CollaboratorStatus::userLeft),
                            member(QStringLiteral("u2"))}),
               inWorkspace(QStringLiteral("c"), QStringLiteral("w2"),
                           {member(QStringLiteral("me")), member(QStringLiteral("u3"))})});
    Channel derived =
        inWorkspace(QStringLiteral("d"), QStringLiteral("w2"), {member(QStringLiteral("me"))});
    derived.kind = ConversationKind::derived;
    derived.sources = {
        {.type = DerviedConversationSourceType::messageId, .value = QStringLiteral("m7")}};
    upsertAll({derived});

    // Reopened: the new store has no member id yet, so the workspace watch shows every row.
    reopen();
    auto workspace = collect(store->watchByWorkspace(QStringLiteral("w1")));
    auto all = collect(store->watchAll());
    auto bySource = collect(store->watchBySourceId(QStringLiteral("m7")));
    auto mutual = collect(store->watchMutualChannels(QStringLiteral("me"), QStringLiteral("u2")));
    auto active = collect(store->watchAllMemberConversations(QStringLiteral("me")));
    ASSERT_TRUE(until([&] {
        return !workspace->events.empty() && !all->events.empty() && !bySource->events.empty() &&
               !mutual->events.empty() && !active->events.empty();
    }));
    EXPECT_EQ(idsOf(workspace->events.back()),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(idsOf(all->events.back()).size(), 4);
    EXPECT_EQ(idsOf(bySource->events.back()), QStringList{QStringLiteral("d")});
    EXPECT_EQ(sortedIdsOf(mutual->events.back()),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(idsOf(active->events.back()),
              (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));

    // Setting the member id drops the row I am not active in, without a new listen.
    store->setMyMemberId(QStringLiteral("me"));
    ASSERT_TRUE(until([&] { return idsOf(workspace->events.back()).size() == 1; }));
    EXPECT_EQ(idsOf(workspace->events.back()), QStringList{QStringLiteral("a")});

    // A change of one member of "c" only: the lists that select "c" emit, the others stay quiet.
    const auto workspaceSeen = workspace->events.size();
    const auto sourceSeen = bySource->events.size();
    const auto allSeen = all->events.size();
    auto updated = run(
        store->update(QStringLiteral("c"),
                      {.collaborators = QList<Collaborator>{
                           member(QStringLiteral("me")),
                           member(QStringLiteral("u3"), CollaboratorStatus::removedFromChannel)}}));
    ASSERT_TRUE(updated.has_value());
    ASSERT_TRUE(until([&] { return all->events.size() == allSeen + 1; }));
    sqlite::testing::settle(db);
    testkit::drainEvents();
    EXPECT_EQ(workspace->events.size(), workspaceSeen);
    EXPECT_EQ(bySource->events.size(), sourceSeen);
}

} // namespace
