#pragma once

// The recording manager as the application wires it, on a virtual clock: a WAV file spoken
// through the real audio package (capture layer, recorder, libopus, facade) into the real
// outgoing queue on store files, whose packet store can be slowed down or made to refuse writes.

#include "app/recording/application/recording_manager_impl.h"
#include "audio_service/platform_interface/wav_file_capture.h"
#include "audio_service/tests/audio_rig_fixture.h"
#include "audio_service/tests/tool_run_fixture.h"
#include "audio_service/tests/voice_signal_fixture.h"
#include "data/messages/send_queue/message_send_queue_fixture.h"
#include "data/player/play_queue_service/ear_con_service.h"

#include <map>
#include <set>

namespace ondrel::recording_testing {

// The real packet store, with puts that fail or wait on demand; records every put it is asked.
class FlakyPackets final : public StreamingPacketStore
{
public:
    explicit FlakyPackets(std::shared_ptr<StreamingPacketStore> inner) : m_inner(std::move(inner))
    {}

    QCoro::Task<VoidResult> put(StreamingPacket packet) override
    {
        puts.push_back(packet.sequenceNumber);
        if (held) {
            Completer<void> gate = *held;
            co_await gate.future();
        }
        auto refuse = failures.find(packet.sequenceNumber);
        if (refuse != failures.end() && refuse->second != 0) {
            if (refuse->second > 0) {
                --refuse->second;
            }
            co_return OndrelError{.message = QStringLiteral("packet store busy")};
        }
        co_return co_await m_inner->put(std::move(packet));
    }
    QCoro::Task<VoidResult> putAll(QList<StreamingPacket> packets) override
    {
        return m_inner->putAll(std::move(packets));
    }
    QCoro::Task<Result<bool>> contains(StreamingPacket packet) override
    {
        return m_inner->contains(std::move(packet));
    }
    QCoro::Task<Result<QList<StreamingPacket>>>
    readUnsentPackets(QStringList ids, std::optional<qint64> after, int limit) override
    {
        return m_inner->readUnsentPackets(std::move(ids), after, limit);
    }
    QCoro::Task<Result<QList<StreamingPacketRef>>> readUnsentRefs() override
    {
        return m_inner->readUnsentRefs();
    }
    QCoro::Task<Result<QList<StreamingPacketRef>>>
    readUnsentRefsForMessageIds(QStringList ids) override
    {
        return m_inner->readUnsentRefsForMessageIds(std::move(ids));
    }
    QCoro::Task<Result<QList<StreamingPacketRef>>> readRefsForMessageIds(QStringList ids) override
    {
        return m_inner->readRefsForMessageIds(std::move(ids));
    }
    QCoro::Task<Result<QList<StreamingPacketRef>>> readAllRefs() override
    {
        return m_inner->readAllRefs();
    }
    QCoro::Task<VoidResult> markSent(QList<StreamingPacketRef> refs, DateTime at) override
    {
        return m_inner->markSent(std::move(refs), at);
    }
    QCoro::Task<Result<SendStatusReconciliation>> reconcileSendStatus(QStringList ids) override
    {
        return m_inner->reconcileSendStatus(std::move(ids));
    }
    QCoro::Task<VoidResult> deletePacket(StreamingPacket packet) override
    {
        return m_inner->deletePacket(std::move(packet));
    }
    QCoro::Task<VoidResult> deleteForMessageIds(QStringList ids) override
    {
        return m_inner->deleteForMessageIds(std::move(ids));
    }
    QCoro::Task<Result<qint64>> count() override { return m_inner->count(); }
    QCoro::Task<Result<qint64>> countPackets(QStringList ids, qint64 from, qint64 to) override
    {
        return m_inner->countPackets(std::move(ids), from, to);
    }
    Stream<Result<QMap<QString, qint64>>> watchPendingCountsByMessage() override
    {
        return m_inner->watchPendingCountsByMessage();
    }
    QCoro::Task<void> flush() override { return m_inner->flush(); }
    QCoro::Task<VoidResult> clear() override { return m_inner->clear(); }

    // Sequence number -> how many of its next puts fail (-1: all of them).
    std::map<qint64, int> failures;
    // While set, every put waits for it.
    std::optional<Completer<void>> held;
    std::vector<qint64> puts;

private:
    std::shared_ptr<StreamingPacketStore> m_inner;
};

class SoundLog final : public EarConService
{
public:
    QCoro::Task<void> playMessageTransition1() override
    {
        return play(QStringLiteral("transition"));
    }
    QCoro::Task<void> playDiscussionStart1() override { return play(QStringLiteral("start")); }
    QCoro::Task<void> playDiscussionEnd() override { return play(QStringLiteral("end")); }
    QCoro::Task<void> playMessageSent() override { return play(QStringLiteral("sent")); }
    QCoro::Task<void> playRecordingPause() override { return play(QStringLiteral("pause")); }
    QCoro::Task<void> stop() override { return play(QStringLiteral("stop")); }

    QStringList played;

private:
    QCoro::Task<void> play(QString sound)
    {
        played.append(sound);
        co_return;
    }
};

using audio::testing::runTool;
using audio::testing::ToolRun;

class RecordingManagerTest : public send_queue_testing::SendQueueTest
{
protected:
    // Seconds of voice in the WAV file the microphone speaks.
    virtual double spokenSeconds() const { return 30.0; }
    // The samples of that file.
    virtual QByteArray spokenPcm() const
    {
        return audio::testing::voiceLikePcm(
            qsizetype(spokenSeconds() * audio::testing::kTestSampleRate));
    }

    void SetUp() override
    {
        SendQueueTest::SetUp();
        flaky = std::make_shared<FlakyPackets>(packets);
        audio::testing::CountingOpus::reset();
        ASSERT_TRUE(audio::testing::writeFile(wavPath, audio::testing::wavFileOf(spokenPcm())));
        capture = std::make_shared<audio::WavFileCapture>(
            audio::WavFileCapture::Options{.path = wavPath, .chunkBytes = 4800}, clock);
        rig = std::make_unique<audio::testing::AudioRig>(
            clock, audio::testing::AudioRigParts{.microphone = capture});
        takePackets = std::make_shared<SendQueueTakePackets>([this] { return queue; }, flaky);
        manager = RecordingManagerImpl::create({.sendQueue = takePackets,
                                                .routes = nullptr,
                                                .earCons = sounds,
                                                .events = nullptr,
                                                .analytics = analytics,
                                                .logger = managerLog},
                                               *rig->facade, clock);
        // The queue reads the manager: made again with it.
        queue.reset();
        quiet();
        MessageSendQueueImpl::Deps withManager = deps();
        withManager.recordingManager = manager;
        withManager.packets = flaky;
        Result<std::shared_ptr<MessageSendQueueImpl>> made =
            MessageSendQueueImpl::create(withManager, clock);
        ASSERT_TRUE(made.has_value());
        queue = *made;
    }

    void TearDown() override
    {
        // Lets every background end of a take run out before the parts go.
        if (flaky->held) {
            flaky->held->complete();
        }
        flaky->failures.clear();
        if (manager->recordingMessageId()) {
            cancelTake();
        }
        for (int second = 0; second < 400; ++second) {
            advance(std::chrono::seconds(1));
        }
        manager.reset();
        rig.reset();
        capture.reset();
        SendQueueTest::TearDown();
    }

    // A stored voice message in "conv" and its row.
    PendingMessage newMessage()
    {
        const QString id = startVoice();
        std::optional<PendingMessage> stored = row(id);
        EXPECT_TRUE(stored.has_value());
        return stored.value_or(PendingMessage{});
    }

    // Claims the recorder and starts a take into `message`; the start runs in the background.
    std::shared_ptr<std::optional<RecordingManagerError>> beginTake(const PendingMessage& message)
    {
        RecorderClaimPtr claim = manager->claim();
        EXPECT_TRUE(claim);
        auto out = std::make_shared<std::optional<RecordingManagerError>>();
        runDetached(keep(manager->start(message, QStringLiteral("conv"), claim), out),
                    QStringLiteral("start a take"));
        quiet();
        return out;
    }

    // A take started and answered.
    RecordingManagerError startTake(const PendingMessage& message)
    {
        auto started = beginTake(message);
        EXPECT_TRUE(within(std::chrono::seconds(3), [&] { return started->has_value(); }));
        return started->value_or(RecordingManagerError::unknown);
    }

    // The microphone speaks for `duration` of virtual time.
    void speak(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds spoken{0}; spoken < duration;
             spoken += std::chrono::milliseconds(100)) {
            advance(std::chrono::milliseconds(100));
        }
    }

    Result<RecordingResult> finishTake()
    {
        auto out = std::make_shared<std::optional<Result<RecordingResult>>>();
        runDetached(keep(manager->finish(), out), QStringLiteral("finish a take"));
        EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return out->has_value(); }));
        return out->has_value() ? **out : failure(OndrelError{.message = QStringLiteral("hung")});
    }

    void cancelTake(const QString& reason = QStringLiteral("test"))
    {
        auto done = std::make_shared<bool>(false);
        runDetached(keepVoid(manager->cancel(reason), done), QStringLiteral("cancel a take"));
        EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return *done; }));
    }

    // Every stored packet of the message, by sequence (the end of stream is -1).
    std::map<qint64, QByteArray> storedTake(const QString& id)
    {
        std::map<qint64, QByteArray> out;
        Result<QList<StreamingPacket>> read =
            run(packets->readUnsentPackets({id}, std::nullopt, 100000));
        EXPECT_TRUE(read.has_value());
        for (const StreamingPacket& packet : read.value_or(QList<StreamingPacket>())) {
            out[packet.sequenceNumber] = packet.data;
        }
        return out;
    }

    int managerLogged(char level, const QString& text) const
    {
        return managerLog->countContaining(level, text);
    }

    testkit::TempFolder audioFolder;
    const QString wavPath = audioFolder.file(QStringLiteral("voice.wav"));
    std::shared_ptr<audio::WavFileCapture> capture;
    std::unique_ptr<audio::testing::AudioRig> rig;
    std::shared_ptr<FlakyPackets> flaky;
    std::shared_ptr<SendQueueTakePackets> takePackets;
    std::shared_ptr<SoundLog> sounds = std::make_shared<SoundLog>();
    std::shared_ptr<send_queue_testing::RecordingLogger> managerLog =
        std::make_shared<send_queue_testing::RecordingLogger>();
    std::shared_ptr<RecordingManagerImpl> manager;
};

} // namespace ondrel::recording_testing
