// The local conversation store on a real file: writes that skip unchanged rows, the replace rule,
// the member id, point reads, the cache and its fill guard, clear, and a row it cannot read.
#include "data/conversations/conversation_store_fixture.h"
#include "domain/core/logger_factory.h"
#include "utils/ondrel_logger_factory_impl.h"
#include "utils/recording_log_tree.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;

namespace {

class LocalConversationStoreTest : public ConversationStoreTest
{
protected:
    void SetUp() override
    {
        ConversationStoreTest::SetUp();
        store->setMyMemberId(QStringLiteral("me"));
    }
    QStringList idsOf(const Result<QList<Channel>>& channels)
    {
        QStringList ids;
        if (channels) {
            for (const Channel& channel : *channels) {
                ids.append(channel.channelGuid);
            }
        }
        return ids;
    }
    std::optional<Channel> stored(const QString& id)
    {
        auto read = run(store->read(id));
        EXPECT_TRUE(read.has_value());
        return read ? *read : std::nullopt;
    }
};

TEST_F(LocalConversationStoreTest, APageIsStoredOnceAndTheSamePageAgainWritesNothing)
{
    QList<Channel> page;
    for (int i = 0; i < 20; ++i) {
        page.append(channelOf(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'))));
    }
    auto lists = collect(store->watchConversationList());
    ASSERT_TRUE(until([&] { return lists->events.size() == 1; }));
    upsertAll(page);
    ASSERT_TRUE(until([&] { return lists->events.size() == 2; }));
    ASSERT_TRUE(lists->events[1].has_value());
    EXPECT_EQ(lists->events[1]->size(), 20);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversation_collaborators")), 40);

    // Once more, unchanged: one read of the stored rows and no write, so no watcher wakes.
    const auto before = db->statementCount();
    upsertAll(page);
    // The bundle read alone: its three selects between BEGIN and COMMIT of one read transaction.
    EXPECT_EQ(db->statementCount() - before, 5u);
    sqlite::testing::settle(db);
    testkit::drainEvents();
    EXPECT_EQ(lists->events.size(), 2u);

    // The stored copy reads back equal, and the rows survive a restart.
    lists.reset();
    reopen();
    store->setMyMemberId(QStringLiteral("me"));
    auto all = run(store->readAll());
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 20);
    EXPECT_EQ(all->first(), page.first());
}

TEST_F(LocalConversationStoreTest, TheReplaceRuleDecidesWhichCopyIsWritten)
{
    const Channel base = channelOf(QStringLiteral("c1"), QStringLiteral("Base"), 1000);
    struct Case
    {
        const char* what;
        std::function<Channel(Channel)> incoming;
        bool written;
    };
    const std::vector<Case> cases{
        {"a newer copy",
         [](Channel c) {
             return c.copyWith({.channelName = QStringLiteral("New"), .lastUpdatedTs = 2000});
         },
         true},
        {"an equal copy with another name (a tie keeps the stored one)",
         [](Channel c) { return c.copyWith({.channelName = QStringLiteral("New")}); }, false},
        {"an older copy with a new member (still replaces the stored one)",
         [](Channel c) {
             QList<Collaborator> members = c.collaborators;
             members.append(member(QStringLiteral("u3")));
             return c.copyWith({.channelName = QStringLiteral("New"),
                                .collaborators = members,
                                .lastUpdatedTs = 500});
         },
         true},
        {"a later client time alone (passes the rule, but the row is unchanged)",
         [](Channel c) {
             return c.copyWith(
                 {.clientLastUpdated = DateTime::fromMillisecondsSinceEpoch(9'000, true)});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(run(store->clear()).has_value());
        store->setMyMemberId(QStringLiteral("me"));
        upsertAll({base});
        std::vector<sqlite::TableUpdates> heard;
        auto listening = db->tableUpdates({}, false).listen(
            [&](const sqlite::TableUpdates& u) { heard.push_back(u); });
        const Channel incoming = c.incoming(base);
        upsertAll({incoming});
        sqlite::testing::settle(db);
        testkit::drainEvents();
        EXPECT_EQ(!heard.empty(), c.written);
        store->clearPeekCache();
        EXPECT_EQ(stored(QStringLiteral("c1"))->channelName,
                  c.written ? incoming.channelName : base.channelName);
    }
}

TEST_F(LocalConversationStoreTest, DeletionsEmptyIdsAndTheMemberIdRequirement)
{
    upsertAll({channelOf(QStringLiteral("c1")), channelOf(QStringLiteral("c2")),
               channelOf(QStringLiteral("c4"))});
    Channel gone = channelOf(QStringLiteral("c1"));
    gone.deletedTs = 5;
    Channel ghost = channelOf(QStringLiteral("never-stored"));
    ghost.deletedTs = 5;
    upsertAll({gone, ghost, channelOf(QString())});
    EXPECT_EQ(idsOf(run(store->readAll())),
              (QStringList{QStringLiteral("c2"), QStringLiteral("c4")}));

    // A fresh store does not know the member yet: whole conversations are refused (after the
    // deletions were applied), while an update of the row alone works.
    reopen();
    upsertAll({}); // nothing to do, nothing refused
    Channel doomed = channelOf(QStringLiteral("c2"));
    doomed.deletedTs = 1;
    auto refused = run(store->bulkUpsert({doomed, channelOf(QStringLiteral("c3"))}));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message,
              QStringLiteral(
                  "Conversation write \"upsert c3\" attempted before member id was initialized"));
    EXPECT_TRUE(std::dynamic_pointer_cast<const MemberIdNotInitializedError>(refused->cause));
    EXPECT_EQ(idsOf(run(store->readAll())), QStringList{QStringLiteral("c4")});

    auto updated = run(store->update(QStringLiteral("c4"), {.unheardCount = 4}));
    ASSERT_TRUE(updated.has_value());
    ASSERT_TRUE(updated->has_value());
    EXPECT_EQ((*updated)->unreadCnt, 4);
    EXPECT_EQ(store->peek(QStringLiteral("c4"))->unreadCnt, 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT active_member FROM conversations WHERE id = 'c4'")), 1);
    EXPECT_FALSE(run(store->update(QStringLiteral("nobody"), {.unheardCount = 1}))->has_value());
    // Equal values write nothing and answer the stored conversation.
    const auto before = db->statementCount();
    auto same = run(store->update(QStringLiteral("c4"), {.unheardCount = 4, .seenSeq = 9}));
    ASSERT_TRUE(same.has_value() && same->has_value());
    EXPECT_EQ((*same)->unreadCnt, 4);
    EXPECT_EQ(db->statementCount() - before, 5u); // the bundle read alone
}

TEST_F(LocalConversationStoreTest, ReadByIdsAnswersInTheGivenOrder)
{
    upsertAll({channelOf(QStringLiteral("a")), channelOf(QStringLiteral("b"))});
    EXPECT_EQ(idsOf(run(store->readByIds({QStringLiteral("b"), QStringLiteral("a"),
                                          QStringLiteral("zz"), QStringLiteral("b")}))),
              (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(idsOf(run(store->readConversationByWorkspaceIds({}))).isEmpty());
    EXPECT_EQ(idsOf(run(store->readConversationByWorkspaceIds({QStringLiteral("w1")}))),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(LocalConversationStoreTest, TheCacheKeeps300AndAPeekProtectsAnEntry)
{
    QList<Channel> many;
    for (int i = 0; i < 301; ++i) {
        many.append(channelOf(QStringLiteral("c%1").arg(i, 3, 10, QLatin1Char('0'))));
    }
    upsertAll(many);
    EXPECT_EQ(store->getPeekCacheSize(), 300);
    EXPECT_FALSE(store->peek(QStringLiteral("c000")).has_value());
    ASSERT_TRUE(store->peek(QStringLiteral("c001")).has_value()); // now the most recent
    ASSERT_TRUE(run(store->read(QStringLiteral("c000")))->has_value());
    EXPECT_TRUE(store->peek(QStringLiteral("c001")).has_value());
    EXPECT_FALSE(store->peek(QStringLiteral("c002")).has_value());
    // readAll leaves the cache alone.
    store->clearPeekCache();
    ASSERT_EQ(run(store->readAll())->size(), 301);
    EXPECT_EQ(store->getPeekCacheSize(), 0);
}

TEST_F(LocalConversationStoreTest, AReadRacingARemoveOrAClearFillsNothing)
{
    for (bool clearing : {false, true}) {
        SCOPED_TRACE(clearing ? "clear" : "remove");
        store->setMyMemberId(QStringLiteral("me"));
        upsertAll({channelOf(QStringLiteral("c1"))});
        store->clearPeekCache();
        auto gate = std::make_unique<ConversationWorkerGate>(db);
        auto reading = store->read(QStringLiteral("c1"));
        std::optional<Result<std::optional<Channel>>> read;
        auto done = [](QCoro::Task<Result<std::optional<Channel>>> task,
                       std::optional<Result<std::optional<Channel>>>* out) -> QCoro::Task<void> {
            *out = co_await std::move(task);
        }(std::move(reading), &read);
        testkit::drainEvents(); // the read is queued behind the gate
        auto removing = clearing ? store->clear() : store->remove(QStringLiteral("c1"));
        std::optional<VoidResult> removed;
        auto removedDone = [](QCoro::Task<VoidResult> task,
                              std::optional<VoidResult>* out) -> QCoro::Task<void> {
            *out = co_await std::move(task);
        }(std::move(removing), &removed);
        gate->release();
        ASSERT_TRUE(until([&] { return read.has_value() && removed.has_value(); }));
        ASSERT_TRUE(read->has_value());
        EXPECT_TRUE((*read)->has_value());                           // the read saw the row
        EXPECT_FALSE(store->peek(QStringLiteral("c1")).has_value()); // but did not cache it
        run(std::move(done));
        run(std::move(removedDone));
    }
}

TEST_F(LocalConversationStoreTest, WarmUpReadsOnceUntilClear)
{
    Channel favourite = channelOf(QStringLiteral("fav"), QStringLiteral("F"), 1);
    favourite.isFavorite = true;
    QList<Channel> page{favourite};
    for (int i = 0; i < 25; ++i) {
        page.append(channelOf(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')),
                              QStringLiteral("n"), 1'700'000'000'000 + i));
    }
    upsertAll(page);
    store->clearPeekCache();
    ASSERT_FALSE(run(store->warmConversations(true, 20, ConversationKind::standard)).has_value());
    EXPECT_EQ(store->getPeekCacheSize(), 21);
    EXPECT_TRUE(store->peek(QStringLiteral("c24")).has_value());
    EXPECT_FALSE(store->peek(QStringLiteral("c04")).has_value());
    store->clearPeekCache();
    const auto before = db->statementCount();
    ASSERT_FALSE(run(store->warmConversations(true, 20, ConversationKind::standard)).has_value());
    EXPECT_EQ(db->statementCount(), before);
    ASSERT_FALSE(run(store->clear()).has_value());
    ASSERT_FALSE(run(store->warmConversations(true, 20, ConversationKind::standard)).has_value());
    EXPECT_GT(db->statementCount(), before);
}

TEST_F(LocalConversationStoreTest, ClearForgetsConversationsButKeepsTheCursorAndTheMemo)
{
    upsertAll({channelOf(QStringLiteral("c1"))});
    ASSERT_TRUE(run(db->execute(QStringLiteral("INSERT INTO conversation_sync_cursors VALUES "
                                               "('loadChannels-v3-updateChannels', 1)")))
                    .has_value());
    store->savePublicConversation(QStringLiteral("p1"),
                                  PublicConversation{.workspaceName = QStringLiteral("W")});
    EXPECT_EQ(store->readPublicConversation(QStringLiteral("p1"))->workspaceName,
              QStringLiteral("W"));
    ASSERT_FALSE(run(store->clear()).has_value());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversations")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversation_collaborators")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversation_sync_cursors")), 1);
    EXPECT_FALSE(store->readPublicConversation(QStringLiteral("p1")).has_value());
    EXPECT_FALSE(store->myMemberId().has_value());
    EXPECT_EQ(store->getPeekCacheSize(), 0);
}

TEST_F(LocalConversationStoreTest, ARowThatCannotBeReadIsSkippedAndLogged)
{
    auto tree = std::make_shared<RecordingLogTree>();
    OndrelLoggerFactoryImpl::install();
    LogTree::plant(tree, {LogLevel::error});
    reopen(); // the store takes its logger when it is made
    store->setMyMemberId(QStringLiteral("me"));
    upsertAll({channelOf(QStringLiteral("a")), channelOf(QStringLiteral("b"))});
    ASSERT_TRUE(run(db->execute(QStringLiteral("UPDATE conversations SET meetings_json = '[{' "
                                               "WHERE id = 'a'")))
                    .has_value());
    store->clearPeekCache();
    EXPECT_EQ(idsOf(run(store->readAll())), QStringList{QStringLiteral("b")});
    EXPECT_TRUE(tree->allText().contains(QStringLiteral("Skipping a stored conversation")));
    // The next copy from the service replaces the unreadable row.
    upsertAll({channelOf(QStringLiteral("a"))});
    EXPECT_EQ(idsOf(run(store->readAll())),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    LogTree::uprootAll();
    LoggerFactory::setFactory({});
}

} // namespace
