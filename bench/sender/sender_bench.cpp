// The packet sender against the stand-in service on loopback (node service/server.js).
//
// BM_TakeThroughSenderAgainstBareEmits: each iteration streams one take of 500 packets through
// the packet sender (store pages, window of 50, acknowledgements written back, end of stream) and
// the same 500 packets through a bare loop of acknowledged emits on a socket of its own that keeps
// 50 in flight; the counters give packets per second of each and their ratio.
//
// BM_PacketToEmitDelay: the time from a packet handed over by the recorder (`packetRecorded`) and
// from a packet another instance stored (`packetsStored`, read back from the store) to its emit on
// the socket, against the round trip of one bare acknowledged emit. The goal is the first packet
// on the wire well under 100 ms after its page is full.

#include "app/core/websocket/stream_packet_sender.h"
#include "data/messages/packets/streaming_packet_store_impl.h"
#include "data/messages/packets/streaming_packets_database.h"
#include "data/messages/sender/packet_sender.h"
#include "platform/socketio/socket_io_client.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <nlohmann/json.hpp>

namespace {

using namespace ondrel;
using Json = nlohmann::ordered_json;
using Steady = std::chrono::steady_clock;

constexpr int kTake = 500;
constexpr int kWindow = 50;

QByteArray pageOf(int sequence)
{
    return "OggS" + QByteArray::number(sequence) + ":" + QByteArray(180, char('a' + sequence % 26));
}

// One scope of the stand-in with an HTTP helper for starting messages.
struct Service
{
    testkit::StandInService service;
    QByteArray scope = testkit::StandInService::newScope();
    QNetworkAccessManager network;
    int started = 0;

    Json post(const QString& path, const Json& body)
    {
        QNetworkRequest request(service.url(path));
        request.setRawHeader(testkit::StandInService::scopeHeader, scope);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(
            network.post(request, QByteArray::fromStdString(body.dump())));
        testkit::waitUntil([&] { return reply->isFinished(); });
        return Json::parse(reply->readAll().toStdString(), nullptr, false);
    }

    // A started message: its id and stream key.
    std::pair<QString, QString> start()
    {
        const Json answer = post(QStringLiteral("/v3/messages/start"),
                                 Json{{"channel_id", "bench"},
                                      {"workspace_guid", "w"},
                                      {"unique_client_id", "bench-" + std::to_string(++started)},
                                      {"is_text_message", false}});
        return {QString::fromStdString(answer.value("message_id", std::string())),
                QString::fromStdString(answer.value("stream_key", std::string()))};
    }

    std::unique_ptr<SocketIoClient> connect(Clock& clock)
    {
        SocketIoClient::Options options;
        options.headers = {{testkit::StandInService::scopeHeader, scope}};
        auto socket = std::make_unique<SocketIoClient>(clock, options);
        socket->connectToServer(service.baseUrl(), Json::object());
        testkit::waitUntil([&] { return socket->isConnected(); });
        return socket;
    }
};

Service& service()
{
    static Service instance;
    return instance;
}

// The provider's packet road without its sign-in: one socket, the stream packet sender over it.
class BenchSocket final : public PacketStreamSocket
{
public:
    class Channel final : public StreamPacketChannel
    {
    public:
        explicit Channel(SocketIoClient& socket) : m_socket(socket) {}
        void emitPacket(const Json& payload, Answer answer) override
        {
            if (onEmit) {
                onEmit();
            }
            m_socket.emitWithAck(QStringLiteral("message:streamV2"), payload,
                                 [answer](std::optional<Json> args) {
                                     answer(args && args->is_array() && !args->empty()
                                                ? std::optional<Json>((*args)[0])
                                                : std::nullopt);
                                 });
        }
        bool isConnected() const override { return m_socket.isConnected(); }
        bool isCurrent() const override { return true; }
        std::function<void()> onEmit;

    private:
        SocketIoClient& m_socket;
    };

    BenchSocket(SocketIoClient& socket, Clock& clock)
        : channel(std::make_shared<Channel>(socket)),
          sender(
              clock,
              [](const QString& expected, const Json& ack) {
                  return readStreamAck(ack, Json(expected.toStdString()));
              },
              nullptr)
    {}

    QCoro::Task<SocketConnectionResult> assertConnected() override
    {
        co_return SocketConnectionResult::success;
    }
    QCoro::Task<EmitMessageResult> sendOpusPacket(QString streamKey, QString serverGuid,
                                                  qint64 sequence, QByteArray data) override
    {
        return sender.send(channel, std::move(data), std::move(serverGuid), sequence,
                           std::move(streamKey));
    }
    QCoro::Task<EmitMessageResult> endStream(QString, QString) override
    {
        co_return EmitMessageResult::success;
    }
    QCoro::Task<EmitMessageResult> cancelStream(QString, QString) override
    {
        co_return EmitMessageResult::success;
    }

    std::shared_ptr<Channel> channel;
    StreamPacketSender sender;
};

class Listener final : public PacketSenderListener
{
public:
    void needsStatusCheck(const QString&) override {}
    void cancelled(const QString&, bool) override {}
    void cancelSent(const QString&, const QString&) override {}
    void delivered(const QString&) override { ++deliveries; }
    void endStreamAnswered(const QString&, bool) override {}
    void endStreamWithoutPackets(const QString&, std::chrono::microseconds, int) override {}
    QCoro::Task<VoidResult> packetsAcknowledged(QString, int count) override
    {
        acknowledged += count;
        co_return std::nullopt;
    }
    void noProgress(const QString&) override {}
    void activityChanged() override {}

    int deliveries = 0;
    int acknowledged = 0;
};

struct Rig
{
    SystemClock clock;
    QTemporaryDir folder;
    std::shared_ptr<sqlite::Database> database = streaming_packets_db::open(folder.path(), clock);
    std::shared_ptr<StreamingPacketStoreImpl> store =
        std::make_shared<StreamingPacketStoreImpl>(database);
    std::unique_ptr<SocketIoClient> socket = service().connect(clock);
    std::shared_ptr<BenchSocket> road = std::make_shared<BenchSocket>(*socket, clock);
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    PacketSender sender{PacketSender::Deps{.socket = road,
                                           .httpChannel = nullptr,
                                           .store = store,
                                           .listener = listener,
                                           .legacyPacketsPending = {},
                                           .random = {},
                                           .logger = nullptr},
                        clock};
    std::unique_ptr<SocketIoClient> bare = service().connect(clock);

    ~Rig() { QCoro::waitFor(database->close()); }

    SenderMessage startTake(const QString& clientId)
    {
        const auto [id, key] = service().start();
        QList<StreamingPacket> packets;
        for (int sequence = 0; sequence < kTake; ++sequence) {
            packets.append(
                {.messageId = clientId, .sequenceNumber = sequence, .data = pageOf(sequence)});
        }
        packets.append(StreamingPacket::endStream(clientId, kTake - 1));
        QCoro::waitFor(store->putAll(packets));
        return {.messageId = clientId,
                .serverGuid = id,
                .streamKey = key,
                .createdAt = DateTime::now(clock),
                .completedAt = DateTime::now(clock)};
    }

    // 500 acknowledged emits, at most 50 in flight.
    void bareTake()
    {
        const auto [id, key] = service().start();
        int next = 0;
        int answered = 0;
        int inFlight = 0;
        std::function<void()> fill = [&] {
            while (inFlight < kWindow && next < kTake) {
                Json payload = Json::object();
                payload["streamKey"] = key.toStdString();
                payload["data"] = pageOf(next).toBase64().toStdString();
                payload["sequenceNumber"] = next;
                ++next;
                ++inFlight;
                bare->emitWithAck(QStringLiteral("message:streamV2"), payload,
                                  [&](std::optional<Json>) {
                                      --inFlight;
                                      ++answered;
                                      fill();
                                  });
            }
        };
        fill();
        testkit::waitUntil([&] { return answered == kTake; }, std::chrono::seconds(60));
    }
};

void BM_TakeThroughSenderAgainstBareEmits(benchmark::State& state)
{
    Rig rig;
    Steady::duration senderTotal{};
    Steady::duration bareTotal{};
    int take = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString clientId = QStringLiteral("take-%1").arg(++take);
        const SenderMessage message = rig.startTake(clientId);
        const int deliveries = rig.listener->deliveries;
        state.ResumeTiming();

        const auto senderStart = Steady::now();
        rig.sender.setLive(clientId);
        rig.sender.messageStarted(message);
        testkit::waitUntil([&] { return rig.listener->deliveries > deliveries; },
                           std::chrono::seconds(60));
        senderTotal += Steady::now() - senderStart;
        QCoro::waitFor(rig.sender.drop(clientId));

        const auto bareStart = Steady::now();
        rig.bareTake();
        bareTotal += Steady::now() - bareStart;
    }
    const auto perSecond = [&](Steady::duration total) {
        return kTake * static_cast<double>(state.iterations()) /
               std::chrono::duration<double>(total).count();
    };
    state.counters["sender_pps"] = perSecond(senderTotal);
    state.counters["bare_pps"] = perSecond(bareTotal);
    state.counters["ratio"] = perSecond(senderTotal) / perSecond(bareTotal);
}
BENCHMARK(BM_TakeThroughSenderAgainstBareEmits)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PacketToEmitDelay(benchmark::State& state)
{
    Rig rig;
    const auto [id, key] = service().start();
    const QString clientId = QStringLiteral("live");
    rig.sender.setLive(clientId);
    rig.sender.messageStarted({.messageId = clientId,
                               .serverGuid = id,
                               .streamKey = key,
                               .createdAt = DateTime::now(rig.clock)});
    testkit::drainEvents();

    std::optional<Steady::time_point> emitted;
    rig.road->channel->onEmit = [&] { emitted = Steady::now(); };
    Steady::duration handedOver{};
    Steady::duration stored{};
    Steady::duration bareRoundTrip{};
    int sequence = 0;
    for (auto _ : state) {
        // Handed over by the recorder as its page is full.
        emitted.reset();
        const auto handStart = Steady::now();
        rig.sender.packetRecorded(
            {.messageId = clientId, .sequenceNumber = sequence, .data = pageOf(sequence)});
        testkit::waitUntil([&] { return emitted.has_value(); });
        handedOver += *emitted - handStart;
        ++sequence;

        // Stored by another instance: read back from the store first.
        QCoro::waitFor(rig.store->put(
            {.messageId = clientId, .sequenceNumber = sequence, .data = pageOf(sequence)}));
        emitted.reset();
        const auto storedStart = Steady::now();
        rig.sender.packetsStored(clientId);
        testkit::waitUntil([&] { return emitted.has_value(); });
        stored += *emitted - storedStart;
        ++sequence;

        // One bare acknowledged emit, there and back.
        bool answered = false;
        Json payload = Json::object();
        payload["streamKey"] = key.toStdString();
        payload["data"] = pageOf(0).toBase64().toStdString();
        payload["sequenceNumber"] = 0;
        const auto bareStart = Steady::now();
        rig.bare->emitWithAck(QStringLiteral("message:streamV2"), payload,
                              [&](std::optional<Json>) { answered = true; });
        testkit::waitUntil([&] { return answered; });
        bareRoundTrip += Steady::now() - bareStart;
        testkit::drainEvents();
    }
    const auto meanMs = [&](Steady::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["handed_over_ms"] = meanMs(handedOver);
    state.counters["stored_ms"] = meanMs(stored);
    state.counters["bare_round_trip_ms"] = meanMs(bareRoundTrip);
    state.counters["stored_ratio"] = meanMs(stored) / meanMs(bareRoundTrip);
}
BENCHMARK(BM_PacketToEmitDelay)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
