// Takes recorded from a WAV file through the real audio package into the real outgoing queue on
// store files, on a virtual clock.
#include "app/recording/application/recording_manager_fixture.h"
#include "audio_service/tests/ogg_reader_fixture.h"

using namespace ondrel;
using namespace ondrel::recording_testing;
using namespace std::chrono_literals;

namespace {

// Every audio packet of a take, checked to be numbered 0, 1, 2, ... without a gap; its bytes
// joined.
QByteArray contiguousAudio(const std::map<qint64, QByteArray>& stored, qint64* count)
{
    QByteArray joined;
    qint64 expected = 0;
    for (const auto& [sequence, data] : stored) {
        if (sequence < 0) {
            continue;
        }
        EXPECT_EQ(sequence, expected) << "a gap before packet " << sequence;
        expected = sequence + 1;
        joined += data;
    }
    *count = expected;
    return joined;
}

TEST_F(RecordingManagerTest, ThirtySecondsBecomeNumberedPacketsEndedWithTheLastSequence)
{
    const PendingMessage message = newMessage();
    const QString id = message.uniqueMessageId;
    ASSERT_EQ(startTake(message), RecordingManagerError::none);
    EXPECT_TRUE(manager->isRecording());
    EXPECT_EQ(manager->busyTake(), (RecordingTake{.messageId = id,
                                                  .owner = RecordingOwner::inApp,
                                                  .status = RecordingTakeStatus::recording}));
    speak(30s);
    EXPECT_EQ(capture->deliveredBytes(), qsizetype(30 * 48000 * 2));

    const Result<RecordingResult> finished = finishTake();
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(finished->messageId, id);
    EXPECT_EQ(finished->workspaceId, QStringLiteral("ws"));
    EXPECT_FALSE(finished->discardedAsSilent);
    EXPECT_GE(finished->duration, 29s);
    EXPECT_EQ(sounds->played, QStringList{QStringLiteral("sent")});
    // The end of the stream follows in the background; the take is held until then.
    EXPECT_TRUE(within(5s, [&] { return !manager->isHeldByARecorder(id); }));

    const std::map<qint64, QByteArray> stored = storedTake(id);
    qint64 count = 0;
    const QByteArray file = contiguousAudio(stored, &count);
    EXPECT_GT(count, 100);
    const std::vector<QByteArray> published = rig->pages();
    ASSERT_EQ(std::size_t(count), published.size());
    EXPECT_EQ(file, audio::testing::joined(published));
    ASSERT_TRUE(stored.contains(StreamingPacket::kEndOfStreamSequence));
    const StreamingPacket end{.messageId = id,
                              .sequenceNumber = StreamingPacket::kEndOfStreamSequence,
                              .data = stored.at(StreamingPacket::kEndOfStreamSequence)};
    EXPECT_EQ(end.endStreamLastSequence(), std::optional<qint32>(qint32(count - 1)));
    std::optional<PendingMessage> ended = row(id);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->endStreamReason, EndStreamReason::recordingFinished);
    EXPECT_TRUE(ended->streamFinished.value_or(false));

    // An independent reader accepts the packets joined as one Ogg Opus file. The stream declares
    // no pre-skip, its one remark.
    const QString path = audioFolder.file(QStringLiteral("take.opus"));
    ASSERT_TRUE(audio::testing::writeFile(path, file));
    const ToolRun info = runTool(QStringLiteral("opusinfo"), {path});
    QStringList complaints;
    for (const QString& line : info.output.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("ERROR"), Qt::CaseInsensitive) ||
            line.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive)) {
            complaints.append(line);
        }
    }
    EXPECT_EQ(complaints,
              QStringList({QStringLiteral("WARNING: Implausibly low preskip in Opus stream (1)")}))
        << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("Playback length: 0m:30")))
        << info.output.toStdString();
}

TEST_F(RecordingManagerTest, CancelLeavesNoPacketBehind)
{
    const PendingMessage message = newMessage();
    const QString id = message.uniqueMessageId;
    ASSERT_EQ(startTake(message), RecordingManagerError::none);
    speak(2s);
    ASSERT_GT(storedPackets(id), 0);
    // A store still busy with a page when the take is cancelled: the cancel waits for it before
    // the message goes.
    flaky->held.emplace();
    speak(300ms);
    auto done = std::make_shared<bool>(false);
    runDetached(keepVoid(manager->cancel(QStringLiteral("Delete Message")), done),
                QStringLiteral("cancel a take"));
    speak(1s);
    EXPECT_FALSE(*done);
    EXPECT_TRUE(row(id).has_value());
    flaky->held->complete();
    flaky->held.reset();
    EXPECT_TRUE(within(3s, [&] { return *done; }));
    speak(5s);

    EXPECT_EQ(storedPackets(id), 0);
    EXPECT_FALSE(row(id).has_value());
    EXPECT_FALSE(manager->isRecording());
    EXPECT_FALSE(manager->isFinishingOrCanceling());
    EXPECT_FALSE(manager->recordingMessageId().has_value());
    EXPECT_FALSE(manager->busyTake().has_value());
    EXPECT_EQ(rig->recorder->sessionState(), audio::RecorderSessionState::idle);
    EXPECT_EQ(lastEventProperty(QStringLiteral("Recording Canceled"), QStringLiteral("reason")),
              QStringLiteral("Delete Message"));
}

TEST_F(RecordingManagerTest, TheNextTakeWaitsOutTheGapAndTheRecordersThrottleAndStillRecords)
{
    const PendingMessage first = newMessage();
    ASSERT_EQ(startTake(first), RecordingManagerError::none);
    speak(300ms);
    cancelTake();

    // Right after the end: 1.5 s after it, and 2 s after the recorder last started.
    const PendingMessage second = newMessage();
    auto started = beginTake(second);
    EXPECT_EQ(managerLogged('d', QStringLiteral("ms delay before allowing new recording")), 1);
    advance(1600ms);
    EXPECT_FALSE(started->has_value()) << "the recorder refuses starts closer than 2 s";
    EXPECT_TRUE(within(500ms, [&] { return started->has_value(); }));
    EXPECT_EQ(**started, RecordingManagerError::none);
    EXPECT_TRUE(manager->isRecording());
    speak(2s);
    const std::map<qint64, QByteArray> stored = storedTake(second.uniqueMessageId);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.begin()->first, 0);
    EXPECT_GT(stored.rbegin()->first, 5);
}

TEST_F(RecordingManagerTest, AStartTheRecorderRefusesIsReportedAsBusyNotAsRecording)
{
    // Something else holds the recorder.
    ASSERT_EQ(audio::testing::settled(
                  rig->facade->startRecording(audio::AudioFile::getRecorderSettings()), clock),
              audio::RecorderStartOutcome::started);
    advance(3s);
    const PendingMessage message = newMessage();
    EXPECT_EQ(startTake(message), RecordingManagerError::recorderBusy);
    EXPECT_FALSE(manager->recordingMessageId().has_value());
    EXPECT_EQ(managerLogged('w', QStringLiteral("refused by the recorder")), 1);
    speak(1s);
    EXPECT_EQ(storedPackets(message.uniqueMessageId), 0);
}

TEST_F(RecordingManagerTest, AFailedPacketWriteIsRetriedAndTheTakeKeepsItsOrder)
{
    flaky->failures[1] = 2;
    const PendingMessage message = newMessage();
    const QString id = message.uniqueMessageId;
    ASSERT_EQ(startTake(message), RecordingManagerError::none);
    speak(5s);
    ASSERT_TRUE(finishTake().has_value());
    EXPECT_TRUE(within(10s, [&] { return !manager->isHeldByARecorder(id); }));

    // The chain went on in order past the refused packet; the retries came 1 s and 2 s later.
    std::vector<qint64> firstTries;
    std::set<qint64> seen;
    int retriesOfOne = 0;
    for (qint64 sequence : flaky->puts) {
        if (seen.insert(sequence).second) {
            firstTries.push_back(sequence);
        } else if (sequence == 1) {
            ++retriesOfOne;
        }
    }
    EXPECT_TRUE(std::is_sorted(firstTries.begin(), firstTries.end() - 1));
    EXPECT_EQ(retriesOfOne, 2);
    EXPECT_EQ(managerLogged('e', QStringLiteral("Failed to store packet")), 1);

    const std::map<qint64, QByteArray> stored = storedTake(id);
    qint64 count = 0;
    const QByteArray file = contiguousAudio(stored, &count);
    EXPECT_EQ(file, audio::testing::joined(rig->pages()));
    ASSERT_TRUE(stored.contains(StreamingPacket::kEndOfStreamSequence));
    const StreamingPacket end{.messageId = id,
                              .sequenceNumber = StreamingPacket::kEndOfStreamSequence,
                              .data = stored.at(StreamingPacket::kEndOfStreamSequence)};
    EXPECT_EQ(end.endStreamLastSequence(), std::optional<qint32>(qint32(count - 1)));
}

TEST_F(RecordingManagerTest, ClaimsAreRefusedOnlyWhileATakeStartsRecordsOrIsPaused)
{
    RecorderClaimPtr first = manager->claim();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->toString(), QStringLiteral("RecorderClaim(inApp)"));
    // A pending claim supersedes nobody.
    EXPECT_FALSE(manager->claim());
    EXPECT_EQ(
        lastEventProperty(QStringLiteral("Recording Start Discarded"), QStringLiteral("reason")),
        QStringLiteral("recordingSuperseded"));
    manager->release(first);
    RecorderClaimPtr second = manager->claim();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first) << "claims are tokens: a new one is another claim";
    manager->release(second);

    const PendingMessage message = newMessage();
    ASSERT_EQ(startTake(message), RecordingManagerError::none);
    EXPECT_FALSE(manager->claim());
    EXPECT_EQ(
        lastEventProperty(QStringLiteral("Recording Start Discarded"), QStringLiteral("reason")),
        QStringLiteral("recorderBusy"));
    speak(1s);
    auto paused = std::make_shared<bool>(false);
    runDetached(keepVoid(manager->pause(), paused), QStringLiteral("pause"));
    ASSERT_TRUE(until([&] { return *paused; }));
    EXPECT_EQ(manager->busyTake()->status, RecordingTakeStatus::paused);
    EXPECT_FALSE(manager->claim());

    // A take that is finishing never blocks the next claim.
    cancelTake();
    RecorderClaimPtr next = manager->claim();
    EXPECT_TRUE(next);
    manager->release(next);
}

TEST_F(RecordingManagerTest, ACancelBeforeTheStartRetiresTheStartWithoutTheRecorder)
{
    RecorderClaimPtr claim = manager->claim();
    ASSERT_TRUE(claim);
    auto done = std::make_shared<bool>(false);
    runDetached(keepVoid(manager->cancel(QStringLiteral("quick_send_dismissed"),
                                         DeleteReason::recordingSuperseded),
                         done),
                QStringLiteral("cancel"));
    ASSERT_TRUE(within(6s, [&] { return *done; }));

    const PendingMessage message = newMessage();
    auto out = std::make_shared<std::optional<RecordingManagerError>>();
    runDetached(keep(manager->start(message, QStringLiteral("conv"), claim), out),
                QStringLiteral("start"));
    ASSERT_TRUE(until([&] { return out->has_value(); }));
    EXPECT_EQ(**out, RecordingManagerError::discarded);
    EXPECT_EQ(capture->deliveredBytes(), 0);
    EXPECT_FALSE(manager->isRecording());
    EXPECT_FALSE(row(message.uniqueMessageId).has_value());
    EXPECT_EQ(
        lastEventProperty(QStringLiteral("Recording Start Discarded"), QStringLiteral("reason")),
        QStringLiteral("recordingSuperseded"));
}

} // namespace
