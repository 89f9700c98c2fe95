// A message and its row plus label rows, both ways.
#include "data/messages/store/message_row_mapper.h"
#include "data/messages/store/message_store_fixture.h"
#include "domain/core/json_utils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::message_store_testing;

namespace {

json::Json payloadOf(const MessageRow& row)
{
    return *json::parse(row.payloadJson.toUtf8());
}

TEST(MessageRowMapper, RichMessagesRoundTripThroughTheirRows)
{
    Message textMessage = messageOf(QStringLiteral("t1"), QStringLiteral("c2"), 0);
    textMessage.isTextMessage = true;
    textMessage.conversationId.reset();
    textMessage.status = MessageStatus::queued;
    textMessage.clientId = QStringLiteral("t1");
    Message deleted = messageOf(QStringLiteral("d1"));
    deleted.status = MessageStatus::deleted;
    deleted.deletedAt = utcMs(1'700'000'500'000);
    deleted.lastHeardAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'001); // local time

    for (const Message& message : {richMessage(QStringLiteral("r1")), textMessage, deleted}) {
        SCOPED_TRACE(message.messageId.toStdString());
        auto row = MessageRowMapper::toDataRow(message);
        ASSERT_TRUE(row.has_value()) << row.error().message.toStdString();
        const auto labels = MessageRowMapper::labelRows(message);
        auto back = MessageRowMapper::fromRow(*row, labels);
        ASSERT_TRUE(back.has_value()) << back.error().message.toStdString();
        // Written again, the read-back message gives the very same row.
        const auto again = MessageRowMapper::toDataRow(*back);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->payloadJson.toStdString(), row->payloadJson.toStdString());
        EXPECT_EQ(*again, *row);
        EXPECT_EQ(back->labelIds, message.labelIds);
        EXPECT_EQ(back->clientId, message.clientId);
        EXPECT_EQ(back->attachments, message.attachments);
        EXPECT_EQ(back->audio, message.audio);
        EXPECT_EQ(back->utmData, message.utmData);
        EXPECT_EQ(back->lastUpdatedAt, message.lastUpdatedAt);
        EXPECT_EQ(back->lastHeardAt, message.lastHeardAt);
        EXPECT_EQ(back->conversationId, message.conversationId);
        EXPECT_EQ(back->status, message.status);
        // The payload never holds what the row keeps elsewhere.
        const json::Json payload = payloadOf(*row);
        for (const char* key : {"attachments", "labelIds", "clientId"}) {
            EXPECT_FALSE(payload.contains(key)) << key;
        }
        EXPECT_EQ(payload.size(), 37u);
        EXPECT_EQ(row->id, message.messageId);
        EXPECT_EQ(row->conversationId, message.conversationId);
        EXPECT_EQ(row->status, enumToText(kMessageStatusNames, message.status));
        EXPECT_EQ(row->clientId, message.clientId);
    }
}

TEST(MessageRowMapper, ColumnsFollowTheStoredDocument)
{
    const Message rich = richMessage(QStringLiteral("r1"));
    const MessageRow row = *MessageRowMapper::toDataRow(rich);
    EXPECT_EQ(row.channelSequence, 42);
    EXPECT_EQ(row.workspaceId, QStringLiteral("w1"));
    EXPECT_EQ(row.parentMessageId, QStringLiteral("p-1"));
    EXPECT_EQ(row.messageType, QStringLiteral("channel"));
    EXPECT_EQ(row.caughtUpStatus, QStringLiteral("some"));
    EXPECT_TRUE(row.notify);
    EXPECT_TRUE(row.hasAttachments);
    EXPECT_EQ(row.lastUpdatedAt, 1'700'000'123'456); // microseconds cut
    EXPECT_EQ(row.serverHeardMs, 700);
    EXPECT_EQ(row.clientHeardMs, 900);
    // Campaign data is stored as a text holding JSON, not as an object.
    const json::Json payload = payloadOf(row);
    ASSERT_TRUE(payload["utmData"].is_string());
    auto utm = UtmData::fromJson(QByteArray::fromStdString(payload["utmData"].get<std::string>()));
    ASSERT_TRUE(utm.has_value());
    EXPECT_EQ(*utm, *rich.utmData);

    // No caught-up status stores "none" in column and payload, and reads back as none.
    Message plain = messageOf(QStringLiteral("p1"));
    plain.caughtUpStatus.reset();
    plain.attachments = QList<Attachment>{}; // empty list: as if there were none
    const MessageRow plainRow = *MessageRowMapper::toDataRow(plain);
    EXPECT_EQ(plainRow.caughtUpStatus, QStringLiteral("none"));
    EXPECT_EQ(payloadOf(plainRow)["caughtUpStatus"], "none");
    EXPECT_FALSE(plainRow.hasAttachments);
    EXPECT_FALSE(plainRow.attachmentsJson.has_value());
    const Message plainBack = *MessageRowMapper::fromRow(plainRow, {});
    EXPECT_EQ(plainBack.caughtUpStatus, CaughtUpStatus::none);
    EXPECT_FALSE(plainBack.attachments.has_value());
    EXPECT_TRUE(plainBack.labelIds.isEmpty());
    EXPECT_TRUE(MessageRowMapper::attachmentsFromRow(plainRow)->isEmpty());

    // Times before the epoch round towards the past.
    Message early = plain;
    early.lastUpdatedAt = DateTime::fromMicrosecondsSinceEpoch(-500, true);
    EXPECT_EQ(MessageRowMapper::toDataRow(early)->lastUpdatedAt, -1);
}

TEST(MessageRowMapper, LabelRowsListEntriesAndAttachments)
{
    Message m = richMessage(QStringLiteral("r1"));
    m.labelIds = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"),
                  QStringLiteral("c")};
    const auto labels = MessageRowMapper::labelRows(m);
    const std::vector<MessageLabelRow> expected = {{QStringLiteral("r1"), QStringLiteral("a"), 0},
                                                   {QStringLiteral("r1"), QStringLiteral("b"), 1},
                                                   {QStringLiteral("r1"), QStringLiteral("c"), 2}};
    EXPECT_EQ(labels, expected);

    MessageRow row = *MessageRowMapper::toDataRow(m);
    row.conversationId.reset();
    row.payloadJson = QStringLiteral("not read for an entry");
    const MessageListEntry entry = MessageRowMapper::listEntryFromRow(row, labels);
    EXPECT_EQ(entry.conversationId, QString());
    EXPECT_EQ(entry.labelIds,
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(entry.channelSequence, 42);
    EXPECT_EQ(entry.parentMessageId, QStringLiteral("p-1"));
    EXPECT_EQ(entry.status, QStringLiteral("active"));

    auto attachments = MessageRowMapper::attachmentsFromRow(row);
    ASSERT_TRUE(attachments.has_value());
    EXPECT_EQ(*attachments, *m.attachments);
}

TEST(MessageRowMapper, RowsThatDoNotDecodeFailTheRead)
{
    const MessageRow good = *MessageRowMapper::toDataRow(messageOf(QStringLiteral("m1")));
    struct Case
    {
        const char* name;
        MessageRow row;
        bool attachmentsFail;
    };
    MessageRow badAttachments = good;
    badAttachments.attachmentsJson = QStringLiteral("{\"guid\":\"g\"}");
    const Case cases[] = {
        {"payload is an array", good.copyWith(QStringLiteral("[1]")), false},
        {"payload is not JSON", good.copyWith(QStringLiteral("{oops")), false},
        {"attachments are an object", badAttachments, true},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(MessageRowMapper::fromRow(c.row, {}).has_value()) << c.name;
        EXPECT_EQ(MessageRowMapper::attachmentsFromRow(c.row).has_value(), !c.attachmentsFail)
            << c.name;
    }
    // `copyWith` changes the payload alone.
    MessageRow swapped = good.copyWith(QStringLiteral("{}"));
    swapped.payloadJson = good.payloadJson;
    EXPECT_EQ(swapped, good);
}

} // namespace
