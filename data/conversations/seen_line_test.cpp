// The seen line on the real conversation repository and store against the stand-in; the message
// store's side is an in-memory table (the message repository does not serve these calls yet).
#include "data/conversations/channel_repository_fixture.h"
#include "data/conversations/seen_line.h"
#include "domain/messages/seen_line_message_source.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using conversation_answers_testing::channelAnswer;

namespace {

using Json = nlohmann::ordered_json;

// The messages of conversation "c1" by sequence, as the message store would answer for them.
class MessageTable final : public SeenLineMessageSource
{
public:
    QMap<qint64, Message> messages;
    // Sequences the service would confirm empty; a gap not listed is filled by nothing.
    QSet<qint64> emptyOnService;
    bool resolveFails = false;
    int resolves = 0;
    QStringList interactions;

    void put(qint64 sequence, const QString& creator, bool notify = true,
             MessageStatus status = MessageStatus::active)
    {
        messages.insert(sequence, Message{.messageId = QStringLiteral("m%1").arg(sequence),
                                          .creatorId = creator,
                                          .conversationId = QStringLiteral("c1"),
                                          .notify = notify,
                                          .status = status,
                                          .channelSequence = sequence});
    }
    bool notified(qint64 sequence) const { return messages[sequence].notify.value_or(false); }

    QCoro::Task<Result<QList<Message>>> getNotifiedMessagesUpToSequence(QString, QString userId,
                                                                        qint64 sequence) override
    {
        QList<Message> out;
        for (const Message& m : messages) {
            if (live(m) && m.creatorId != userId && m.notify.value_or(false) &&
                m.channelSequence <= sequence) {
                out.append(m);
            }
        }
        co_return out;
    }
    QCoro::Task<Result<QList<Message>>> getUnseenMessages(QString, QString userId,
                                                          qint64 sequence) override
    {
        QList<Message> out;
        for (const Message& m : messages) {
            if (live(m) && m.creatorId != userId && m.channelSequence > sequence) {
                out.append(m);
            }
        }
        co_return out;
    }
    QCoro::Task<VoidResult> updateNotify(QString messageId, bool notify) override
    {
        for (Message& m : messages) {
            if (m.messageId == messageId) {
                m.notify = notify;
            }
        }
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> updateMyMessageInteractions(QString messageId) override
    {
        interactions.append(messageId);
        co_return std::nullopt;
    }
    QCoro::Task<Result<qint64>> getMaxLoadedSequence(QString) override
    {
        co_return messages.isEmpty() ? qint64(0) : messages.lastKey();
    }
    QCoro::Task<Result<QList<Message>>> getMessagesAfter(QString, qint64 first,
                                                         qint64 count) override
    {
        QList<Message> out;
        for (auto it = messages.lowerBound(first); it != messages.end() && it.key() < first + count;
             ++it) {
            out.append(*it);
        }
        co_return out;
    }
    QCoro::Task<std::optional<QSet<qint64>>> resolveMissingSequences(QString, qint64 first,
                                                                     qint64 last) override
    {
        ++resolves;
        if (resolveFails) {
            co_return std::nullopt;
        }
        QSet<qint64> empty;
        for (qint64 s = first; s <= last; ++s) {
            if (!messages.contains(s) && emptyOnService.contains(s)) {
                empty.insert(s);
            }
        }
        co_return empty;
    }

private:
    static bool live(const Message& m)
    {
        return m.status != MessageStatus::deleted && m.status != MessageStatus::canceled;
    }
};

class SeenLineTest : public ChannelRepositoryTest
{
protected:
    void SetUp() override
    {
        ChannelRepositoryTest::SetUp();
        serve(Json::array(
            {channelAnswer(QStringLiteral("c1"),
                           {{"seen_seq", 2}, {"unread_cnt", 3}, {"max_sequence_number", 10}})}));
        ASSERT_TRUE(run(repository->getConversation(QStringLiteral("c1"), false)).has_value());
        deps = SeenLineDeps{.conversations = repository,
                            .messages = table,
                            .localRepository = preferences.repository,
                            .completed = completed,
                            .plusOneBadge = [this](qint64 delta) -> QCoro::Task<void> {
                                badge += delta;
                                co_return;
                            }};
        move = std::make_shared<MoveSeenSequenceLine>(deps);
        advance = std::make_shared<AdvanceSeenLineOverCompleted>(deps, move);
    }
    bool moveTo(qint64 target, std::optional<qint64> expected = std::nullopt, bool force = false,
                bool manual = false)
    {
        auto moved = run(move->call({.conversationId = QStringLiteral("c1"),
                                     .targetSeenSeq = target,
                                     .expectedSeenSeq = expected,
                                     .force = force,
                                     .isManual = manual}));
        EXPECT_TRUE(moved.has_value());
        run(repository->seenSeqWritesSettled(QStringLiteral("c1")));
        return moved.value_or(false);
    }
    Channel c1() { return *stored(QStringLiteral("c1")); }

    std::shared_ptr<MessageTable> table = std::make_shared<MessageTable>();
    std::shared_ptr<CompletedPlaybackSet> completed = std::make_shared<CompletedPlaybackSet>();
    qint64 badge = 0;
    SeenLineDeps deps;
    std::shared_ptr<MoveSeenSequenceLine> move;
    std::shared_ptr<AdvanceSeenLineOverCompleted> advance;
};

TEST_F(SeenLineTest, AMoveIsRefusedWithoutProfileOffItsExpectedLineOrBackwardsUnforced)
{
    table->put(2, QStringLiteral("u2"));
    EXPECT_FALSE(moveTo(5, 4));      // the line is at 2
    EXPECT_FALSE(moveTo(1));         // backwards, not forced
    EXPECT_TRUE(table->notified(2)); // nothing touched
    EXPECT_EQ(badge, 0);
    EXPECT_TRUE(moveTo(2, 2)); // to the line itself: proceeds, clears up to it
    EXPECT_FALSE(table->notified(2));
    EXPECT_EQ(badge, -1);

    run(preferences.repository->removeMyProfile());
    EXPECT_FALSE(moveTo(9));
    EXPECT_EQ(c1().seenSeq, 2);
}

TEST_F(SeenLineTest, ForwardClearsAndForcedBackwardRenotifiesWithinTheBounds)
{
    for (qint64 s = 3; s <= 8; ++s) {
        table->put(s, s == 4 ? QStringLiteral("me") : QStringLiteral("u2"), s != 5);
    }
    table->put(6, QStringLiteral("u2"), true, MessageStatus::deleted);

    // Forward to 7: 3 and 7 are notified messages of others (4 is mine, 5 was not notified, 6
    // deleted): two cleared, the unheard count 3 - 2.
    ASSERT_TRUE(moveTo(7));
    EXPECT_EQ(badge, -2);
    EXPECT_EQ(c1().seenSeq, 7);
    EXPECT_EQ(c1().unreadCnt, 3); // the service's count replaced it after the write
    EXPECT_EQ(served(QStringLiteral("c1")).value()["seen_seq"], 7);

    // Forced back to 2: every later live message of others not notified is notified again.
    ASSERT_TRUE(moveTo(2, std::nullopt, true));
    EXPECT_TRUE(table->notified(3));
    EXPECT_TRUE(table->notified(5));
    EXPECT_TRUE(table->notified(7));
    EXPECT_TRUE(table->notified(8)); // was already notified: not counted
    EXPECT_EQ(badge, -2 + 3);
    EXPECT_EQ(table->interactions.size(), 3);
    EXPECT_EQ(c1().seenSeq, 2);

    // The unheard count never passes 999999 nor falls below 0.
    for (qint64 s = 3; s <= 8; ++s) {
        table->messages[s].notify = false;
    }
    ASSERT_TRUE(
        run(repository->update(QStringLiteral("c1"), {.unheardCount = 999998})).has_value());
    script("PUT", "/v4/channel/c1/seen-seq/2", {{"status", 500}});
    ASSERT_TRUE(moveTo(2, std::nullopt, true));
    EXPECT_EQ(c1().unreadCnt, 999999);
}

TEST_F(SeenLineTest, TheWalkPassesWhatNeedsNoHearingAndStopsAtTheFirstUnheard)
{
    table->put(3, QStringLiteral("me"));
    table->put(4, QStringLiteral("u2"), true, MessageStatus::canceled);
    // 5 is missing: the service confirms it empty.
    table->emptyOnService.insert(5);
    table->put(6, QStringLiteral("u2"));
    table->put(7, QStringLiteral("u2"));
    // 8 is missing and unresolved.
    table->put(9, QStringLiteral("u2"));

    auto line = run(advance->call(QStringLiteral("c1")));
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, 4) << "passed 3 and 4, over 5, blocked at 6";

    // Hearing 6 and 7 takes the line to 7; the gap at 8 blocks it there.
    run(RecordMessageHeard(completed, advance).call(table->messages[6]));
    auto heard = run(RecordMessageHeard(completed, advance).call(table->messages[7]));
    ASSERT_FALSE(heard.has_value());
    run(repository->seenSeqWritesSettled(QStringLiteral("c1")));
    EXPECT_EQ(c1().seenSeq, 7);
    EXPECT_EQ(completed->channelSequences(QStringLiteral("c1")), (QSet<qint64>{6, 7}));

    // Only confirmed-empty sequences after the last passing message: the line stays on it.
    table->messages.remove(9);
    table->emptyOnService.insert(8);
    table->emptyOnService.insert(9);
    EXPECT_FALSE(run(advance->call(QStringLiteral("c1")))->has_value());
    EXPECT_EQ(c1().seenSeq, 7);

    // A message without a place in its conversation is not recorded.
    Message unplaced = table->messages[7];
    unplaced.messageId = QStringLiteral("m0");
    unplaced.channelSequence = 0;
    run(RecordMessageHeard(completed, advance).call(unplaced));
    EXPECT_FALSE(completed->messageIds(QStringLiteral("c1")).contains(QStringLiteral("m0")));

    // A manual move drops the conversation's completed playbacks; logout drops all.
    ASSERT_TRUE(run(MarkConversationRead(table, move).call(c1())).has_value());
    run(repository->seenSeqWritesSettled(QStringLiteral("c1")));
    EXPECT_TRUE(completed->messageIds(QStringLiteral("c1")).isEmpty());
    completed->add(QStringLiteral("c2"), QStringLiteral("x"), 1);
    run(completed->clear());
    EXPECT_TRUE(completed->messageIds(QStringLiteral("c2")).isEmpty());
}

} // namespace
