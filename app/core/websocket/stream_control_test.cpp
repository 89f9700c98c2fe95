// The provider's stream emits against the stand-in: packets, the acknowledged stream controls
// with their tries and bounds, room joins and leaves, and the "exception" events that end them.
#include "app/core/websocket/web_socket_provider_fixture.h"
#include "data/messages/sender/stand_in_streams_fixture.h"

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using testing::start;
using testkit::waitUntil;
using json = nlohmann::ordered_json;

using testing::StartedStream;

class StreamControlTest : public testing::WebSocketProviderTest
{
protected:
    void SetUp() override
    {
        WebSocketProviderTest::SetUp();
        ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("t"))));
        makeProvider();
    }

    StartedStream startMessage(const char* clientId = "c-1")
    {
        const json answer = http("POST", QStringLiteral("/v3/messages/start"),
                                 json{{"channel_id", "conv-1"},
                                      {"workspace_guid", "w-1"},
                                      {"unique_client_id", clientId},
                                      {"is_text_message", false}});
        return {QString::fromStdString(answer["message_id"].get<std::string>()),
                QString::fromStdString(answer["stream_key"].get<std::string>())};
    }

    json stream(const QString& id)
    {
        return http("GET", QStringLiteral("/__control/streams/") + id);
    }

    void controls(const json& body) { http("POST", QStringLiteral("/__control/streams"), body); }

    int eventCount(const std::string& name)
    {
        int count = 0;
        for (const auto& e : http("GET", QStringLiteral("/__control/events"))) {
            count += e["event"] == name ? 1 : 0;
        }
        return count;
    }

    template <typename T> void finish(const std::shared_ptr<std::optional<T>>& slot)
    {
        ASSERT_TRUE(waitUntil([&] {
            testkit::settle(clock);
            return slot->has_value();
        }));
    }
};

TEST_F(StreamControlTest, PacketsGoOutAsBase64AndAnswerWhatTheServerAcknowledged)
{
    const StartedStream started = startMessage();
    const auto offline = start(provider->sendOpusPacket(started.streamKey, started.id, 0, "x"));
    testkit::settle(clock);
    EXPECT_EQ(offline->value_or(EmitMessageResult::success), EmitMessageResult::retry);
    EXPECT_EQ(eventCount("message:streamV2"), 0);

    ASSERT_EQ(connect(), SocketConnectionResult::success);
    const auto sent = start(provider->sendOpusPacket(started.streamKey, started.id, 0, "\x01ogg"));
    finish(sent);
    EXPECT_EQ(**sent, EmitMessageResult::success);
    const json received = stream(started.id);
    EXPECT_EQ(received["packets"],
              json::parse(R"([{"sequenceNumber":0,"data":")" +
                          QByteArray("\x01ogg").toBase64().toStdString() + R"("}])"));

    const auto unknown = start(provider->sendOpusPacket(u"no-such-key"_qs, started.id, 1, "x"));
    finish(unknown);
    EXPECT_EQ(**unknown, EmitMessageResult::failed);
    EXPECT_EQ(log->count('e', u"packets ack failed - returning FAILED"_qs), 1);

    // A withheld acknowledgement ends in `retry` once the wait is over.
    controls(json{{"ack", false}});
    const auto withheld = start(provider->sendOpusPacket(started.streamKey, started.id, 1, "y"));
    ASSERT_TRUE(waitUntil([&] { return eventCount("message:streamV2") == 3; }));
    clock.advance(3s);
    finish(withheld);
    EXPECT_EQ(**withheld, EmitMessageResult::retry);

    // A lost transport answers every packet in flight at once.
    const auto inFlight = start(provider->sendOpusPacket(started.streamKey, started.id, 2, "z"));
    ASSERT_TRUE(waitUntil([&] { return eventCount("message:streamV2") == 4; }));
    EXPECT_EQ(provider->streamPacketSender().pendingCount(), 1u);
    http("POST", QStringLiteral("/__control/drop-transport"));
    finish(inFlight);
    EXPECT_EQ(**inFlight, EmitMessageResult::retry);
    EXPECT_EQ(provider->streamPacketSender().pendingCount(), 0u);
}

TEST_F(StreamControlTest, StreamControlsAreAcknowledgedWithTheMessageIdAndARefusalEndsTheTries)
{
    const StartedStream started = startMessage();
    ASSERT_EQ(connect(), SocketConnectionResult::success);
    for (const auto& call :
         {&WebSocketProviderImpl::pauseStream, &WebSocketProviderImpl::resumeStream,
          &WebSocketProviderImpl::endStream}) {
        const auto result = start((provider.get()->*call)(started.streamKey, started.id));
        finish(result);
        EXPECT_EQ(**result, EmitMessageResult::success);
    }
    EXPECT_EQ(stream(started.id)["state"], "finished");
    EXPECT_EQ(stream(started.id)["finishes"], json::array({"socket"}));

    // "stream finished" is final: one try, then a wait of one second.
    const auto cancel = start(provider->cancelStream(started.streamKey, started.id));
    ASSERT_TRUE(waitUntil([&] {
        testkit::settle(clock);
        return eventCount("message:cancelV2") == 1;
    }));
    testkit::settle(clock);
    EXPECT_FALSE(cancel->has_value());
    clock.advance(1s);
    finish(cancel);
    EXPECT_EQ(**cancel, EmitMessageResult::failed);
    EXPECT_EQ(eventCount("message:cancelV2"), 1);
    EXPECT_EQ(provider->pendingStreamControlCalls().size(), 0u);
}

TEST_F(StreamControlTest, TriesAreBoundedByThreeSixAndTwelveSecondsWithWaitsBetween)
{
    const StartedStream started = startMessage();
    ASSERT_EQ(connect(), SocketConnectionResult::success);
    controls(json{{"ack", false}});
    const auto pause = start(provider->pauseStream(started.streamKey, started.id));
    const std::vector<std::pair<std::chrono::seconds, std::chrono::seconds>> tries = {
        {3s, 1s}, {6s, 2s}, {12s, 3s}};
    int emitted = 0;
    for (const auto& [bound, wait] : tries) {
        ++emitted;
        ASSERT_TRUE(waitUntil([&] {
            testkit::settle(clock);
            return eventCount("message:pause") == emitted;
        }));
        clock.advance(bound - 1ms);
        testkit::settle(clock);
        EXPECT_EQ(log->countContaining('d', u"timed out after"_qs), emitted - 1);
        clock.advance(1ms);
        testkit::settle(clock);
        EXPECT_EQ(log->count('d', QStringLiteral("emit for %1 timed out after %2s")
                                      .arg(started.id)
                                      .arg(bound.count())),
                  1);
        EXPECT_FALSE(pause->has_value());
        clock.advance(wait);
        testkit::settle(clock);
    }
    finish(pause);
    EXPECT_EQ(**pause, EmitMessageResult::retry);
    EXPECT_EQ(eventCount("message:pause"), 3);
    EXPECT_EQ(provider->pendingStreamControlCalls().size(), 0u);
}

TEST_F(StreamControlTest, AnExceptionAboutAWaitingControlEndsThatTryAtOnce)
{
    const StartedStream started = startMessage();
    ASSERT_EQ(connect(), SocketConnectionResult::success);
    controls(json{{"ack", false}});
    const auto pause = start(provider->pauseStream(started.streamKey, started.id));
    ASSERT_TRUE(waitUntil([&] {
        testkit::settle(clock);
        return eventCount("message:pause") == 1;
    }));
    EXPECT_EQ(provider->pendingStreamControlCalls().size(), 1u);

    // About another call: nothing ends (and the packet sender only takes note).
    emitFromServer("exception",
                   json{{"message", "no"},
                        {"cause",
                         {{"pattern", "message:resume"},
                          {"data", {{"streamKey", started.streamKey.toStdString()}}}}}});
    emitFromServer("exception",
                   json{{"message", "no"},
                        {"cause",
                         {{"pattern", "message:pause"},
                          {"data", {{"streamKey", started.streamKey.toStdString()}}}}}});
    ASSERT_TRUE(waitUntil([&] {
        testkit::settle(clock);
        return provider->pendingStreamControlCalls().size() == 0u;
    }));
    EXPECT_EQ(log->countContaining('d', u"ended a stream control call"_qs), 1);
    // The try ended with `retry`: the next one follows after one second, not after three.
    clock.advance(1s);
    ASSERT_TRUE(waitUntil([&] {
        testkit::settle(clock);
        return eventCount("message:pause") == 2;
    }));
    controls(json{{"ack", true}});
    clock.advance(6s);
    clock.advance(2s);
    ASSERT_TRUE(waitUntil([&] {
        testkit::settle(clock);
        return eventCount("message:pause") == 3;
    }));
    finish(pause);
    EXPECT_EQ(**pause, EmitMessageResult::success);
}

TEST_F(StreamControlTest, WithoutAConnectableSocketEveryTryIsRetryAfterItsWait)
{
    const StartedStream started = startMessage();
    http("POST", QStringLiteral("/__control/reject-connect"), json{{"message", "go away"}});
    const auto begun = clock.elapsed();
    const auto finished = start(provider->endStream(started.streamKey, started.id));
    ASSERT_TRUE(waitUntil([&] {
        testkit::settle(clock);
        if (!finished->has_value()) {
            clock.advance(100ms);
        }
        return finished->has_value();
    }));
    EXPECT_EQ(**finished, EmitMessageResult::retry);
    // Waits of 1, 2 and 3 s after the three tries, plus the connects' own delays.
    EXPECT_GE(clock.elapsed() - begun, std::chrono::microseconds(6s));
    EXPECT_LT(clock.elapsed() - begun, std::chrono::microseconds(12s));
    EXPECT_EQ(eventCount("message:finishV2"), 0);

    // Lets the provider's own reconnection run end before it goes.
    provider->close();
    for (int i = 0; i < 40 && provider->isReconnecting(); ++i) {
        clock.advance(1s);
        testkit::settle(clock);
    }
}

TEST_F(StreamControlTest, RoomsAreJoinedAndLeftAndAJoinWaitingWhenTheSocketGoesIsRetry)
{
    ASSERT_EQ(connect(), SocketConnectionResult::success);
    const auto joined = start(provider->subscribeToChannel(u"conv-7"_qs));
    finish(joined);
    EXPECT_EQ(**joined, EmitMessageResult::success);
    const auto left = start(provider->unsubscribeFromChannel(u"conv-7"_qs));
    finish(left);
    EXPECT_EQ(**left, EmitMessageResult::success);

    controls(json{{"ack", false}});
    const auto waiting = start(provider->subscribeToChannel(u"conv-8"_qs));
    ASSERT_TRUE(waitUntil([&] {
        testkit::settle(clock);
        return eventCount("subscribe:channel") == 2;
    }));
    EXPECT_FALSE(waiting->has_value());
    http("POST", QStringLiteral("/__control/drop-transport"));
    finish(waiting);
    EXPECT_EQ(**waiting, EmitMessageResult::retry);
}

TEST_F(StreamControlTest, AnUnexpectedAcknowledgementIsRetryAndLoggedWithItsEvent)
{
    EXPECT_EQ(provider->ackResult(u"subscribe:channel"_qs, u"conv-1"_qs, json("conv-2")),
              EmitMessageResult::retry);
    EXPECT_EQ(provider->ackResult(u"unsubscribe:channel"_qs, u"left"_qs, json("left")),
              EmitMessageResult::success);
    EXPECT_EQ(
        provider->ackResult(u"message:finishV2"_qs, u"m-1"_qs, json("invalid message status")),
        EmitMessageResult::failed);
    ASSERT_EQ(log->messages('e'), (QStringList{u"packets ack failed - returning RETRY"_qs,
                                               u"packets ack failed - returning FAILED"_qs}));
    const auto firstError = std::find_if(log->records.begin(), log->records.end(),
                                         [](const auto& record) { return record.level == 'e'; });
    ASSERT_NE(firstError, log->records.end());
    EXPECT_EQ(firstError->context, (LogContext{{u"event"_qs, u"subscribe:channel"_qs},
                                               {u"ack"_qs, u"conv-2"_qs},
                                               {u"expectedAck"_qs, u"conv-1"_qs}}));
}

} // namespace
} // namespace ondrel
