#include "domain/messages/send_queue_snapshot.h"
#include "domain/messages/streaming_packet.h"
#include "platform/async/clock.h"

#include <concepts>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

PendingMessage pending(const char* clientId, std::optional<qint64> createdMs)
{
    return PendingMessage{
        .createdAt = createdMs
                         ? std::optional(DateTime::fromMillisecondsSinceEpoch(*createdMs, true))
                         : std::nullopt,
        .workspaceGuid = QStringLiteral("w1"),
        .channelGuid = QStringLiteral("c1"),
        .uniqueMessageId = QString::fromUtf8(clientId),
        .userGuid = QStringLiteral("u1")};
}

QStringList ids(const QList<PendingMessage>& messages)
{
    QStringList out;
    for (const PendingMessage& m : messages) {
        out.append(m.uniqueMessageId);
    }
    return out;
}

TEST(PendingMessageTest, SendOrder)
{
    const QList<PendingMessage> queue{pending("b", 2000), pending("z", std::nullopt),
                                      pending("a", 2000), pending("c", 1000),
                                      pending("y", std::nullopt)};
    EXPECT_EQ(ids(inSendOrder(queue)),
              (QStringList{QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("c"),
                           QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_LT(comparePendingMessagesBySendOrder(pending("b", std::nullopt), pending("a", 1)), 0);
    EXPECT_EQ(comparePendingMessagesBySendOrder(pending("a", 5), pending("a", 5)), 0);
    // Ordinal, not locale order: "B" (66) sorts before "a" (97).
    EXPECT_LT(comparePendingMessagesBySendOrder(pending("B", 5), pending("a", 5)), 0);
}

TEST(PendingMessageTest, SendingDates)
{
    VirtualClock clock;
    PendingMessage voice = pending("v", 1000);
    voice.completedAt = DateTime::fromMillisecondsSinceEpoch(5000, true);
    EXPECT_EQ(voice.startedSendingDate(clock), *voice.completedAt);

    PendingMessage text = voice;
    text.isTextMessage = true;
    EXPECT_EQ(text.startedSendingDate(clock), *text.createdAt);

    const PendingMessage undated = pending("u", std::nullopt);
    EXPECT_EQ(undated.createdDate(clock).microsecondsSinceEpoch(),
              clock.now().time_since_epoch().count());
    EXPECT_FALSE(undated.createdDate(clock).isUtc()) << "the current local time";
    EXPECT_FALSE(undated.isVoiceMemo());

    const MessageData campaign{.utmSource = QStringLiteral("mail")};
    EXPECT_EQ(
        json::dump(campaign.toJson()),
        R"({"utmSource":"mail","utmMedium":null,"utmCampaign":null,"utmTerm":null,"utmContent":null})");
    EXPECT_EQ(MessageData::fromJson(campaign.toJson()), campaign);
}

TEST(StreamingPacketTest, EndOfStreamAndCancelMarkers)
{
    static_assert(!std::equality_comparable_with<StreamingPacket, StreamingPacketRef>,
                  "a packet never equals a bare ref");

    const StreamingPacket bare = StreamingPacket::endStream(QStringLiteral("m1"));
    EXPECT_EQ(bare.sequenceNumber, -1);
    EXPECT_TRUE(bare.data.isEmpty());
    EXPECT_FALSE(bare.endStreamLastSequence().has_value());

    const StreamingPacket last = StreamingPacket::endStream(QStringLiteral("m1"), 258);
    EXPECT_EQ(last.data, QByteArray::fromHex("00000102"));
    EXPECT_EQ(last.endStreamLastSequence(), 258);
    EXPECT_EQ(StreamingPacket::endStream(QStringLiteral("m1"), -2).endStreamLastSequence(), -2);

    const StreamingPacket audio{.messageId = QStringLiteral("m1"),
                                .sequenceNumber = 5,
                                .data = QByteArray::fromHex("00000102")};
    EXPECT_FALSE(audio.endStreamLastSequence().has_value());
    EXPECT_EQ(audio.ref(),
              (StreamingPacketRef{.messageId = QStringLiteral("m1"), .sequenceNumber = 5}));
    StreamingPacket changed = audio;
    changed.data[3] = 3;
    EXPECT_NE(changed, audio) << "packets compare their bytes";

    const StreamingPacket cancel = StreamingPacket::cancel(QStringLiteral("m1"));
    EXPECT_EQ(cancel.sequenceNumber, -3);
    EXPECT_TRUE(cancel.data.isEmpty());
}

TEST(SendQueueSnapshotTest, SendingAndTotals)
{
    struct Row
    {
        MessageStatus pendingStatus;
        std::optional<MessageStatus> localStatus;
        bool sending;
    };
    const Row rows[] = {
        {MessageStatus::queued, std::nullopt, true},
        {MessageStatus::queued, MessageStatus::inprogress, true},
        {MessageStatus::queued, MessageStatus::deleted, false},
        {MessageStatus::deleted, std::nullopt, false},
        {MessageStatus::canceled, MessageStatus::active, false},
    };
    QList<InProgressMessage> inProgress;
    for (const Row& row : rows) {
        PendingMessage p = pending("m", 1);
        p.status = row.pendingStatus;
        p.totalPackets = 10;
        p.packetsSent = 4;
        InProgressMessage m{.pendingMessage = p};
        if (row.localStatus) {
            m.message = Message{.messageId = QStringLiteral("m"), .status = *row.localStatus};
        }
        EXPECT_EQ(m.isSending(), row.sending);
        inProgress.append(m);
    }
    EXPECT_EQ(totalPackets(inProgress), 50);
    EXPECT_EQ(packetsSent(inProgress), 20);
    EXPECT_EQ(totalPackets({}), 0);
}

TEST(SendQueueSnapshotTest, ProgressText)
{
    SendingProgress progress;
    EXPECT_EQ(progress.toString(), "SendingProgress{no progress}");
    progress.packetsSent = 2;
    EXPECT_EQ(progress.toString(), "packetsSent:2");

    SendingProgress pass;
    pass.packetsSent = 10;
    EXPECT_EQ(pass.addMessagesFinished(), 1);
    EXPECT_EQ(pass.addTimeOut(), 1);
    EXPECT_EQ(pass.addTimeOut(), 2);
    progress.absorb(pass);
    EXPECT_EQ(progress.toString(), "timeouts:2,packetsSent:12,messagesFinished:1");

    StreamingPacketMigrationState migration;
    EXPECT_FALSE(migration.hasLegacyData());
    migration.markLegacyDataFound();
    EXPECT_TRUE(migration.hasLegacyData());
    migration.markRecovered();
    EXPECT_FALSE(migration.hasLegacyData());
}

} // namespace
} // namespace ondrel
