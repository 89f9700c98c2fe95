#include "domain/messages/conversation_signal.h"
#include "domain/messages/message_event.h"
#include "domain/messages/socket_events.h"
#include "platform/async/clock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json::Json;

Json parsed(const char* text)
{
    Result<Json> value = json::parse(QByteArray(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Json());
}

TEST(ConversationSignalTest, ParsesAPayload)
{
    VirtualClock clock;
    const Result<ConversationSignal> signal = ConversationSignal::fromJson(
        parsed(R"({"conversation_id":"c1","signal_type":"tool_call","body":"Searching the web",)"
               R"("ttl_ms":5000.7,"message_id":"m1","user_id":"agent-1","user_name":"Scout",)"
               R"("is_agent":true,"timestamp":"2024-06-01T10:00:00+02:00"})"),
        clock);
    ASSERT_TRUE(signal.has_value()) << signal.error().message.toStdString();
    EXPECT_EQ(signal->signalType, ConversationSignalType::toolCall);
    EXPECT_EQ(signal->ttlMs, 5000);
    EXPECT_TRUE(signal->isAgent);
    EXPECT_TRUE(signal->timestamp.isUtc());
    EXPECT_EQ(signal->timestamp.toIso8601String(), "2024-06-01T08:00:00.000Z");

    const Result<ConversationSignal> bare =
        ConversationSignal::fromJson(parsed(R"({"conversation_id":"c1","user_id":"u1"})"), clock);
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->timestamp.microsecondsSinceEpoch(), clock.now().time_since_epoch().count());
    EXPECT_TRUE(bare->timestamp.isUtc());
    EXPECT_EQ(bare->userName, "");
    EXPECT_EQ(bare->signalType, ConversationSignalType::unknown);
    EXPECT_FALSE(bare->ttlMs.has_value());
}

TEST(ConversationSignalTest, LenientAndStrictFields)
{
    VirtualClock clock;
    struct Row
    {
        const char* extra;
        ConversationSignalType type;
        std::optional<qint64> ttl;
        bool agent;
    };
    const Row rows[] = {
        {R"("signal_type":"toolCall")", ConversationSignalType::unknown, std::nullopt, false},
        {R"("signal_type":"typing","ttl_ms":"5000")", ConversationSignalType::typing, std::nullopt,
         false},
        {R"("ttl_ms":1200,"is_agent":"true")", ConversationSignalType::unknown, 1200, false},
        {R"("is_agent":1)", ConversationSignalType::unknown, std::nullopt, false},
        {R"("signal_type":"processing","is_agent":false)", ConversationSignalType::processing,
         std::nullopt, false},
    };
    for (const Row& row : rows) {
        const std::string text =
            std::string(R"({"conversation_id":"c1","user_id":"u1",)") + row.extra + "}";
        const Result<ConversationSignal> signal =
            ConversationSignal::fromJson(parsed(text.c_str()), clock);
        ASSERT_TRUE(signal.has_value()) << text;
        EXPECT_EQ(signal->signalType, row.type) << text;
        EXPECT_EQ(signal->ttlMs, row.ttl) << text;
        EXPECT_EQ(signal->isAgent, row.agent) << text;
    }

    const std::pair<const char*, const char*> failures[] = {
        {R"({"conversation_id":"","user_id":"u1"})",
         "conversation:signal is missing conversation_id"},
        {R"({"conversation_id":""})", "conversation:signal is missing conversation_id"},
        {R"({"user_id":"u1"})", "conversation:signal is missing conversation_id"},
        {R"({"conversation_id":"c1"})", "conversation:signal is missing user_id"},
        {R"({"conversation_id":"c1","user_id":""})", "conversation:signal is missing user_id"},
        {R"({"conversation_id":7,"user_id":"u1"})", "is not a string"},
        {R"({"conversation_id":"c1","user_id":"u1","body":3})", "is not a string"},
        {R"({"conversation_id":"c1","user_id":"u1","timestamp":"soon"})", "ISO 8601"},
        {R"(["c1"])", "not an object"},
    };
    for (const auto& [text, message] : failures) {
        const Result<ConversationSignal> signal = ConversationSignal::fromJson(parsed(text), clock);
        ASSERT_FALSE(signal.has_value()) << text;
        EXPECT_TRUE(signal.error().message.contains(QString::fromUtf8(message)))
            << text << " -> " << signal.error().message.toStdString();
    }
}

TEST(MessageEventTest, IdAndProgress)
{
    const MessageEvent progress(MessageEventType::progress,
                                parsed(R"({"_id":"m1","progress_ms":1500.9})"));
    EXPECT_EQ(progress.id(), QStringLiteral("m1"));
    EXPECT_EQ(progress.duration(), std::chrono::milliseconds(1500));

    const std::pair<const char*, bool> durations[] = {
        {R"({"_id":"m1","progress_ms":1500})", false},
        {R"({"_id":"m1","progress_ms":"1500.5"})", false},
        {R"({"_id":"m1"})", false},
        {R"({"_id":"m1","progress_ms":0.5})", true},
    };
    for (const auto& [text, has] : durations) {
        EXPECT_EQ(MessageEvent(MessageEventType::progress, parsed(text)).duration().has_value(),
                  has)
            << text;
    }
    EXPECT_FALSE(MessageEvent(MessageEventType::created, parsed(R"({"x":1})")).id().has_value());
    EXPECT_FALSE(MessageEvent(MessageEventType::created, parsed(R"({"_id":5})")).id().has_value());

    EXPECT_EQ(enumToText(kMessageEventTypeSocketEvents, MessageEventType::caughtUpStatusChanged),
              "message:updated:users_caught_up");
    EXPECT_EQ(enumFromText(kMessageEventTypeSocketEvents, u"forward:updated:access_revoked"),
              MessageEventType::forwardRevoked);
    EXPECT_EQ(enumFromText(kMessageEventTypeSocketEvents, u"message:attachment-added"),
              MessageEventType::attachmentAdded);
}

TEST(MessageEventTest, StreamAcknowledgements)
{
    using R = EmitMessageResult;
    struct Row
    {
        Json ack;
        Json expected;
        R result;
    };
    const Row rows[] = {
        {Json(12), Json(12), R::success},
        {Json("ok"), Json("ok"), R::success},
        {Json("stream finished"), Json("stream finished"), R::success},
        {Json("stream finished"), Json(12), R::failed},
        {Json("Stream finished"), Json(12), R::retry},
        {Json("message not found"), Json(12), R::failed},
        {Json("stream ended, please start a new message"), Json(12), R::failed},
        {Json("invalid message status"), Json(12), R::failed},
        {Json("invalid sequence number"), Json(12), R::failed},
        {Json(11), Json(12), R::retry},
        {Json(nullptr), Json(nullptr), R::retry},
        {Json(nullptr), Json(12), R::retry},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(readStreamAck(row.ack, row.expected), row.result)
            << row.ack.dump() << " vs " << row.expected.dump();
    }
}

TEST(SocketEventRecordsTest, AskUpdatesNeedATextIdAndTheTextFormsNameTheirTypes)
{
    const std::pair<const char*, std::optional<AskUpdatedEvent>> asks[] = {
        {R"({"id":"a1","status":"answered"})",
         AskUpdatedEvent{.askId = "a1", .status = QStringLiteral("answered")}},
        {R"({"id":"a1","status":7})", AskUpdatedEvent{.askId = "a1"}},
        {R"({"id":"a1"})", AskUpdatedEvent{.askId = "a1"}},
        {R"({"id":""})", std::nullopt},
        {R"({"id":5})", std::nullopt},
        {R"({"status":"answered"})", std::nullopt},
        {R"(["a1"])", std::nullopt},
        {R"("a1")", std::nullopt},
    };
    for (const auto& [text, expected] : asks) {
        EXPECT_EQ(AskUpdatedEvent::tryParse(parsed(text)), expected) << text;
    }
    EXPECT_EQ(AskUpdatedEvent{.askId = "a1"}.toString(),
              "AskUpdatedEvent(askId: a1, status: null)");

    const ActionItemEvent item{.data = SocketPayload(parsed(R"({"id":"i1"})")),
                               .type = ActionItemEventType::statusChanged};
    EXPECT_EQ(item.toString(),
              R"(ActionItemEvent(type: ActionItemEventType.statusChanged, data: {"id":"i1"}))");
    EXPECT_EQ(socketEventTypeText(MessageEventType::caughtUpStatusChanged),
              "MessageEventType.caughtUpStatusChanged");
    EXPECT_EQ(socketEventTypeText(FolderEventType::updated), "FolderEventType.updated");

    const DataEvent data{.data = SocketPayload(parsed(R"({"type":"updated","object_type":3})"))};
    EXPECT_EQ(data.type(), QStringLiteral("updated"));
    EXPECT_EQ(data.objectType(), std::nullopt);
    EXPECT_EQ(DataEvent{}.type(), std::nullopt);
    EXPECT_EQ(data,
              (DataEvent{.data = SocketPayload(parsed(R"({"type":"updated","object_type":3})"))}));
}

} // namespace
} // namespace ondrel
