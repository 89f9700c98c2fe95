// The store's index operations, queries and bulk queries on a real file: one seeded conversation
// set, the predicates as a table, and the chunked reads with the most values a statement bound.
#include "data/messages/store/local_message_store_fixture.h"

using namespace ondrel;
using namespace ondrel::message_store_testing;

namespace {

QStringList idsOf(const QList<Message>& messages)
{
    QStringList ids;
    for (const Message& m : messages) {
        ids.append(m.messageId);
    }
    return ids;
}

QStringList idsOf(const QList<MessagePtr>& messages)
{
    QStringList ids;
    for (const MessagePtr& m : messages) {
        ids.append(m->messageId);
    }
    return ids;
}

QStringList idsOf(const QList<MessageListEntry>& entries)
{
    QStringList ids;
    for (const MessageListEntry& e : entries) {
        ids.append(e.messageId);
    }
    return ids;
}

QStringList list(std::initializer_list<const char*> ids)
{
    QStringList out;
    for (const char* id : ids) {
        out.append(QString::fromUtf8(id));
    }
    return out;
}

class LocalMessageQueriesTest : public LocalMessageStoreTest
{
protected:
    // Every value a stream gave so far.
    template <typename T> struct Collected
    {
        std::shared_ptr<std::vector<T>> values = std::make_shared<std::vector<T>>();
        Subscription subscription;
        const T& last() const { return values->back(); }
    };
    template <typename T> Collected<T> collect(Stream<T> stream)
    {
        Collected<T> c;
        auto values = c.values;
        c.subscription = stream.listen([values](const T& v) { values->push_back(v); });
        settle();
        return c;
    }
    template <typename T> T value(QCoro::Task<Result<T>> task)
    {
        auto answer = run(std::move(task));
        EXPECT_TRUE(answer.has_value()) << (answer ? "" : answer.error().message.toStdString());
        return answer ? *answer : T{};
    }

    // c1: 1 (u1, active), 2 (u2, deleted, notify), 3 (u2, notify), 4 (u3, canceled, notify),
    //     5 (u2, accountDeleted), 6 (u2, inprogress, untyped), 7 (u1 voice memo)
    // c2: x1 (u2, notify, label l1), x2 (u2, label l1 and l2)
    void seed()
    {
        auto m = [](const char* id, const char* conversation, qint64 sequence, const char* creator,
                    MessageStatus status) {
            Message message = messageOf(QString::fromUtf8(id), QString::fromUtf8(conversation),
                                        sequence, 1'700'000'000'000 + sequence);
            message.creatorId = QString::fromUtf8(creator);
            message.status = status;
            message.type = MessageType::channel;
            return message;
        };
        QList<Message> messages{
            m("a1", "c1", 1, "u1", MessageStatus::active),
            m("a2", "c1", 2, "u2", MessageStatus::deleted),
            m("a3", "c1", 3, "u2", MessageStatus::active),
            m("a4", "c1", 4, "u3", MessageStatus::canceled),
            m("a5", "c1", 5, "u2", MessageStatus::accountDeleted),
            m("a6", "c1", 6, "u2", MessageStatus::inprogress),
            m("a7", "c1", 7, "u1", MessageStatus::active),
            m("x1", "c2", 1, "u2", MessageStatus::active),
            m("x2", "c2", 2, "u2", MessageStatus::active),
        };
        messages[1].notify = true;
        messages[2].notify = true;
        messages[3].notify = true;
        messages[5].type.reset();
        messages[6].type = MessageType::voicememo;
        messages[6].sourceMessageId = QStringLiteral("a1");
        messages[7].notify = true;
        messages[7].labelIds = {QStringLiteral("l1")};
        messages[8].labelIds = {QStringLiteral("l1"), QStringLiteral("l2")};
        write(messages);
    }
};

TEST_F(LocalMessageQueriesTest, ThePredicatesKeepTheirRows)
{
    seed();
    const QString c1 = QStringLiteral("c1");
    struct Case
    {
        const char* name;
        std::function<QCoro::Task<Result<QList<Message>>>()> read;
        QStringList ids;
    };
    const std::vector<Case> cases{
        // Only deleted and canceled are not live; the caller's own rows and the seen line are out.
        {"unseen", [&] { return store->getUnseenMessages(c1, QStringLiteral("u1"), 2); },
         list({"a3", "a5", "a6"})},
        {"notified, tombstones too", [&] { return store->readAllNotified(c1); },
         list({"a2", "a3", "a4"})},
        {"notified everywhere", [&] { return store->readAllNotified(std::nullopt); },
         list({"a2", "a3", "a4", "x1"})},
        {"notified up to 3, live, others'",
         [&] { return store->getNotifiedMessagesUpToSequence(c1, QStringLiteral("u1"), 3); },
         list({"a3"})},
        {"discussion of a root",
         [&] { return store->readDiscussionMessages(QStringLiteral("a1")); }, list({"a1"})},
        {"next live after 3", [&] { return store->getNextLiveMessages(c1, 3, 15); },
         list({"a5", "a6", "a7"})},
        {"after, any status", [&] { return store->getMessagesAfter(c1, 2, 3); },
         list({"a2", "a3", "a4"})},
        {"voice memos of u1",
         [&] { return store->readVoiceMemosWithFilters(QStringLiteral("u1"), utcMs(0)); },
         list({"a7"})},
        {"a workspace's rows",
         [&] {
             return store->readByWorkspaceIds(list({"w1", "w1"}));
         },
         list({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "x1", "x2"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idsOf(value(c.read())), c.ids) << c.name;
    }
    // The untyped in-progress row is listed; the voice memo never is an in-progress message.
    EXPECT_EQ(idsOf(value(store->readInProgressMessageList(std::nullopt))), list({"a6"}));
    EXPECT_EQ(idsOf(value(store->readInProgressMessageList(QStringLiteral("u2")))), QStringList());
    EXPECT_EQ(value(store->getNotifiedCount(c1)), 3);
    EXPECT_EQ(value(store->getNotifiedCount(std::nullopt)), 4);
    EXPECT_EQ(value(store->conversationHasMessages(QStringLiteral("c2"))), true);
    EXPECT_EQ(value(store->conversationHasMessages(QStringLiteral("c3"))), false);
    // The last live message is the voice memo at 7, the last date its time, locally.
    EXPECT_EQ(value(store->readLast(c1))->messageId, QStringLiteral("a7"));
    const auto date = value(store->readLastMessageDate(c1));
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->millisecondsSinceEpoch(), 1'700'000'007'000);
    EXPECT_FALSE(date->isUtc());

    auto unseen = collect(store->watchUnseenCount(c1, QStringLiteral("u1"), 2));
    ASSERT_EQ(unseen.values->size(), 1u);
    EXPECT_EQ(*unseen.last(), (UnseenCount{.count = 3, .firstSeq = 3}));
    auto none = collect(store->watchUnseenCount(c1, QStringLiteral("u1"), 7));
    EXPECT_EQ(*none.last(), (UnseenCount{.count = 0, .firstSeq = std::nullopt}));
    auto labelled = collect(store->watchByLabels({QStringLiteral("l1")}, true));
    EXPECT_EQ(idsOf(*labelled.last()), list({"x1"}));
    auto labelIds =
        collect(store->watchLabelMessageIds(QStringLiteral("c2"), QStringLiteral("l2")));
    EXPECT_EQ(*labelIds.last(), list({"x2"}));
    auto noLabels = collect(store->watchByLabels({}));
    ASSERT_EQ(noLabels.values->size(), 1u);
    EXPECT_TRUE(noLabels.last()->isEmpty());
    auto memo = collect(store->watchVoiceMemoBySourceId(QStringLiteral("a1")));
    EXPECT_EQ(memo.last()->value()->messageId, QStringLiteral("a7"));
    auto memoCount = collect(store->watchAllVoiceMemosCount());
    EXPECT_EQ(*memoCount.last(), 1);
    auto anyMemo = collect(store->firstVoiceMemoRecorded());
    EXPECT_EQ(*anyMemo.last(), true);
    auto entries = collect(store->watchConversationMessageList(QStringLiteral("c2")));
    EXPECT_EQ(idsOf(*entries.last()), list({"x1", "x2"}));
    EXPECT_EQ(entries.last()->at(1).labelIds, list({"l1", "l2"}));

    // A new unseen row moves the count; an unrelated write passes nothing on.
    Message late = messageOf(QStringLiteral("a8"), c1, 8);
    late.creatorId = QStringLiteral("u2");
    write({late});
    settle();
    EXPECT_EQ(*unseen.last(), (UnseenCount{.count = 4, .firstSeq = 3}));
    const std::size_t counted = unseen.values->size();
    write({messageOf(QStringLiteral("z"), QStringLiteral("c9"))});
    settle();
    EXPECT_EQ(unseen.values->size(), counted);
}

TEST_F(LocalMessageQueriesTest, BoundsLookupsAndFlattening)
{
    qint64 updated = 1'700'000'000'000;
    auto of = [&updated](const char* id, qint64 duration, bool text) {
        Message m = messageOf(QString::fromUtf8(id), QStringLiteral("v"), 1, updated--);
        m.creatorId = QStringLiteral("me");
        m.durationMs = duration;
        m.isTextMessage = text;
        return m;
    };
    write({of("d29999", 29999, false), of("d30000", 30000, false), of("d180000", 180000, false),
           of("d180001", 180001, false), of("text", 60000, true)});
    auto cloning = collect(store->watchMessagesForVoiceCloning(QStringLiteral("me")));
    EXPECT_EQ(idsOf(*cloning.last()), list({"d180000", "d30000"}));

    // Client ids: an empty one reads nothing; a canceled row is found, a deleted one is not.
    Message canceled = messageOf(QStringLiteral("k1"), QStringLiteral("k"), 1);
    canceled.clientId = QStringLiteral("client-a");
    canceled.status = MessageStatus::canceled;
    Message deleted = messageOf(QStringLiteral("k2"), QStringLiteral("k"), 2);
    deleted.clientId = QStringLiteral("client-b");
    deleted.status = MessageStatus::deleted;
    write({canceled, deleted});
    EXPECT_EQ(value(store->readByClientId(QStringLiteral("client-a")))->messageId,
              QStringLiteral("k1"));
    EXPECT_FALSE(value(store->readByClientId(QStringLiteral("client-b"))).has_value());
    EXPECT_FALSE(value(store->readByClientId(QString())).has_value());

    // Notes: a conversation wins over a workspace; "" never counts.
    Message noted = messageOf(QStringLiteral("n1"), QStringLiteral("nc"), 1);
    noted.notes = QStringLiteral("remember");
    Message elsewhere = messageOf(QStringLiteral("n2"), QStringLiteral("other"), 1);
    elsewhere.notes = QStringLiteral("too");
    elsewhere.workspaceGuid = QStringLiteral("w2");
    Message empty = messageOf(QStringLiteral("n3"), QStringLiteral("nc"), 2);
    empty.notes = QString();
    write({noted, elsewhere, empty});
    auto notes = collect(store->watchMessagesWithNotes(QStringLiteral("nc"), QStringLiteral("w2")));
    EXPECT_EQ(idsOf(*notes.last()), list({"n1"}));
    auto byWorkspace = collect(store->watchMessagesWithNotes(QString(), QStringLiteral("w2")));
    EXPECT_EQ(idsOf(*byWorkspace.last()), list({"n2"}));
    auto everyNote = collect(store->watchMessagesWithNotes(std::nullopt, std::nullopt));
    EXPECT_EQ(everyNote.last()->size(), 2);

    // Attachments: highest sequence first, each message's in its stored order.
    auto withFiles = [](const char* id, qint64 sequence, QStringList guids) {
        Message m = messageOf(QString::fromUtf8(id), QStringLiteral("att"), sequence);
        QList<Attachment> attachments;
        for (const QString& guid : guids) {
            attachments.append(Attachment{.link = QStringLiteral("https://example.org/") + guid,
                                          .guid = guid,
                                          .type = AttachmentType::link,
                                          .status = AttachmentStatus::complete,
                                          .createdAt = utcMs(1'700'000'000'000)});
        }
        m.attachments = attachments;
        return m;
    };
    Message gone = withFiles("f3", 3, {QStringLiteral("g5")});
    gone.status = MessageStatus::deleted;
    write({withFiles("f1", 1, {QStringLiteral("g1"), QStringLiteral("g2")}),
           withFiles("f2", 2, {QStringLiteral("g3"), QStringLiteral("g4")}), gone});
    auto attachments = collect(store->watchConversationAttachments(QStringLiteral("att")));
    QStringList guids;
    for (const Attachment& a : *attachments.last()) {
        guids.append(a.guid);
    }
    EXPECT_EQ(guids, list({"g3", "g4", "g1", "g2"}));
}

TEST_F(LocalMessageQueriesTest, IndexOperationsAnswerFromTheIndex)
{
    const QString c = QStringLiteral("ix");
    EXPECT_EQ(store->peekMaxSequence(c), 0);
    QList<Message> messages;
    for (qint64 s : {1, 2, 3, 4, 5, 7}) {
        messages.append(messageOf(QStringLiteral("s%1").arg(s), c, s));
    }
    messages.last().status = MessageStatus::deleted; // 7 deleted, 6 absent
    write(messages);
    store->clearPeekCache();
    settle();

    // While the prime waits behind another job, the watch answers from the partial index.
    sqlite::testing::WorkerGate gate(db);
    Collected<qint64> maxSequence;
    {
        auto values = maxSequence.values;
        maxSequence.subscription =
            store->watchMaxSequence(c).listen([values](qint64 v) { values->push_back(v); });
    }
    testkit::drainEvents();
    ASSERT_EQ(maxSequence.values->size(), 1u);
    EXPECT_EQ(maxSequence.values->front(), 0);
    gate.release();
    settle();
    EXPECT_EQ(maxSequence.last(), 7);

    EXPECT_EQ(value(store->readLastLiveSequenceAtOrBelow(c, 7)), 5);
    EXPECT_EQ(value(store->readLastLiveSequenceAtOrBelow(c, 0)), 0);
    EXPECT_EQ(value(store->findMissingSequences(c, 1, 10)), (QList<qint64>{6, 8, 9, 10}));
    EXPECT_EQ(value(store->readBySequence(c, 3))->messageId, QStringLiteral("s3"));
    EXPECT_FALSE(value(store->readBySequence(c, 6)).has_value());

    // A ceiling only rises, and only a rise is an index event.
    int events = 0;
    auto counting = store->indexChanges().listen([&](const auto&) { ++events; });
    store->setChannelMaxSequence(c, 50);
    store->setChannelMaxSequence(c, 40);
    settle();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(store->peekMaxServerSequence(c), 50);
    store->setCurrentUserId(QStringLiteral("u1"));
    store->setCurrentUserId(QStringLiteral("u1"));
    settle();
    EXPECT_EQ(events, 3);

    // Warming seen 100 with the highest at 7 reads only slot 7; seen 1 reads slots 1 to 7.
    store->clearPeekCache();
    ASSERT_FALSE(run(store->warmConversationMessages(c, 100)).has_value());
    EXPECT_TRUE(store->peek(QStringLiteral("s7")).has_value());
    EXPECT_FALSE(store->peek(QStringLiteral("s1")).has_value());
    ASSERT_FALSE(run(store->warmConversationMessages(c, 1)).has_value());
    for (const char* id : {"s1", "s2", "s3", "s4", "s5"}) {
        EXPECT_TRUE(store->peek(QString::fromUtf8(id)).has_value()) << id;
    }

    // The slot watch follows the occupant of its slot.
    auto slot = collect(store->watchBySequence(c, 6));
    ASSERT_TRUE(slot.last().has_value());
    EXPECT_FALSE(slot.last()->has_value());
    write({messageOf(QStringLiteral("s6"), c, 6)});
    settle();
    ASSERT_TRUE(slot.last() && slot.last()->has_value());
    EXPECT_EQ((*slot.last())->messageId, QStringLiteral("s6"));

    // The next live message of s5 is s6 once stored, never the deleted s7.
    auto next = collect(store->watchNextMessage(QStringLiteral("s6")));
    EXPECT_FALSE(next.last()->has_value());
    write({messageOf(QStringLiteral("s8"), c, 8)});
    settle();
    EXPECT_EQ((*next.last())->messageId, QStringLiteral("s8"));
}

TEST_F(LocalMessageQueriesTest, PendingMessagesFollowTheirOrderAndSequencing)
{
    const QString c = QStringLiteral("pc");
    store->setCurrentUserId(QStringLiteral("u1"));
    Message mine = messageOf(QStringLiteral("pending"), c, 0);
    mine.status = MessageStatus::queued;
    write({messageOf(QStringLiteral("done"), c, 1), mine});
    auto pending = collect(store->watchPendingMessages(c));
    ASSERT_FALSE(pending.values->empty());
    ASSERT_TRUE(pending.last().has_value());
    EXPECT_EQ(idsOf(*pending.last()), list({"pending"}));
    const std::size_t before = pending.values->size();

    // Another field changing alone emits nothing; being sequenced emits again.
    Message noted = mine;
    noted.notes = QStringLiteral("n");
    noted.lastUpdatedAt = utcMs(1'700'000'000'100);
    write({noted});
    settle();
    EXPECT_EQ(pending.values->size(), before);
    Message sending = mine;
    sending.status = MessageStatus::inprogress;
    sending.lastUpdatedAt = utcMs(1'700'000'000'200);
    write({sending});
    settle();
    EXPECT_EQ(pending.values->size(), before + 1);
}

TEST_F(LocalMessageQueriesTest, LongListsAreCutAndMerged)
{
    QList<Message> messages;
    QStringList ids;
    QStringList conversations;
    for (int i = 0; i < 1001; ++i) {
        Message m = messageOf(QStringLiteral("b%1").arg(i, 4, 10, QLatin1Char('0')),
                              QStringLiteral("conv%1").arg(i), 1);
        m.messageTs = 1'700'000'000'000 + (i % 7) * 1000; // many equal times
        m.workspaceGuid = QStringLiteral("ws%1").arg(i % 3);
        m.status = i == 3 ? MessageStatus::deleted : MessageStatus::active;
        messages.append(m);
        ids.append(m.messageId);
        conversations.append(*m.conversationId);
    }
    write(messages);
    BoundValueProbe probe(db);

    // Tombstones exist too.
    const auto existing = value(store->existingIds(ids + list({"nope"})));
    EXPECT_EQ(existing.size(), 1001);
    EXPECT_TRUE(existing.contains(QStringLiteral("b0003")));
    EXPECT_TRUE(value(store->existingIds({})).isEmpty());

    auto byIds = collect(store->watchByIds(ids.mid(0, 501)));
    ASSERT_TRUE(byIds.last().has_value());
    EXPECT_EQ(byIds.last()->size(), 500); // the deleted one drops out
    const QList<MessagePtr>& merged = *byIds.last();
    for (qsizetype i = 1; i < merged.size(); ++i) {
        const bool ordered = merged[i - 1]->messageTs > merged[i]->messageTs ||
                             (merged[i - 1]->messageTs == merged[i]->messageTs &&
                              merged[i - 1]->messageId < merged[i]->messageId);
        ASSERT_TRUE(ordered) << i;
    }

    // The newest ten of 1,001 conversations, equal times by id.
    auto recent = collect(store->watchRecentMessageList(conversations, 10, false, utcMs(0)));
    ASSERT_TRUE(recent.last().has_value());
    EXPECT_EQ(idsOf(*recent.last()).mid(0, 3), list({"b0006", "b0013", "b0020"}));
    EXPECT_EQ(recent.last()->size(), 10);
    auto noLimit = collect(store->watchRecentMessageList(conversations, 0, false, utcMs(0)));
    ASSERT_EQ(noLimit.values->size(), 1u);
    EXPECT_TRUE(noLimit.last()->isEmpty());

    // Live mode delivers an included old message even deleted, never the user's own.
    Message own = messageOf(QStringLiteral("own"), QStringLiteral("conv5"), 2);
    own.creatorId = QStringLiteral("me");
    write({own});
    auto live = collect(store->watchLiveMessages(conversations, QStringLiteral("me"),
                                                 list({"b0003"}), utcMs(1'700'000'006'000)));
    ASSERT_TRUE(live.last().has_value());
    const QStringList liveIds = idsOf(*live.last());
    EXPECT_TRUE(liveIds.contains(QStringLiteral("b0003")));
    EXPECT_FALSE(liveIds.contains(QStringLiteral("own")));
    EXPECT_EQ(liveIds.size(), 1 + 1001 / 7);

    const auto byWorkspace = value(store->readByWorkspaceIds(list({"ws1", "ws1"})));
    EXPECT_EQ(byWorkspace.size(), 334);
    EXPECT_TRUE(std::is_sorted(
        byWorkspace.begin(), byWorkspace.end(),
        [](const Message& a, const Message& b) { return a.messageId < b.messageId; }));
    EXPECT_LE(probe.most(), 500);
    EXPECT_GT(value(store->getStorageSizeInBytes()), 0);
}

TEST_F(LocalMessageQueriesTest, AnEmptyStoreMeasuresNothing)
{
    EXPECT_EQ(value(store->getStorageSizeInBytes()), 0);
    EXPECT_EQ(value(store->length()), 0);
}

} // namespace
