// The packet sender over the real socket connection and the real HTTP road against the stand-in:
// whole takes arrive complete and in order, survive a lost transport, go over HTTP chunks when
// the socket cannot be used, and a packet whose acknowledgement never comes is sent again.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/integration/stand_in_scope.h"
#include "app/core/websocket/web_socket_provider_fixture.h"
#include "data/messages/sender/http_stream_upload_channel.h"
#include "data/messages/sender/packet_sender_fixture.h"
#include "data/messages/sender/stand_in_streams_fixture.h"

#include <QElapsedTimer>

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using testing::StartedStream;

// The provider as the sender's port, counting the packets it holds unanswered.
class CountingSocket final : public PacketStreamSocket
{
public:
    explicit CountingSocket(WebSocketProviderImpl& provider) : m_provider(provider) {}

    QCoro::Task<SocketConnectionResult> assertConnected() override
    {
        return m_provider.assertConnected();
    }
    QCoro::Task<EmitMessageResult> sendOpusPacket(QString streamKey, QString serverGuid,
                                                  qint64 sequence, QByteArray data) override
    {
        ++outstanding;
        mostOutstanding = std::max(mostOutstanding, outstanding);
        const EmitMessageResult result = co_await m_provider.sendOpusPacket(
            std::move(streamKey), std::move(serverGuid), sequence, std::move(data));
        --outstanding;
        co_return result;
    }
    QCoro::Task<EmitMessageResult> endStream(QString streamKey, QString serverGuid) override
    {
        return m_provider.endStream(std::move(streamKey), std::move(serverGuid));
    }
    QCoro::Task<EmitMessageResult> cancelStream(QString streamKey, QString serverGuid) override
    {
        return m_provider.cancelStream(std::move(streamKey), std::move(serverGuid));
    }

    int outstanding = 0;
    int mostOutstanding = 0;

private:
    WebSocketProviderImpl& m_provider;
};

class PacketStreamingStandInTest : public testing::WebSocketProviderTest
{
protected:
    void SetUp() override
    {
        WebSocketProviderTest::SetUp();
        ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("t"))));
        makeProvider();
        client->addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        counting = std::make_shared<CountingSocket>(*provider);
        sender = std::make_unique<PacketSender>(
            PacketSender::Deps{.socket = counting,
                               .httpChannel = std::make_shared<HttpStreamUploadChannel>(api),
                               .store = store,
                               .listener = listener,
                               .legacyPacketsPending = {},
                               .random = [] { return 0.5; },
                               .logger = senderLog},
            clock);
        // The owner's part: the socket's state reaches the sender.
        socketState = provider->socketStatus().listen([this](const SocketStatus& status) {
            if (status.isConnected && !sender->socketReady()) {
                sender->connectionReady();
            } else if (!status.isConnected && sender->socketReady()) {
                sender->connectionLost();
            }
        });
    }

    void TearDown() override
    {
        socketState.cancel();
        sender.reset();
        testkit::drainEvents();
        sqlite::testing::run(database->close());
        WebSocketProviderTest::TearDown();
    }

    // A take of `count` packets stored with its end of stream, as the recorder leaves it.
    QList<StreamingPacket> storeTake(const QString& clientId, int count)
    {
        QList<StreamingPacket> packets;
        for (int sequence = 0; sequence < count; ++sequence) {
            QByteArray page = "OggS" + QByteArray::number(sequence) + ":";
            page.append(QByteArray(160 + sequence % 40, char('a' + sequence % 26)));
            packets.append({.messageId = clientId, .sequenceNumber = sequence, .data = page});
        }
        QList<StreamingPacket> all = packets;
        all.append(StreamingPacket::endStream(clientId, count - 1));
        EXPECT_FALSE(sqlite::testing::run(store->putAll(all)));
        return packets;
    }

    SenderMessage senderMessage(const QString& clientId, const StartedStream& started)
    {
        return {.messageId = clientId,
                .serverGuid = started.id,
                .streamKey = started.streamKey,
                .createdAt = DateTime::now(clock),
                .completedAt = DateTime::now(clock)};
    }

    // The socket is up before the take starts, as it is while the user records.
    void connectSocket()
    {
        ASSERT_EQ(connect(), SocketConnectionResult::success);
        ASSERT_TRUE(testkit::waitUntil([&] {
            testkit::settle(clock);
            return sender->socketReady();
        }));
    }

    // Runs everything until `done`, moving virtual time only while nothing waits on the wire
    // (so no acknowledgement under way can time out on virtual time alone), and never more than
    // a few seconds ahead of real time: the service pings on real time, and the socket's ping
    // watchdog runs on virtual time, so on a busy machine, where the sender often waits on its
    // store, virtual time racing ahead would end a healthy connection.
    bool driveUntil(const std::function<bool()>& done)
    {
        QElapsedTimer real;
        real.start();
        std::chrono::milliseconds advanced{0};
        return testkit::waitUntil(
            [&] {
                testkit::settle(clock);
                if (done()) {
                    return true;
                }
                if (counting->outstanding == 0 && !sender->isBusy() &&
                    advanced < std::chrono::milliseconds(real.elapsed()) + 5s) {
                    clock.advance(250ms);
                    advanced += 250ms;
                }
                return done();
            },
            60s);
    }

    void expectReceived(const StartedStream& started, const QList<StreamingPacket>& packets)
    {
        const Json received = streams.stream(started.id);
        ASSERT_EQ(received["packets"].size(), std::size_t(packets.size()));
        for (qsizetype i = 0; i < packets.size(); ++i) {
            ASSERT_EQ(received["packets"][i]["sequenceNumber"], i);
            ASSERT_EQ(received["packets"][i]["data"], packets[i].data.toBase64().toStdString())
                << i;
        }
    }

    QByteArray scope = this->WebSocketProviderTest::scope;
    testing::StandInStreams streams{*service, scope};
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(
        HttpClientOptions{.baseUrl = service->baseUrl().toString()}, clock);
    std::shared_ptr<OndrelApi> api = std::make_shared<OndrelApi>(*client);
    testkit::TempFolder storeFolder;
    std::shared_ptr<sqlite::Database> database =
        streaming_packets_db::open(storeFolder.path(), clock);
    std::shared_ptr<StreamingPacketStoreImpl> store =
        std::make_shared<StreamingPacketStoreImpl>(database);
    std::shared_ptr<testing::RecordingSenderListener> listener =
        std::make_shared<testing::RecordingSenderListener>();
    std::shared_ptr<testing::RecordingLogger> senderLog =
        std::make_shared<testing::RecordingLogger>();
    std::shared_ptr<CountingSocket> counting;
    std::unique_ptr<PacketSender> sender;
    Subscription socketState;
};

TEST_F(PacketStreamingStandInTest, ATakeOfFiveHundredPacketsArrivesWholeInOrderEachOnce)
{
    streams.controls(Json{{"ackDelayMs", 2}});
    const StartedStream started = streams.startMessage("take-500");
    connectSocket();
    const QList<StreamingPacket> packets = storeTake(u"take-500"_qs, 500);
    sender->setLive(u"take-500"_qs);
    sender->messageStarted(senderMessage(u"take-500"_qs, started));
    ASSERT_TRUE(driveUntil([&] { return listener->count(u"delivered take-500"_qs) == 1; }));

    expectReceived(started, packets);
    const Json received = streams.stream(started.id);
    EXPECT_EQ(received["totalReceipts"], 500);
    EXPECT_EQ(received["finishes"], Json::parse(R"(["socket"])"));
    EXPECT_EQ(received["httpBatches"], Json::array());
    EXPECT_LE(counting->mostOutstanding, PacketSender::kLiveWindow);
    EXPECT_GT(counting->mostOutstanding, 1);
    EXPECT_EQ(listener->acknowledged.value(u"take-500"_qs), 500);
}

TEST_F(PacketStreamingStandInTest, ATransportLostAfterPacket137IsResumedWithNothingLostOrDuplicated)
{
    streams.controls(Json{{"ackDelayMs", 1}, {"dropAfter", 137}});
    const StartedStream started = streams.startMessage("take-137");
    connectSocket();
    const QList<StreamingPacket> packets = storeTake(u"take-137"_qs, 500);
    sender->setLive(u"take-137"_qs);
    sender->messageStarted(senderMessage(u"take-137"_qs, started));
    ASSERT_TRUE(driveUntil([&] { return listener->count(u"delivered take-137"_qs) == 1; }));

    expectReceived(started, packets);
    const Json received = streams.stream(started.id);
    EXPECT_EQ(received["state"], "finished");
    EXPECT_GE(received["totalReceipts"].get<int>(), 500);
    EXPECT_GE(sender->connectionEpoch(), 2);
    EXPECT_EQ(listener->acknowledged.value(u"take-137"_qs), 500);
}

TEST_F(PacketStreamingStandInTest, WithoutAUsableSocketTheTakeGoesInGrowingHttpBatchesAndACancelToo)
{
    http("POST", QStringLiteral("/__control/reject-connect"), json{{"message", "no socket today"}});
    const StartedStream started = streams.startMessage("take-http");
    const QList<StreamingPacket> packets = storeTake(u"take-http"_qs, 500);
    sender->setLive(u"take-http"_qs);
    sender->messageStarted(senderMessage(u"take-http"_qs, started));
    ASSERT_TRUE(driveUntil([&] { return listener->count(u"delivered take-http"_qs) == 1; }));

    expectReceived(started, packets);
    const Json received = streams.stream(started.id);
    EXPECT_EQ(received["httpBatches"],
              Json::parse("[10, 20, 40, 50, 50, 50, 50, 50, 50, 50, 50, 30]"));
    EXPECT_EQ(received["socketPackets"], 0);
    EXPECT_EQ(received["finishes"], Json::parse(R"(["http"])"));

    // A cancel goes the same way, and the service sees it.
    const StartedStream cancelled = streams.startMessage("take-cancel");
    storeTake(u"take-cancel"_qs, 20);
    sender->messageStarted(senderMessage(u"take-cancel"_qs, cancelled));
    sender->cancel(u"take-cancel"_qs);
    ASSERT_TRUE(driveUntil([&] { return listener->count(u"cancelled take-cancel"_qs) == 1; }));
    EXPECT_EQ(streams.stream(cancelled.id)["cancels"], Json::parse(R"(["http"])"));
    EXPECT_EQ(streams.stream(cancelled.id)["state"], "cancelled");

    provider->close();
    for (int i = 0; i < 40 && provider->isReconnecting(); ++i) {
        clock.advance(1s);
        testkit::settle(clock);
    }
}

TEST_F(PacketStreamingStandInTest, AnAcknowledgementThatNeverComesTimesOutAndThePacketIsSentAgain)
{
    streams.controls(Json{{"ack", false}});
    const StartedStream started = streams.startMessage("take-silent");
    connectSocket();
    const QList<StreamingPacket> packets = storeTake(u"take-silent"_qs, 1);
    sender->messageStarted(senderMessage(u"take-silent"_qs, started));
    ASSERT_TRUE(testkit::waitUntil([&] {
        testkit::settle(clock);
        return streams.stream(started.id).value("socketPackets", 0) == 1;
    }));
    EXPECT_EQ(counting->outstanding, 1);
    streams.controls(Json{{"ack", true}});
    clock.advance(3s); // the acknowledgement time-out: `retry`, and a back-off of 3 s
    testkit::settle(clock);
    EXPECT_EQ(counting->outstanding, 0);
    EXPECT_EQ(sender->slowAcks(), 1);
    clock.advance(3s);
    ASSERT_TRUE(driveUntil([&] { return listener->count(u"delivered take-silent"_qs) == 1; }));
    const Json received = streams.stream(started.id);
    EXPECT_EQ(received["receipts"]["0"], 2);
    expectReceived(started, packets);
}

} // namespace
} // namespace ondrel
