// The projection index: classification, slots, sequences, days, threads and fills.
#include "data/messages/store/message_projection_index.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace ondrel;

namespace {

const QString c = QStringLiteral("c1");

MessageProjection p(const char* id, qint64 sequence, const char* status = "active",
                    qint64 ts = 1000, const char* parent = nullptr, bool notify = false,
                    const char* creator = "u1")
{
    return MessageProjection{.id = QString::fromLatin1(id),
                             .conversationId = c,
                             .channelSequence = sequence,
                             .messageTs = ts,
                             .creatorId = QString::fromLatin1(creator),
                             .status = QString::fromLatin1(status),
                             .notify = notify,
                             .parentMessageId = parent ? std::optional(QString::fromLatin1(parent))
                                                       : std::nullopt};
}

QString id(const char* text)
{
    return QString::fromLatin1(text);
}

TEST(MessageProjectionIndex, PendingClassificationFollowsStatusSequenceAndUser)
{
    MessageProjectionIndex index;
    index.apply(p("queued-seq", 5, "queued")); // queued: pending whatever its sequence
    index.apply(p("sending", 0, "inprogress"));
    EXPECT_EQ(index.pendingIdsSorted(c), QStringList{id("queued-seq")});
    EXPECT_EQ(index.resolveSlotId(c, 5), std::nullopt); // its sequence is not entered
    EXPECT_EQ(index.slotCount(c), 1);
    EXPECT_TRUE(index.projectionOf(id("sending")).has_value()); // unplaced, still known

    index.setCurrentUserId(id("u1")); // its creator: the sending message becomes pending
    EXPECT_EQ(index.pendingIdsSorted(c).size(), 2);
    EXPECT_EQ(index.pendingSequencedIds(c), QSet<QString>{id("sending")});
    index.setCurrentUserId(id("someone-else"));
    EXPECT_EQ(index.pendingIdsSorted(c), QStringList{id("queued-seq")});
}

TEST(MessageProjectionIndex, PivotSlotsAndPendingOrder)
{
    MessageProjectionIndex index;
    index.setCurrentUserId(id("u1"));
    index.apply(p("s7", 7));
    index.apply(p("send-b", 0, "processing", 300));
    index.apply(p("send-a", 0, "paused", 300)); // same time: ordered by id
    EXPECT_TRUE(index.setChannelMaxSequence(c, 10));
    EXPECT_FALSE(index.setChannelMaxSequence(c, 10));
    EXPECT_EQ(index.pendingPivot(c), 8); // max(7, 10 - 2)
    index.apply(p("q", 0, "queued", 100));
    EXPECT_EQ(index.slotCount(c), 11);
    struct Slot
    {
        qint64 slot;
        const char* expected;
    };
    const Slot cases[] = {{7, "s7"},      {8, nullptr},  {9, "q"},    {10, "send-a"},
                          {11, "send-b"}, {12, nullptr}, {0, nullptr}};
    for (const Slot& s : cases) {
        EXPECT_EQ(index.resolveSlotId(c, s.slot),
                  s.expected ? std::optional(id(s.expected)) : std::nullopt)
            << s.slot;
    }
    // The order is computed once per pending change.
    const QStringList first = index.pendingIdsSorted(c);
    EXPECT_TRUE(first.isSharedWith(index.pendingIdsSorted(c)));
    index.removeById(id("q"));
    EXPECT_EQ(index.pendingIdsSorted(c), (QStringList{id("send-a"), id("send-b")}));
    EXPECT_EQ(index.serverCeiling(c), 10);
}

TEST(MessageProjectionIndex, SequencesMoveFreeAndRecomputeTheirMaximum)
{
    MessageProjectionIndex index;
    index.apply(p("a", 5));
    index.apply(p("a", 6)); // moved: 5 is free again
    EXPECT_EQ(index.resolveSlotId(c, 5), std::nullopt);
    EXPECT_EQ(index.resolveSlotId(c, 6), id("a"));

    index.apply(p("b", 6)); // claimed by another: the last indexed owns it
    index.apply(p("a", 8));
    EXPECT_EQ(index.resolveSlotId(c, 6), id("b"));
    EXPECT_EQ(index.maxLoadedSequence(c), 8);
    index.removeById(id("a"));
    EXPECT_EQ(index.maxLoadedSequence(c), 6);
    EXPECT_EQ(index.missingSequences(c, 4, 8), (QList<qint64>{4, 5, 7, 8}));
    EXPECT_TRUE(index.missingSequences(c, 9, 8).isEmpty());
    index.removeById(id("b"));
    EXPECT_EQ(index.maxLoadedSequence(c), 0);
    EXPECT_EQ(index.size(), 0);

    index.apply(p("d", 3, "deleted"));
    index.apply(p("l", 2));
    EXPECT_EQ(index.maxLiveSequence(c), 2);
    EXPECT_EQ(index.sequenceOf(id("d")), 3);
    EXPECT_EQ(index.sequenceOf(id("unknown")), 0);
}

TEST(MessageProjectionIndex, DateBoundariesCompareLocalDaysAndStopAtGaps)
{
    const qint64 evening =
        QDateTime(QDate(2024, 3, 4), QTime(23, 30), Qt::LocalTime).toMSecsSinceEpoch();
    const qint64 night =
        QDateTime(QDate(2024, 3, 5), QTime(0, 30), Qt::LocalTime).toMSecsSinceEpoch();
    MessageProjectionIndex index;
    index.apply(p("d1", 1, "deleted", evening));
    index.apply(p("first", 2, "active", evening));
    index.apply(p("hidden", 3, "canceled", evening));
    index.apply(p("next-day", 4, "active", night));
    index.apply(p("same-day", 5, "active", night + 60'000));
    index.apply(p("after-gap", 7, "active", night + 120'000));
    struct Case
    {
        qint64 sequence;
        bool boundary;
    };
    const Case cases[] = {
        {2, true},  // first live message, only deleted ones below
        {4, true},  // an hour later, but the next local day (stepping over a canceled one)
        {5, false}, // same day
        {7, false}, // a gap below
        {3, false}, // not live
        {9, false}, // not stored
    };
    for (const Case& k : cases) {
        EXPECT_EQ(index.isDateBoundary(c, k.sequence), k.boundary) << k.sequence;
    }
}

TEST(MessageProjectionIndex, ThreadPositioningWalksLiveMessagesAndPendingSlots)
{
    MessageProjectionIndex index;
    index.setCurrentUserId(id("u1"));
    EXPECT_EQ(index.threadPositioning(id("parent")), ThreadPositioning::empty(id("parent")));
    index.apply(p("parent", 1, "deleted", 100, nullptr, true)); // a deleted parent still counts
    EXPECT_EQ(index.threadPositioning(id("parent")), ThreadPositioning::empty(id("parent")));
    EXPECT_EQ(index.threadNotifiedCount(id("parent")), 1); // its own flag alone

    index.apply(p("r2", 2, "active", 200, "parent", true));
    index.apply(p("gone", 3, "deleted", 300)); // stepped over
    index.apply(p("r4", 4, "active", 400, "parent"));
    index.apply(p("other", 5, "active", 500)); // another thread
    index.apply(p("r6", 6, "active", 600, "parent", true));
    index.apply(p("pending-other", 0, "queued", 700));
    index.apply(p("pending-reply", 0, "queued", 800, "parent"));

    const ThreadPositioning thread = index.threadPositioning(id("parent"));
    EXPECT_EQ(thread.parentSequence, 1);
    EXPECT_EQ(thread.replySequences, (QList<qint64>{2, 4, 6}));
    EXPECT_EQ(thread.pendingReplySlots, (QList<qint64>{8})); // pivot 6, second pending slot
    const QMap<qint64, bool> before{{1, false}, {2, true}, {4, true}, {6, false}, {8, false}};
    const QMap<qint64, bool> after{{1, true}, {2, true}, {4, false}, {6, false}, {8, false}};
    EXPECT_EQ(thread.sameThreadBefore, before);
    EXPECT_EQ(thread.sameThreadAfter, after);
    EXPECT_EQ(thread.allReplySequences(), (QList<qint64>{2, 4, 6, 8}));

    // Replies indexed: the sequenced live replies with notify, the parent's own flag too.
    EXPECT_EQ(index.threadNotifiedCount(id("parent")), 3);
}

TEST(MessageProjectionIndex, FillsNeverReplaceAndPrimingKeepsBlockedIds)
{
    MessageProjectionIndex index;
    index.apply(p("known", 1, "active", 1));
    const auto none = [](const QString&) { return false; };
    EXPECT_FALSE(index.fillAll({p("known", 1, "deleted", 1)}, none));
    EXPECT_EQ(index.projectionOf(id("known"))->status, QStringLiteral("active"));
    EXPECT_FALSE(index.fillAll({p("blocked", 2)},
                               [](const QString& i) { return i == QStringLiteral("blocked"); }));
    EXPECT_TRUE(index.fillAll({p("fresh", 3)}, none));

    // A prime replaces the conversation, except the ids written while it read.
    index.apply(p("written", 4, "active", 99));
    const auto blocksWritten = [](const QString& i) { return i == QStringLiteral("written"); };
    index.primeConversation(c, {p("known", 1, "deleted"), p("written", 4, "active", 1)},
                            blocksWritten);
    EXPECT_TRUE(index.isPrimed(c));
    EXPECT_EQ(index.projectionOf(id("known"))->status, QStringLiteral("deleted"));
    EXPECT_EQ(index.projectionOf(id("written"))->messageTs, 99);
    EXPECT_FALSE(index.projectionOf(id("fresh")).has_value()); // not in the database read
    EXPECT_EQ(index.size(), 2);

    index.setChannelMaxSequence(c, 20);
    index.setCurrentUserId(id("u9"));
    index.clear();
    EXPECT_FALSE(index.isPrimed(c));
    EXPECT_EQ(index.serverCeiling(c), 0);
    EXPECT_EQ(index.currentUserId(), id("u9"));

    // Equal projections hash alike.
    EXPECT_EQ(qHash(p("x", 1)), qHash(p("x", 1)));
}

} // namespace
