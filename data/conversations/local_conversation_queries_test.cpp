// The store's read-only queries: list SQL, list watches, search, counters and sizes.
#include "data/conversations/conversation_store_fixture.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;

namespace {

const QString kColumns = QStringLiteral(
    "SELECT id, workspace_id, channel_name, sort_order, last_updated_ts, unread_cnt, is_favorite, "
    "type, kind, active_member, max_sequence_number, seen_seq FROM conversations ");
const QString kOrder = QStringLiteral("ORDER BY sort_order DESC, last_updated_ts DESC, id ASC");

class LocalConversationQueriesTest : public ConversationStoreTest
{
protected:
    QStringList idsOf(const Result<QList<Channel>>& channels)
    {
        QStringList ids;
        EXPECT_TRUE(channels.has_value());
        if (channels) {
            for (const Channel& channel : *channels) {
                ids.append(channel.channelGuid);
            }
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static QStringList entryIds(const ConversationListEntries& entries)
    {
        QStringList ids;
        for (const auto& entry : entries) {
            ids.append(entry->id);
        }
        return ids;
    }
    static Channel named(const QString& id, const QString& name,
                         ConversationType type = ConversationType::namedConversation,
                         const QString& workspace = QStringLiteral("w1"))
    {
        Channel channel = channelOf(id, name);
        channel.type = type;
        channel.workspaceGuid = workspace;
        return channel;
    }
};

TEST_F(LocalConversationQueriesTest, ListQueriesHaveTheirExactTexts)
{
    EXPECT_EQ(store->conversationListQuery(std::nullopt, std::nullopt).sql, kColumns + kOrder);
    EXPECT_EQ(store->conversationListQuery(QStringList{}, std::nullopt).sql, kColumns + kOrder);
    auto one =
        store->conversationListQuery(QStringList{QStringLiteral("w1")}, ConversationKind::derived);
    EXPECT_EQ(one.sql,
              kColumns + QStringLiteral("WHERE kind = ? AND workspace_id IN (?) ") + kOrder);
    ASSERT_EQ(one.values.size(), 2u);
    EXPECT_EQ(one.values[0].toText(), QStringLiteral("derived"));

    EXPECT_EQ(
        store
            ->conversationListByVisibilityQuery(std::nullopt, {ConversationVisibility::public_}, {})
            .sql,
        kColumns + QStringLiteral("WHERE 0"));
    store->setMyMemberId(QStringLiteral("me"));
    EXPECT_EQ(store->conversationListQuery(std::nullopt, std::nullopt).sql,
              kColumns + QStringLiteral("WHERE active_member = ? ") + kOrder);
    auto visible = store->conversationListByVisibilityQuery(
        QList<CollaboratorRole>{CollaboratorRole::admin, CollaboratorRole::owner},
        {ConversationVisibility::workspace, ConversationVisibility::public_},
        {QStringLiteral("w1")});
    EXPECT_EQ(
        visible.sql,
        kColumns +
            QStringLiteral("WHERE kind = ? AND type IN (?, ?) AND active_member = ? AND "
                           "(visibility IN (?, ?) OR visibility IS NULL) AND workspace_id IN (?) "
                           "AND EXISTS (SELECT 1 FROM conversation_collaborators AS c WHERE "
                           "c.conversation_id = conversations.id AND c.user_guid = ? AND "
                           "c.status = ? AND c.role_cd IN (?, ?)) ") +
            kOrder);
    EXPECT_EQ(visible.values.size(), 11u);
    EXPECT_EQ(store
                  ->conversationListByVisibilityQuery(QList<CollaboratorRole>{},
                                                      {ConversationVisibility::public_}, {})
                  .sql,
              kColumns + QStringLiteral("WHERE 0"));
}

TEST_F(LocalConversationQueriesTest, TheVisibilityWatchFollowsTheMemberIdAndKeepsUnchangedEntries)
{
    Channel open = named(QStringLiteral("open"), QStringLiteral("Open"));
    open.visibility.reset(); // no visibility counts as public
    Channel team = named(QStringLiteral("team"), QStringLiteral("Team"));
    team.visibility = ConversationVisibility::workspace;
    team.sortOrder = DateTime::fromMillisecondsSinceEpoch(1'800'000'000'000, true);
    Channel secret = named(QStringLiteral("secret"), QStringLiteral("Secret"));
    store->setMyMemberId(QStringLiteral("me"));
    upsertAll({open, team, secret});
    reopen(); // the watch starts before the member id is known

    auto watched = collect(store->watchConversationListByVisibility(
        std::nullopt, {ConversationVisibility::public_, ConversationVisibility::workspace}, {}));
    ASSERT_TRUE(until([&] { return watched->events.size() == 1; }));
    ASSERT_TRUE(watched->events[0].has_value());
    EXPECT_TRUE(watched->events[0]->isEmpty());
    store->setMyMemberId(QStringLiteral("me"));
    ASSERT_TRUE(until([&] { return watched->events.size() == 2; }));
    EXPECT_EQ(entryIds(*watched->events[1]),
              (QStringList{QStringLiteral("team"), QStringLiteral("open")}));

    // One unread count changes: the other entry is the same object as before.
    ASSERT_TRUE(run(store->update(QStringLiteral("team"), {.unheardCount = 7}))->has_value());
    ASSERT_TRUE(until([&] { return watched->events.size() == 3; }));
    EXPECT_EQ((*watched->events[2])[0]->unreadCount, 7);
    EXPECT_NE((*watched->events[2])[0], (*watched->events[1])[0]);
    EXPECT_EQ((*watched->events[2])[1], (*watched->events[1])[1]);
    // A change that leaves the list as it was emits nothing.
    ASSERT_TRUE(run(store->update(QStringLiteral("secret"), {.unheardCount = 2}))->has_value());
    sqlite::testing::settle(db);
    testkit::drainEvents();
    EXPECT_EQ(watched->events.size(), 3u);

    // Without public, a conversation without visibility is not listed; no roles list nothing.
    auto workspaceOnly = collect(store->watchConversationListByVisibility(
        std::nullopt, {ConversationVisibility::workspace}, {}));
    auto noRoles = collect(store->watchConversationListByVisibility(
        QList<CollaboratorRole>{}, {ConversationVisibility::public_}, {}));
    ASSERT_TRUE(
        until([&] { return workspaceOnly->events.size() == 1 && noRoles->events.size() == 1; }));
    EXPECT_EQ(entryIds(*workspaceOnly->events[0]), QStringList{QStringLiteral("team")});
    EXPECT_TRUE(noRoles->events[0]->isEmpty());
}

TEST_F(LocalConversationQueriesTest, SearchTakesTheUsersTextAsTextAndFindsAccentsAndCase)
{
    store->setMyMemberId(QStringLiteral("me"));
    upsertAll(
        {named(QStringLiteral("c1"), QStringLiteral("Café Équipe")),
         named(QStringLiteral("c2"), QStringLiteral("Budget (2024) [draft]")),
         named(QStringLiteral("c3"), QStringLiteral("Weekly sync"),
               ConversationType::namedConversation, QStringLiteral("w2")),
         named(QStringLiteral("c4"), QStringLiteral("a.b"), ConversationType::namedConversation),
         named(QStringLiteral("dm"), QString(), ConversationType::directMessage)});
    struct Case
    {
        const char* term;
        QStringList found;
    };
    const std::vector<Case> cases{
        {"cafe equipe", {QStringLiteral("c1"), QStringLiteral("dm")}},
        {"ÉQUIPE café", {QStringLiteral("c1"), QStringLiteral("dm")}},
        {"(2024) [draft", {QStringLiteral("c2"), QStringLiteral("dm")}},
        {".*", {QStringLiteral("dm")}},
        {"a.b", {QStringLiteral("c4"), QStringLiteral("dm")}},
        {"   ",
         {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4"),
          QStringLiteral("dm")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        SearchFilter filter{.searchTerm = QString::fromUtf8(c.term)};
        EXPECT_EQ(idsOf(run(store->searchConversations(filter))), c.found);
        QStringList withoutDm = c.found;
        withoutDm.removeAll(QStringLiteral("dm"));
        EXPECT_EQ(idsOf(run(store->searchConversationsExcludingDirectMessageNames(filter))),
                  withoutDm);
    }
    // Listed ids override the term; a workspace takes its conversations whatever their name.
    EXPECT_EQ(idsOf(run(store->searchConversations({.searchTerm = QStringLiteral("cafe"),
                                                    .conversationsIds = {QStringLiteral("c3")}}))),
              QStringList{QStringLiteral("c3")});
    EXPECT_EQ(
        idsOf(run(store->searchConversationsExcludingDirectMessageNames(
            {.searchTerm = QStringLiteral("cafe"), .workspacesIds = {QStringLiteral("w2")}}))),
        (QStringList{QStringLiteral("c1"), QStringLiteral("c3")}));
    EXPECT_TRUE(idsOf(run(store->searchConversations({}))).isEmpty());
    SearchFilter dmsOnly;
    dmsOnly.conversationTypes.insert(ConversationType::directMessage);
    EXPECT_EQ(idsOf(run(store->searchConversations(dmsOnly))), QStringList{QStringLiteral("dm")});
}

TEST_F(LocalConversationQueriesTest, DirectMessagesByTheirMembers)
{
    store->setMyMemberId(QStringLiteral("me"));
    Channel withAnn = named(QStringLiteral("dm1"), QString(), ConversationType::directMessage);
    withAnn.collaborators = {member(QStringLiteral("me")), member(QStringLiteral("ann"))};
    Channel withBob = named(QStringLiteral("dm2"), QString(), ConversationType::directMessage,
                            QStringLiteral("w2"));
    withBob.collaborators = {member(QStringLiteral("me")), member(QStringLiteral("bob"))};
    upsertAll({withAnn, withBob, named(QStringLiteral("c1"), QStringLiteral("Ann's room"))});

    EXPECT_TRUE(idsOf(run(store->searchDirectMessagesByCollaborators(
                          {QSet<QString>{QStringLiteral("ann")}, QSet<QString>{}}, {})))
                    .isEmpty());
    EXPECT_EQ(idsOf(run(store->searchDirectMessagesByCollaborators({}, {}))),
              (QStringList{QStringLiteral("dm1"), QStringLiteral("dm2")}));
    EXPECT_EQ(idsOf(run(store->searchDirectMessagesByCollaborators(
                  {QSet<QString>{QStringLiteral("ann"), QStringLiteral("zed")}}, {}))),
              QStringList{QStringLiteral("dm1")});
    EXPECT_EQ(idsOf(run(store->searchDirectMessagesByCollaborators(
                  {}, {.workspacesIds = {QStringLiteral("w2")}}))),
              QStringList{QStringLiteral("dm2")});
    auto ids =
        run(store->readDirectMessageCollaboratorIds({.workspacesIds = {QStringLiteral("w1")}}));
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(*ids, (QSet<QString>{QStringLiteral("me"), QStringLiteral("ann")}));
}

TEST_F(LocalConversationQueriesTest, CountersAndSizes)
{
    auto notified = collect(store->watchNotifiedCountByKind(ConversationKind::derived));
    auto total = collect(store->watchAllConversationsCount());
    ASSERT_TRUE(until([&] { return notified->events.size() == 1 && total->events.size() == 1; }));
    EXPECT_EQ(*notified->events[0], 0);
    EXPECT_EQ(*total->events[0], 0);

    store->setMyMemberId(QStringLiteral("me"));
    Channel chat = channelOf(QStringLiteral("ai"));
    chat.kind = ConversationKind::derived;
    chat.unreadCnt = 3;
    Channel other = channelOf(QStringLiteral("c2"));
    other.workspaceGuid = QStringLiteral("w2");
    other.unreadCnt = 5;
    upsertAll({chat, other});
    ASSERT_TRUE(until([&] { return notified->events.size() == 2 && total->events.size() == 2; }));
    EXPECT_EQ(*notified->events[1], 3);
    EXPECT_EQ(*total->events[1], 2);
    // A change that leaves the sum as it was emits nothing.
    ASSERT_TRUE(run(store->update(QStringLiteral("c2"), {.unheardCount = 6}))->has_value());
    sqlite::testing::settle(db);
    testkit::drainEvents();
    EXPECT_EQ(notified->events.size(), 2u);

    EXPECT_EQ(*run(store->countAll()), 2);
    EXPECT_EQ(*run(store->countByWorkspace(QStringLiteral("w2"))), 1);
    EXPECT_EQ(*run(store->getNotificationCount(QStringLiteral("c2"))), 6);
    EXPECT_EQ(*run(store->getNotificationCount(QStringLiteral("nobody"))), 0);
    auto light = run(store->readLightConversationDataByWorkspaceIds({QStringLiteral("w2")}));
    ASSERT_TRUE(light.has_value());
    EXPECT_EQ(*light, (QList<LightConversationData>{{.id = QStringLiteral("c2"),
                                                     .workspaceId = QStringLiteral("w2"),
                                                     .unreadCnt = 6}}));
    EXPECT_TRUE(run(store->readLightConversationDataByWorkspaceIds({}))->isEmpty());

    auto size = run(store->getStorageSizeInBytes());
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(*size, 0);
    // A data folder without the file measures 0; without a folder the pages are counted.
    testkit::TempFolder empty;
    auto elsewhere = LocalConversationDataSourceImpl::create(
        {.database = db, .legacyDatabase = {}, .dataFolder = empty.path(), .clock = clock});
    EXPECT_EQ(*run(elsewhere->getStorageSizeInBytes()), 0);
    auto noFolder = LocalConversationDataSourceImpl::create(
        {.database = db,
         .legacyDatabase = {},
         .dataFolder = empty.path() + QStringLiteral("/missing"),
         .clock = clock});
    EXPECT_GT(*run(noFolder->getStorageSizeInBytes()), 0);
}

} // namespace
