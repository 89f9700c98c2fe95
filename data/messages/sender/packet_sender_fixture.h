#pragma once

#include "api/testing/http_stack_fixture.h"
#include "data/messages/packets/streaming_packet_store_fixture.h"
#include "data/messages/sender/packet_sender.h"
#include "platform/async/detached.h"
#include "platform/async/virtual_clock_fixture.h"

#include <deque>
#include <gtest/gtest.h>

namespace ondrel::testing {

// The socket as the sender sees it: every packet waits until the test answers it.
class FakePacketSocket final : public PacketStreamSocket
{
public:
    struct Sent
    {
        QString streamKey;
        QString serverGuid;
        qint64 sequence = 0;
        QByteArray data;
        Completer<EmitMessageResult> answer;
    };

    QCoro::Task<SocketConnectionResult> assertConnected() override
    {
        ++connects;
        co_return connectResult;
    }
    QCoro::Task<EmitMessageResult> sendOpusPacket(QString streamKey, QString serverGuid,
                                                  qint64 sequence, QByteArray data) override
    {
        Sent sent{streamKey, serverGuid, sequence, data, {}};
        this->sent.push_back(sent);
        co_return co_await sent.answer.future();
    }
    QCoro::Task<EmitMessageResult> endStream(QString, QString serverGuid) override
    {
        controls.push_back(QStringLiteral("socket finish ") + serverGuid);
        co_return next(endAnswers);
    }
    QCoro::Task<EmitMessageResult> cancelStream(QString, QString serverGuid) override
    {
        controls.push_back(QStringLiteral("socket cancel ") + serverGuid);
        co_return next(cancelAnswers);
    }

    // Packets sent and not answered yet, oldest first.
    std::vector<Sent*> waiting()
    {
        std::vector<Sent*> open;
        for (Sent& s : sent) {
            if (!s.answer.isCompleted()) {
                open.push_back(&s);
            }
        }
        return open;
    }
    int waitingFor(const QString& serverGuid)
    {
        int count = 0;
        for (Sent* s : waiting()) {
            count += s->serverGuid == serverGuid ? 1 : 0;
        }
        return count;
    }
    void answerAll(EmitMessageResult result)
    {
        for (Sent* s : waiting()) {
            s->answer.complete(result);
        }
    }

    static EmitMessageResult next(std::deque<EmitMessageResult>& answers)
    {
        if (answers.empty()) {
            return EmitMessageResult::success;
        }
        const EmitMessageResult result = answers.front();
        answers.pop_front();
        return result;
    }

    SocketConnectionResult connectResult = SocketConnectionResult::success;
    int connects = 0;
    std::vector<Sent> sent;
    std::vector<QString> controls;
    std::deque<EmitMessageResult> endAnswers;
    std::deque<EmitMessageResult> cancelAnswers;
};

// The HTTP road: every batch waits until the test answers it.
class FakeUploadChannel final : public StreamUploadChannel
{
public:
    struct Batch
    {
        QString serverGuid;
        std::vector<StreamChunk> chunks;
        CancelToken abort;
        std::chrono::milliseconds timeout{0};
        Completer<std::optional<ChunkAnswers>> answer;
    };

    QCoro::Task<std::optional<ChunkAnswers>>
    uploadChunks(QString, QString serverGuid, std::vector<StreamChunk> chunks, CancelToken abort,
                 std::chrono::milliseconds timeout) override
    {
        Batch batch{serverGuid, std::move(chunks), abort, timeout, {}};
        batches.push_back(batch);
        // An abort ends the request at once, as the facade's does.
        Completer<std::optional<ChunkAnswers>> answer = batch.answer;
        auto registration = abort.onCancel([answer]() mutable { answer.complete(std::nullopt); });
        co_return co_await batch.answer.future();
    }
    QCoro::Task<EmitMessageResult> finishStream(QString, QString serverGuid,
                                                std::chrono::milliseconds) override
    {
        controls.push_back(QStringLiteral("http finish ") + serverGuid);
        co_return FakePacketSocket::next(endAnswers);
    }
    QCoro::Task<EmitMessageResult> cancelStream(QString, QString serverGuid,
                                                std::chrono::milliseconds) override
    {
        controls.push_back(QStringLiteral("http cancel ") + serverGuid);
        co_return FakePacketSocket::next(cancelAnswers);
    }

    Batch* open()
    {
        for (Batch& b : batches) {
            if (!b.answer.isCompleted()) {
                return &b;
            }
        }
        return nullptr;
    }
    // Acknowledges every chunk of the open batch with the message id.
    void acknowledgeOpen()
    {
        Batch* batch = open();
        ASSERT_TRUE(batch);
        ChunkAnswers answers;
        for (const StreamChunk& chunk : batch->chunks) {
            answers[chunk.sequenceNumber] = EmitMessageResult::success;
        }
        batch->answer.complete(answers);
    }
    std::vector<std::size_t> sizes() const
    {
        std::vector<std::size_t> out;
        for (const Batch& b : batches) {
            out.push_back(b.chunks.size());
        }
        return out;
    }

    std::vector<Batch> batches;
    std::vector<QString> controls;
    std::deque<EmitMessageResult> endAnswers;
    std::deque<EmitMessageResult> cancelAnswers;
};

class RecordingSenderListener final : public PacketSenderListener
{
public:
    void needsStatusCheck(const QString& id) override { calls.push_back("status " + id); }
    void cancelled(const QString& id, bool notFound) override
    {
        calls.push_back("cancelled " + id + (notFound ? " not found" : ""));
    }
    void cancelSent(const QString& id, const QString& serverGuid) override
    {
        calls.push_back("cancel sent " + id + " " + serverGuid);
    }
    void delivered(const QString& id) override { calls.push_back("delivered " + id); }
    void endStreamAnswered(const QString& id, bool success) override
    {
        calls.push_back("end answered " + id + (success ? " ok" : " not ok"));
    }
    void endStreamWithoutPackets(const QString& id, std::chrono::microseconds held,
                                 int missing) override
    {
        calls.push_back(QStringLiteral("without packets %1 %2s %3")
                            .arg(id)
                            .arg(std::chrono::duration_cast<std::chrono::seconds>(held).count())
                            .arg(missing));
    }
    QCoro::Task<VoidResult> packetsAcknowledged(QString id, int count) override
    {
        acknowledged[id] += count;
        co_return std::nullopt;
    }
    void noProgress(const QString& id) override { calls.push_back("no progress " + id); }
    void activityChanged() override { ++activityChanges; }

    int count(const QString& call) const
    {
        return int(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<QString> calls;
    QHash<QString, int> acknowledged;
    int activityChanges = 0;
};

// The sender over a real packet store on a temporary file, with a fake socket, HTTP road and
// listener, on a virtual clock.
class PacketSenderFixture : public StreamingPacketStoreFixture
{
protected:
    void SetUp() override { makeSender(); }

    void TearDown() override
    {
        socket->answerAll(EmitMessageResult::retry);
        while (FakeUploadChannel::Batch* batch = http->open()) {
            batch->answer.complete(std::nullopt);
        }
        owned.reset();
        testkit::drainEvents();
        StreamingPacketStoreFixture::TearDown();
    }

    void makeSender()
    {
        owned = std::make_unique<PacketSender>(
            PacketSender::Deps{.socket = socket,
                               .httpChannel = http,
                               .store = sharedStore,
                               .listener = listener,
                               .legacyPacketsPending = [this] { return legacyPending; },
                               .random = [this] { return random; },
                               .logger = log},
            clock);
    }

    SenderMessage message(const QString& id, std::optional<DateTime> completedAt = std::nullopt)
    {
        return SenderMessage{.messageId = id,
                             .serverGuid = "s-" + id,
                             .streamKey = "k-" + id,
                             .createdAt = DateTime::now(clock),
                             .completedAt = completedAt};
    }

    // Stores audio packets [from, to) of the message.
    void storeTake(const QString& id, qint64 from, qint64 to, int bytes = 0)
    {
        QList<StreamingPacket> packets;
        for (qint64 sequence = from; sequence < to; ++sequence) {
            packets.append(bytes > 0 ? packetOf(id, sequence, QByteArray(bytes, 'a'))
                                     : packetOf(id, sequence));
        }
        putAll(packets);
    }

    // Lets the sender, the store's worker and virtual time at zero run until `done` holds.
    bool until(const std::function<bool()>& done)
    {
        for (int round = 0; round < 300; ++round) {
            if (done()) {
                return true;
            }
            sqlite::testing::settle(db, 1);
            testkit::settle(clock);
        }
        return done();
    }
    void quiet()
    {
        for (int round = 0; round < 6; ++round) {
            sqlite::testing::settle(db, 1);
            testkit::settle(clock);
        }
    }
    void advance(std::chrono::microseconds by)
    {
        clock.advance(by);
        quiet();
    }

    qint64 unsentCount(const QString& id)
    {
        auto refs = run(store->readUnsentRefsForMessageIds({id}));
        return refs ? refs->size() : -1;
    }

    std::shared_ptr<FakePacketSocket> socket = std::make_shared<FakePacketSocket>();
    std::shared_ptr<FakeUploadChannel> http = std::make_shared<FakeUploadChannel>();
    std::shared_ptr<RecordingSenderListener> listener = std::make_shared<RecordingSenderListener>();
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    std::shared_ptr<StreamingPacketStore> sharedStore{store.get(), [](StreamingPacketStore*) {}};
    bool legacyPending = false;
    double random = 0.0;
    std::unique_ptr<PacketSender> owned;
};

} // namespace ondrel::testing
