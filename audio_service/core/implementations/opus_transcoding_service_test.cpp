// PCM to Ogg Opus pages with the real libopus: how many packets and pages a take gives, frames
// that span chunks of any size, failures and cancels, and the encoder always released.
#include "audio_service/core/implementations/opus_frame_encoder.h"
#include "audio_service/core/implementations/opus_transcoding_service.h"
#include "audio_service/models/audio_failure.h"
#include "audio_service/tests/counting_opus_fixture.h"
#include "audio_service/tests/ogg_reader_fixture.h"
#include "audio_service/tests/voice_signal_fixture.h"
#include "platform/async/virtual_clock_fixture.h"
#include "utils/recording_log_tree.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <opus/opus.h>

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;

namespace {

struct Transcoded
{
    std::vector<QByteArray> pages;
    std::optional<OndrelError> failure;
    bool done = false;
};

class Transcoding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CountingOpus::reset();
        LogTree::plant(logs, {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error});
    }
    void TearDown() override { LogTree::uprootAll(); }

    Transcoded transcode(const std::vector<QByteArray>& chunks)
    {
        StreamController<QByteArray> input;
        Transcoded out;
        Subscription pages = service.transcode(input.stream())
                                 .listen(
                                     [&out](const Result<QByteArray>& page) {
                                         if (page) {
                                             out.pages.push_back(*page);
                                         } else {
                                             out.failure = page.error();
                                         }
                                     },
                                     [&out] { out.done = true; });
        for (const QByteArray& chunk : chunks) {
            input.add(chunk);
        }
        input.close();
        testkit::settle(clock);
        return out;
    }

    std::shared_ptr<RecordingLogTree> logs = std::make_shared<RecordingLogTree>();
    VirtualClock clock;
    std::uint32_t nextSerial = 1;
    OpusTranscodingService service{CountingOpus::library(), [this] { return nextSerial++; }};
};

QByteArray silence(qsizetype bytes)
{
    return QByteArray(bytes, '\0');
}

TEST_F(Transcoding, PagesAndGranulesForZeroNineAndTenFrames)
{
    struct Page
    {
        bool ends;
        std::int64_t granule;
        int packets;
    };
    struct Case
    {
        int frames;
        std::vector<Page> audioPages;
    };
    const std::vector<Case> cases = {
        // Only the silent tail: one last page with one packet.
        {0, {{true, 960, 1}}},
        // Nine frames and the tail fill a page; the empty end page follows.
        {9, {{false, 9600, 10}, {true, 9600, 0}}},
        {10, {{false, 9600, 10}, {true, 10560, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frames << " frames");
        const Transcoded out =
            transcode({voiceLikePcm(qsizetype(c.frames) * OpusFrameEncoder::kFrameSamples)});
        ASSERT_TRUE(out.done);
        ASSERT_FALSE(out.failure);
        const std::vector<ReadPage> read = readOggPages(joined(out.pages));
        ASSERT_EQ(read.size(), out.pages.size());
        ASSERT_EQ(read.size(), 2 + c.audioPages.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].bytes, out.pages[i]) << "each value is exactly one page";
            EXPECT_EQ(read[i].sequenceNumber, long(i));
        }
        for (std::size_t i = 0; i < c.audioPages.size(); ++i) {
            EXPECT_EQ(read[2 + i].endsStream, c.audioPages[i].ends) << "audio page " << i;
            EXPECT_EQ(read[2 + i].granulePosition, c.audioPages[i].granule) << "audio page " << i;
            EXPECT_EQ(read[2 + i].packets, c.audioPages[i].packets) << "audio page " << i;
        }
        EXPECT_EQ(CountingOpus::live, 0) << "the encoder is released at the end";
    }
}

TEST_F(Transcoding, FramesSpanChunksOfAnySize)
{
    // 1,000 then 2,840 bytes: the first frame takes 920 bytes of the second chunk; two full
    // frames, then the silent tail.
    const Transcoded split = transcode({silence(1000), silence(2840)});
    EXPECT_EQ(readOggPackets(joined(split.pages)).size(), 2u + 3u);

    // The same second of voice in one chunk and in odd-sized ones (frames split inside a sample)
    // gives the same packets: no byte lost or repeated.
    const QByteArray voice = voiceLikePcm(OpusFrameEncoder::kSampleRate);
    std::vector<QByteArray> odd;
    const qsizetype sizes[] = {1, 7, 1913, 3, 4801, 2, 999};
    for (qsizetype at = 0, i = 0; at < voice.size(); ++i) {
        const qsizetype take = std::min(sizes[i % 7], voice.size() - at);
        odd.push_back(voice.mid(at, take));
        at += take;
    }
    const std::vector<QByteArray> whole = readOggPackets(joined(transcode({voice}).pages));
    const std::vector<QByteArray> pieces = readOggPackets(joined(transcode(odd).pages));
    ASSERT_EQ(whole.size(), 2u + 50u + 1u);
    EXPECT_EQ(pieces, whole);
}

TEST_F(Transcoding, EachStreamHasItsOwnSerialNumberAndStartsAtZero)
{
    OpusTranscodingService random(CountingOpus::library(),
                                  &OpusTranscodingService::randomSerialNumber);
    std::vector<std::vector<ReadPage>> streams;
    for (int i = 0; i < 2; ++i) {
        StreamController<QByteArray> input;
        std::vector<QByteArray> pages;
        Subscription s =
            random.transcode(input.stream()).listen([&pages](const Result<QByteArray>& p) {
                pages.push_back(*p);
            });
        input.add(silence(OpusFrameEncoder::kFrameBytes * 12));
        input.close();
        testkit::settle(clock);
        streams.push_back(readOggPages(joined(pages)));
    }
    ASSERT_EQ(streams[0].size(), 4u);
    ASSERT_EQ(streams[1].size(), 4u);
    EXPECT_NE(streams[0][0].serialNumber, streams[1][0].serialNumber);
    for (const auto& pages : streams) {
        EXPECT_EQ(pages[0].sequenceNumber, 0);
        EXPECT_EQ(pages[2].granulePosition, 9600) << "granules start again at 0 in each stream";
    }
}

TEST_F(Transcoding, FailuresEndTheStreamWithTheErrorAndNoEndPage)
{
    struct Case
    {
        const char* name;
        int createError;
        int failEncodeAt;
        std::size_t pagesBefore;
        int code;
    };
    const std::vector<Case> cases = {
        {"encoder cannot be made", OPUS_ALLOC_FAIL, 0, 0, OPUS_ALLOC_FAIL},
        // Frames 1 and 2 wait in the first audio page, which never leaves.
        {"third frame fails", 0, 3, 2, OPUS_INTERNAL_ERROR},
        {"twelfth frame fails after a full page", 0, 12, 3, OPUS_INTERNAL_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingOpus::reset();
        CountingOpus::createError = c.createError;
        CountingOpus::failEncodeAt = c.failEncodeAt;
        const Transcoded out = transcode({silence(OpusFrameEncoder::kFrameBytes * 15)});
        EXPECT_TRUE(out.done);
        ASSERT_TRUE(out.failure);
        EXPECT_EQ(opusCodeOf(*out.failure), c.code);
        EXPECT_EQ(out.pages.size(), c.pagesBefore);
        const std::vector<ReadPage> read = readOggPages(joined(out.pages));
        ASSERT_EQ(read.size(), out.pages.size()) << "the pages sent stay valid";
        for (const ReadPage& page : read) {
            EXPECT_FALSE(page.endsStream);
        }
        EXPECT_EQ(CountingOpus::live, 0);
    }
}

TEST_F(Transcoding, AMissingLibraryFailsTheStreamAndIsLoadedAgainNextTime)
{
    int loads = 0;
    auto library = std::make_shared<OpusLibrary>([&loads]() -> Result<OpusApi> {
        if (++loads == 1) {
            return loadOpusLibrary({QStringLiteral("/nonexistent/libopus.so")});
        }
        return CountingOpus::api();
    });
    OpusTranscodingService flaky(library, [] { return 5u; });
    for (int attempt = 1; attempt <= 2; ++attempt) {
        StreamController<QByteArray> input;
        Transcoded out;
        Subscription s =
            flaky.transcode(input.stream())
                .listen(
                    [&out](const Result<QByteArray>& page) {
                        page ? out.pages.push_back(*page) : void(out.failure = page.error());
                    },
                    [&out] { out.done = true; });
        input.close();
        testkit::settle(clock);
        EXPECT_TRUE(out.done);
        if (attempt == 1) {
            ASSERT_TRUE(out.failure);
            EXPECT_TRUE(out.failure->message.startsWith(
                QStringLiteral("Could not load the opus dynamic library. Tried: "
                               "/nonexistent/libopus.so. Last error: ")))
                << out.failure->message.toStdString();
            EXPECT_TRUE(out.pages.empty());
            EXPECT_TRUE(logs->allText().contains(QStringLiteral("Failed to initialize libopus")));
        } else {
            EXPECT_FALSE(out.failure);
            EXPECT_EQ(out.pages.size(), 3u);
        }
    }
    EXPECT_EQ(loads, 2) << "a failed load is not kept";
}

TEST_F(Transcoding, CancellingStopsThePagesAndReleasesTheEncoder)
{
    StreamController<QByteArray> input;
    std::vector<QByteArray> pages;
    Subscription subscription =
        service.transcode(input.stream()).listen([&pages](const Result<QByteArray>& page) {
            pages.push_back(*page);
        });
    input.add(silence(OpusFrameEncoder::kFrameBytes * 3));
    testkit::settle(clock);
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_EQ(CountingOpus::live, 1);

    subscription.cancel();
    EXPECT_EQ(CountingOpus::live, 0);
    input.add(silence(OpusFrameEncoder::kFrameBytes * 20));
    input.close();
    testkit::settle(clock);
    EXPECT_EQ(pages.size(), 2u) << "no page, and no end page, after a cancel";
}

TEST(OpusLibraryLoading, LoadsFromTheGivenPlacesOnly)
{
    // The Windows build looks only in the program's own folder.
    EXPECT_EQ(opusLibraryCandidates(QStringLiteral("C:/Program Files/Ondrel")),
              QStringList({QStringLiteral("C:/Program Files/Ondrel/opus.dll"),
                           QStringLiteral("C:/Program Files/Ondrel/libopus.dll"),
                           QStringLiteral("C:/Program Files/Ondrel/opus_x64.dll"),
                           QStringLiteral("C:/Program Files/Ondrel/libopus-0.dll")}));
    EXPECT_TRUE(opusLibraryCandidates(QString()).isEmpty());

    // The loader binds the real library from a full path and stops at the first that opens.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&opus_encode), &info), 0);
    const QString real = QString::fromUtf8(info.dli_fname);
    Result<OpusApi> api = loadOpusLibrary({QStringLiteral("/nonexistent/opus.so"), real});
    ASSERT_TRUE(api) << api.error().message.toStdString();
    auto encoder = OpusFrameEncoder::create(*api);
    ASSERT_TRUE(encoder);
    int packets = 0;
    EXPECT_FALSE((*encoder)->feed(silence(OpusFrameEncoder::kFrameBytes),
                                  [&packets](QByteArray) { ++packets; }));
    EXPECT_EQ(packets, 1);
}

} // namespace
