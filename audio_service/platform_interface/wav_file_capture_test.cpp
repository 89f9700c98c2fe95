// A spoken take from a WAV file, through the capture layer, the recorder and the facade, checked
// by tools this project did not write: opusinfo validates the Ogg Opus file and opusdec decodes
// it; libogg splits it into the pages the recorder handed on.
#include "audio_service/core/implementations/ogg_opus_muxer.h"
#include "audio_service/platform_interface/wav_file_capture.h"
#include "audio_service/tests/audio_rig_fixture.h"
#include "audio_service/tests/ogg_reader_fixture.h"
#include "audio_service/tests/tool_run_fixture.h"
#include "audio_service/tests/voice_signal_fixture.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;
using namespace std::chrono_literals;

namespace {

TEST(WavFileCapture, ReadsOnlySixteenBitMonoPcmAtFortyEightKilohertz)
{
    testkit::TempFolder folder;
    const QByteArray pcm = voiceLikePcm(480);
    ASSERT_TRUE(writeFile(folder.file(QStringLiteral("take.wav")), wavFileOf(pcm)));
    ASSERT_TRUE(writeFile(folder.file(QStringLiteral("take.pcm")), pcm));
    QByteArray stereo = wavFileOf(pcm);
    stereo[22] = 2;
    ASSERT_TRUE(writeFile(folder.file(QStringLiteral("stereo.wav")), stereo));

    EXPECT_EQ(WavFileCapture::readPcm(folder.file(QStringLiteral("take.wav"))), pcm);
    EXPECT_EQ(WavFileCapture::readPcm(folder.file(QStringLiteral("take.pcm"))), pcm);
    const Result<QByteArray> refused =
        WavFileCapture::readPcm(folder.file(QStringLiteral("stereo.wav")));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(
        refused.error().message.contains(QStringLiteral("it is not 16-bit mono PCM at 48000 Hz")));
    EXPECT_FALSE(WavFileCapture::readPcm(folder.file(QStringLiteral("missing.wav"))));
}

TEST(WavFileCapture, ASpokenTakeBecomesAValidOggOpusFileOfTheSameLength)
{
    CountingOpus::reset();
    testkit::TempFolder folder;
    // 3.31 s: the take ends inside a frame.
    const qsizetype samples = 158880;
    const QByteArray voice = voiceLikePcm(samples);
    const QString wavPath = folder.file(QStringLiteral("voice.wav"));
    ASSERT_TRUE(writeFile(wavPath, wavFileOf(voice)));

    VirtualClock clock;
    // Odd chunks, so frames split inside samples on the way.
    auto capture = std::make_shared<WavFileCapture>(
        WavFileCapture::Options{.path = wavPath, .chunkBytes = 4801}, clock);
    AudioRig rig(clock, {.microphone = capture});
    ASSERT_EQ(settled(rig.facade->startRecording(AudioFile::getRecorderSettings()), clock),
              RecorderStartOutcome::started);
    for (int i = 0; i < 40; ++i) {
        clock.advance(100ms);
        testkit::settle(clock);
    }
    ASSERT_EQ(capture->deliveredBytes(), voice.size());
    EXPECT_GT(rig.recorder->duration(), 3s);
    ASSERT_TRUE(settled(rig.facade->stopRecording(), clock));

    const std::vector<QByteArray> pages = rig.pages();
    const QByteArray file = joined(pages);
    const QString opusPath = folder.file(QStringLiteral("take.opus"));
    ASSERT_TRUE(writeFile(opusPath, file));

    // The pages are exactly the values handed on, numbered in order, one stream.
    const std::vector<ReadPage> read = readOggPages(file);
    ASSERT_EQ(read.size(), pages.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].bytes, pages[i]) << "page " << i;
        EXPECT_EQ(read[i].sequenceNumber, long(i));
        EXPECT_EQ(read[i].serialNumber, read[0].serialNumber);
    }
    EXPECT_TRUE(read.back().endsStream);
    const std::int64_t packets = samples / 960 + 1;
    EXPECT_EQ(read.back().granulePosition, packets * 960);
    EXPECT_EQ(readOggPackets(file).size(), std::size_t(packets + 2));

    // The stream declares no pre-skip (the encoder's look-ahead is not declared), which opusinfo
    // notes as its one warning; with a pre-skip written into a copy of the identification page it
    // has nothing left to say.
    const ToolRun info = runTool(QStringLiteral("opusinfo"), {opusPath});
    QStringList complaints;
    for (const QString& line : info.output.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive) ||
            line.contains(QStringLiteral("ERROR"), Qt::CaseInsensitive)) {
            complaints.append(line);
        }
    }
    EXPECT_EQ(complaints,
              QStringList({QStringLiteral("WARNING: Implausibly low preskip in Opus stream (1)")}))
        << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("Encoded with ondrel_audio_service")));

    QByteArray head = pages[0];
    qToLittleEndian<quint16>(312, head.data() + 28 + 10);
    qToLittleEndian<quint32>(0, head.data() + 22);
    qToLittleEndian<quint32>(OggCrc::of(head), head.data() + 22);
    const QString withPreSkip = folder.file(QStringLiteral("with-pre-skip.opus"));
    ASSERT_TRUE(writeFile(withPreSkip, head + file.mid(pages[0].size())));
    const ToolRun strict = runTool(QStringLiteral("opusinfo"), {withPreSkip});
    EXPECT_EQ(strict.exitCode, 0) << strict.output.toStdString();
    EXPECT_FALSE(strict.output.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive))
        << strict.output.toStdString();

    const QString decodedPath = folder.file(QStringLiteral("decoded.wav"));
    const ToolRun decode =
        runTool(QStringLiteral("opusdec"), {QStringLiteral("--quiet"), opusPath, decodedPath});
    ASSERT_EQ(decode.exitCode, 0) << decode.output.toStdString();
    const Result<QByteArray> decoded = WavFileCapture::readPcm(decodedPath);
    ASSERT_TRUE(decoded) << decoded.error().message.toStdString();
    const qsizetype decodedSamples = decoded->size() / 2;
    // The same length, rounded up to whole 20 ms frames.
    EXPECT_EQ(decodedSamples, packets * 960);
    EXPECT_GE(decodedSamples, samples);
    EXPECT_LT(decodedSamples - samples, 960);
}

} // namespace
