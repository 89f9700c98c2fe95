// The outgoing queue end to end against the stand-in: real pending, packet and audio-byte stores
// on files, the real packet sender over the real socket connection and HTTP road, the real REST
// facade for the start and upload calls, on a virtual clock. Messages are started (after refusals
// and back-offs), streamed, finished and only then removed; file takes are uploaded; the
// housekeeping rules act on age.
#include "api/http/http_client.h"
#include "api/http/http_transport.h"
#include "api/integration/stand_in_scope.h"
#include "api/testing/http_stack_fixture.h"
#include "app/core/websocket/web_socket_provider_fixture.h"
#include "data/messages/send_queue/message_send_queue_fixture.h"
#include "data/messages/sender/http_stream_upload_channel.h"
#include "data/messages/sender/stand_in_streams_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using namespace send_queue_testing;

// The provider as the queue's view of the socket.
class ProviderQueueSocket final : public SendQueueSocket
{
public:
    explicit ProviderQueueSocket(WebSocketProviderImpl& provider) : m_provider(provider) {}

    Stream<SocketStatus> socketStatus() const override { return m_provider.socketStatus(); }
    Stream<std::monostate> serverReadySignals() const override
    {
        return m_provider.serverReadySignals();
    }
    QCoro::Task<EmitMessageResult> pauseStream(QString streamKey, QString serverGuid) override
    {
        return m_provider.pauseStream(std::move(streamKey), std::move(serverGuid));
    }
    QCoro::Task<EmitMessageResult> resumeStream(QString streamKey, QString serverGuid) override
    {
        return m_provider.resumeStream(std::move(streamKey), std::move(serverGuid));
    }
    void close() override { m_provider.close(); }

private:
    WebSocketProviderImpl& m_provider;
};

class SendQueueStandInTest : public testing::WebSocketProviderTest, protected QueueStores
{
protected:
    void SetUp() override
    {
        WebSocketProviderTest::SetUp();
        ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("t"))));
        makeProvider();
        client->addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        openStores(storeFolder.path(), recordings.path(), clock);
        connectivity->current.add(InternetStatus::connectedWifi);
        auto made = MessageSendQueueImpl::create(
            {.pendingMessages = pending,
             .packets = packets,
             .bytesPackets = bytes,
             .messages = messages,
             .localRepository = repository,
             .conversations = conversations,
             .attachments = attachments,
             .attachmentSendQueue = attachmentQueue,
             .ondrelLinks = nullptr,
             .recordingManager = recorder,
             .socket = std::make_shared<ProviderQueueSocket>(*provider),
             .packetSocket =
                 std::shared_ptr<PacketStreamSocket>(std::shared_ptr<void>(), provider.get()),
             .httpChannel = std::make_shared<HttpStreamUploadChannel>(api),
             .calls = std::make_shared<OndrelApiSendQueueCalls>(api),
             .connectivity = connectivity,
             .circuitBreaker = breaker,
             .migrationState = nullptr,
             .analytics = analytics,
             .deepLinks = nullptr,
             .openCubits = nullptr,
             .newClientId = [this] { return QStringLiteral("client-%1").arg(++ids); },
             .random = [] { return 0.5; },
             .logger = queueLog,
             .senderLogger = senderLog},
            clock);
        ASSERT_TRUE(made);
        queue = *made;
    }

    void TearDown() override
    {
        // Every wait on virtual time (a back-off's second, a start's time-out, a completion
        // retry) runs out, so no coroutine of the queue is left waiting when the clock goes.
        connectivity->current.add(InternetStatus::notConnected);
        provider->close();
        for (int step = 0; step < 160; ++step) {
            EXPECT_TRUE(settleUntil([&] { return idle(); }));
            clock.advance(250ms);
        }
        EXPECT_TRUE(settleUntil([&] { return idle(); }));
        provider->close();
        for (int i = 0; i < 40 && provider->isReconnecting(); ++i) {
            clock.advance(1s);
            testkit::settle(clock);
        }
        queue.reset();
        testkit::drainEvents();
        closeStores();
        WebSocketProviderTest::TearDown();
    }

    // Nothing is on the wire: no REST transfer, no packet, and the sender has nothing due now.
    bool idle() const
    {
        return client->transport().activeTransfers() == 0 && !queue->sender().isBusy();
    }

    // Runs everything until `done`, moving virtual time in steps of 250 ms only while nothing is
    // on the wire, so that no answer under way times out on virtual time alone.
    bool drive(const std::function<bool()>& done, std::chrono::seconds virtualLimit = 120s)
    {
        std::chrono::milliseconds advanced{0};
        return testkit::waitUntil(
            [&] {
                testkit::settle(clock);
                settleStores();
                testkit::settle(clock);
                if (done()) {
                    return true;
                }
                if (idle() && advanced < virtualLimit) {
                    clock.advance(250ms);
                    advanced += 250ms;
                }
                return done();
            },
            60s);
    }
    // Lets the loop, the stores and the wire run without moving virtual time.
    bool settleUntil(const std::function<bool()>& done)
    {
        return testkit::waitUntil(
            [&] {
                testkit::settle(clock);
                settleStores();
                testkit::settle(clock);
                return done();
            },
            30s);
    }

    template <typename T> T run(QCoro::Task<T> task)
    {
        auto slot = testing::start(std::move(task));
        EXPECT_TRUE(settleUntil([&] { return slot->has_value(); }));
        return slot->has_value() ? std::move(**slot) : T{};
    }
    void runVoid(QCoro::Task<void> task)
    {
        auto done = std::make_shared<bool>(false);
        runDetached(
            [](QCoro::Task<void> t, std::shared_ptr<bool> out) -> QCoro::Task<void> {
                co_await std::move(t);
                *out = true;
            }(std::move(task), done),
            QStringLiteral("test task"));
        EXPECT_TRUE(settleUntil([&] { return *done; }));
    }

    std::optional<PendingMessage> row(const QString& id)
    {
        Result<std::optional<PendingMessage>> read = run(pending->read(id));
        return read ? *read : std::nullopt;
    }

    QString startVoice(const QString& conversation = QStringLiteral("conv-1"))
    {
        std::optional<QString> id =
            run(queue->startChannelMessage(conversation, {.workspaceGuid = QStringLiteral("w-1")}));
        EXPECT_TRUE(id.has_value());
        return id.value_or(QString());
    }
    QString sendText(const QString& text)
    {
        std::optional<QString> id = run(queue->startChannelMessage(
            QStringLiteral("conv-1"),
            {.isTextMessage = true, .transcript = text, .workspaceGuid = QStringLiteral("w-1")}));
        EXPECT_TRUE(id.has_value());
        return id.value_or(QString());
    }

    // A whole take of `count` Ogg pages and its end of stream, as the recorder hands them in.
    QList<StreamingPacket> record(const QString& id, int count)
    {
        QList<StreamingPacket> pages;
        for (int sequence = 0; sequence < count; ++sequence) {
            QByteArray page = "OggS" + QByteArray::number(sequence) + ":";
            page.append(QByteArray(120 + sequence % 30, char('a' + sequence % 26)));
            StreamingPacket packet{.messageId = id, .sequenceNumber = sequence, .data = page};
            EXPECT_TRUE(run(queue->addPacket(packet)));
            pages.append(packet);
        }
        runVoid(queue->endStream(id, EndStreamReason::recordingFinished, qint32(count - 1)));
        return pages;
    }

    void expectReceived(const QString& serverId, const QList<StreamingPacket>& pages)
    {
        const Json received = streams.stream(serverId);
        ASSERT_EQ(received["packets"].size(), std::size_t(pages.size()));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            ASSERT_EQ(received["packets"][i]["sequenceNumber"], i);
            ASSERT_EQ(received["packets"][i]["data"], pages[i].data.toBase64().toStdString());
        }
    }

    // The start requests the stand-in received.
    int startRequests()
    {
        int count = 0;
        for (const Json& request : http("GET", QStringLiteral("/__control/requests"))) {
            count += request.value("path", std::string()) == "/v3/messages/start" ? 1 : 0;
        }
        return count;
    }
    void scriptStart(int status, Json headers = Json::object(), Json body = Json(), int times = 1)
    {
        Json script{{"method", "POST"},
                    {"path", "/v3/messages/start"},
                    {"status", status},
                    {"headers", std::move(headers)},
                    {"times", times}};
        if (!body.is_null()) {
            script["body"] = std::move(body);
        }
        streams.script(script);
    }

    testing::StandInStreams streams{*service, scope};
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(
        HttpClientOptions{.baseUrl = service->baseUrl().toString()}, clock);
    std::shared_ptr<NetworkCircuitBreaker> breaker =
        std::make_shared<NetworkCircuitBreaker>(clock, nullptr, nullptr);
    std::shared_ptr<testing::FacadeOverClient> facade = std::make_shared<testing::FacadeOverClient>(
        *client, service->baseUrl().toString(), nullptr, breaker.get());
    std::shared_ptr<OndrelApi> api{facade, &facade->api};
    testkit::TempFolder storeFolder;
    testkit::TempFolder recordings;
    std::shared_ptr<FakeMessages> messages = std::make_shared<FakeMessages>();
    std::shared_ptr<FakeConversations> conversations = std::make_shared<FakeConversations>();
    std::shared_ptr<FakeAttachments> attachments = std::make_shared<FakeAttachments>();
    std::shared_ptr<FakeAttachmentSendQueue> attachmentQueue =
        std::make_shared<FakeAttachmentSendQueue>();
    std::shared_ptr<FakeRecorder> recorder = std::make_shared<FakeRecorder>();
    std::shared_ptr<sync_testing::FakeConnectivity> connectivity =
        std::make_shared<sync_testing::FakeConnectivity>();
    std::shared_ptr<telemetry::RecordingAnalyticsClient> analyticsClient =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(analyticsClient);
    std::shared_ptr<testing::RecordingLogger> queueLog =
        std::make_shared<testing::RecordingLogger>();
    std::shared_ptr<testing::RecordingLogger> senderLog =
        std::make_shared<testing::RecordingLogger>();
    int ids = 0;
    std::shared_ptr<MessageSendQueueImpl> queue;
};

TEST_F(SendQueueStandInTest, AMessageRefusedWith503IsStartedLaterStreamedAndRemovedOnlyOnDelivery)
{
    scriptStart(503, Json{{"Retry-After", "2"}}, Json(), 2);
    streams.controls(Json{{"ack", false}});
    ASSERT_EQ(connect(), SocketConnectionResult::success);
    std::vector<QHash<QString, QString>> swaps;
    Subscription watching = queue->idSwapMap().listen(
        [&swaps](const QHash<QString, QString>& map) { swaps.push_back(map); });
    runVoid(queue->startProcessing(SendQueueStartReason::appInitialized));

    const QString id = startVoice();
    const QList<StreamingPacket> pages = record(id, 40);
    ASSERT_TRUE(drive([&] { return queue->idSwaps().value().contains(id); }));
    EXPECT_EQ(startRequests(), 3);
    const QString serverId = queue->idSwaps().value().value(id);
    ASSERT_FALSE(serverId.isEmpty());
    EXPECT_EQ(swaps.back(), (QHash<QString, QString>{{id, serverId}}));

    // Started, but no packet is acknowledged yet: the row stays.
    ASSERT_TRUE(testkit::waitUntil([&] {
        testkit::settle(clock);
        return streams.stream(serverId).value("socketPackets", 0) > 0;
    }));
    std::optional<PendingMessage> started = row(id);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->serverGuid, serverId);
    EXPECT_TRUE(started->streamKey);
    EXPECT_EQ(started->sendAttempts, 2);
    EXPECT_FALSE(queue->sendOutcomes().value().contains(id));

    streams.controls(Json{{"ack", true}});
    clock.advance(3s); // the unanswered packets time out and are sent again
    ASSERT_TRUE(drive([&] { return queue->sendOutcomes().value().contains(id); }));
    EXPECT_EQ(queue->sendOutcomes().value().value(id), MessageSendOutcome::delivered);
    EXPECT_EQ(queue->sendOutcomes().value().value(serverId), MessageSendOutcome::delivered);
    expectReceived(serverId, pages);
    EXPECT_EQ(streams.stream(serverId)["finishes"], Json::parse(R"(["socket"])"));
    EXPECT_FALSE(row(id));
    EXPECT_EQ(run(packets->readRefsForMessageIds({id}))->size(), 0);
}

TEST_F(SendQueueStandInTest, WithTheSocketRefusedTheTakeGoesOverHttpChunks)
{
    http("POST", QStringLiteral("/__control/reject-connect"), json{{"message", "no socket today"}});
    runVoid(queue->startProcessing(SendQueueStartReason::appInitialized));
    const QString id = startVoice();
    const QList<StreamingPacket> pages = record(id, 60);
    ASSERT_TRUE(drive([&] { return queue->sendOutcomes().value().contains(id); }));
    const QString serverId = queue->idSwaps().value().value(id);
    EXPECT_EQ(queue->sendOutcomes().value().value(id), MessageSendOutcome::delivered);
    expectReceived(serverId, pages);
    const Json received = streams.stream(serverId);
    EXPECT_EQ(received["socketPackets"], 0);
    EXPECT_FALSE(received["httpBatches"].empty());
    EXPECT_EQ(received["finishes"], Json::parse(R"(["http"])"));
    EXPECT_FALSE(row(id));
    provider->close();
}

TEST_F(SendQueueStandInTest, RefusedStartsBackOffAsTheServiceAsksOrByTheirFormula)
{
    runVoid(queue->startProcessing(SendQueueStartReason::appInitialized));
    struct Case
    {
        const char* name;
        int status;
        Json headers;
        Json body;
        std::chrono::seconds wait;
    };
    // The jitter is pinned to a factor of 1.
    const Case cases[] = {
        {"Retry-After 7", 503, Json{{"Retry-After", "7"}}, Json(), 7s},
        {"an HTTP date", 503, Json{{"Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT"}}, Json(), 120s},
        {"lock busy", 429, Json::object(), Json{{"error", "Could not start message right now"}},
         2s},
        {"Retry-After 0, first attempt", 429, Json{{"Retry-After", "0"}}, Json(), 10s},
        {"a 401", 401, Json::object(), Json(), 60s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptStart(c.status, c.headers, c.body);
        const int before = startRequests();
        const QString id = sendText(QStringLiteral("hello"));
        ASSERT_TRUE(settleUntil([&] {
            std::optional<PendingMessage> r = row(id);
            return r && r->minimumRetryTime;
        }));
        const SysTime answeredAt = clock.now();
        EXPECT_EQ(row(id)->minimumRetryTime->toSysTime(), answeredAt + c.wait);
        // Nothing goes out before the time; at the time the message is started.
        clock.advance(c.wait - 250ms);
        ASSERT_TRUE(settleUntil([&] { return idle(); }));
        EXPECT_EQ(startRequests(), before + 1);
        ASSERT_TRUE(drive([&] { return !row(id); }, 5s));
        EXPECT_EQ(startRequests(), before + 2);
        EXPECT_EQ(queue->sendOutcomes().value().value(id), MessageSendOutcome::delivered);
    }

    // A second 429 with "0" after a first attempt takes the 429 formula: 30 s.
    scriptStart(429, Json{{"Retry-After", "0"}}, Json(), 2);
    const QString id = sendText(QStringLiteral("again"));
    ASSERT_TRUE(settleUntil([&] {
        std::optional<PendingMessage> r = row(id);
        return r && r->minimumRetryTime;
    }));
    const SysTime firstRetry = clock.now() + 10s;
    EXPECT_EQ(row(id)->minimumRetryTime->toSysTime(), firstRetry);
    // The second refusal is seen within a step of virtual time after it was answered.
    ASSERT_TRUE(drive(
        [&] {
            std::optional<PendingMessage> r = row(id);
            return r && r->minimumRetryTime && r->minimumRetryTime->toSysTime() != firstRetry;
        },
        15s));
    const SysTime second = clock.now();
    std::optional<PendingMessage> r = row(id);
    ASSERT_TRUE(r && r->minimumRetryTime);
    EXPECT_LE(r->minimumRetryTime->toSysTime(), second + 30s);
    EXPECT_GE(r->minimumRetryTime->toSysTime(), second + 29s);
}

TEST_F(SendQueueStandInTest, AHugeRetryAfterIsReadAsAYear)
{
    runVoid(queue->startProcessing(SendQueueStartReason::appInitialized));
    scriptStart(503, Json{{"Retry-After", "99999999999999999999999"}});
    const QString id = sendText(QStringLiteral("later"));
    ASSERT_TRUE(settleUntil([&] {
        std::optional<PendingMessage> r = row(id);
        return r && r->minimumRetryTime;
    }));
    const SysTime answeredAt = clock.now();
    EXPECT_EQ(row(id)->minimumRetryTime->toSysTime(), answeredAt + kMaxRetryAfter);
    ASSERT_TRUE(queue->retryPassAt());
    EXPECT_EQ(*queue->retryPassAt(), clock.now() + kMaxRetryAfter);
    EXPECT_TRUE(row(id));
}

TEST_F(SendQueueStandInTest, AFileTakeIsUploadedOnceEvenWithAConcurrentSend)
{
    Result<QString> made =
        run(queue->startVoiceMemoMessage(QStringLiteral("f-1"), QStringLiteral("w-1")));
    ASSERT_TRUE(made);
    const QString id = *made;
    const QString path = recordings.path() + QStringLiteral("/take.webm");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("OggS") + QByteArray(3000, 'x'));
    file.close();
    // The row already names its file, so the upload job may take it while `send` does too.
    ASSERT_TRUE(run(pending->updateFields(id, {.filePath = path, .duration = 1500})));
    auto pass = testing::start([](std::shared_ptr<MessageSendQueueImpl> q) -> QCoro::Task<bool> {
        co_await q->sendMessages(SendQueueStartReason::retry);
        co_return true;
    }(queue));
    auto sent = testing::start(queue->send(id, path, 1500));
    ASSERT_TRUE(drive([&] { return pass->has_value() && sent->has_value() && !row(id); }, 10s));

    const Json uploads = http("GET", QStringLiteral("/__control/uploads"));
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["route"], "voicememos");
    EXPECT_EQ(uploads[0]["key"], id.toStdString());
    EXPECT_EQ(uploads[0]["parts"], Json::parse(R"(["payload", "audio_file"])"));
    EXPECT_EQ(uploads[0]["fileName"], "audio_file.webm");
    EXPECT_EQ(uploads[0]["bytes"], 3004);
    EXPECT_FALSE(queue->idSwaps().value().value(id).isEmpty());
    EXPECT_EQ(queue->sendOutcomes().value().value(id), MessageSendOutcome::delivered);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(startRequests(), 0);
}

TEST_F(SendQueueStandInTest, AnUnreadableFileIsKeptForARetryNeverUploadedEmpty)
{
    const QString id = startVoice();
    const QString path = recordings.path() + QStringLiteral("/locked.webm");
    // A folder where the file should be: there, but it cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(run(queue->send(id, path, 1200)));
    std::optional<PendingMessage> kept = row(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, MessageStatus::failed);
    ASSERT_TRUE(kept->minimumRetryTime);
    EXPECT_EQ(kept->minimumRetryTime->toSysTime(), clock.now() + 60s);
    EXPECT_TRUE(http("GET", QStringLiteral("/__control/uploads")).empty());
    EXPECT_TRUE(messages->local.contains(id));

    // The retry pass is armed for that time; the recording is still there.
    ASSERT_TRUE(queue->retryPassAt());
    EXPECT_EQ(*queue->retryPassAt(), kept->minimumRetryTime->toSysTime());
    EXPECT_TRUE(QFileInfo::exists(path));
}

} // namespace
} // namespace ondrel
