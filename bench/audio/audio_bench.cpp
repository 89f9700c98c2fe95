// The cost of turning PCM into Ogg Opus pages, reported against bare libopus on the same PCM.
// Each iteration first encodes 10 s of a voice-like signal with nothing but opus_encode (one
// encoder, every 20 ms frame from a ready array of samples), then the same PCM through our path;
// the counters give the mean time of each and `throughput_ratio` = bare time / path time (1.0
// means the path costs nothing beyond the codec; the goal is at least 0.95).
//
// - BM_EncodeAndPaging: the frame encoder cutting 4,801-byte chunks (odd, as a capture may hand
//   them over) into frames, and the paginator writing every page with its checksum.
// - BM_TranscodeStream: the same through OpusTranscodingService as the recorder runs it: chunks
//   into a stream, pages out of one, delivered on the Qt event loop.

#include "audio_service/core/implementations/ogg_opus_muxer.h"
#include "audio_service/core/implementations/opus_frame_encoder.h"
#include "audio_service/core/implementations/opus_transcoding_service.h"
#include "audio_service/tests/voice_signal_fixture.h"

#include <QCoreApplication>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <chrono>
#include <opus/opus.h>
#include <vector>

namespace {

using namespace ondrel;
using namespace ondrel::audio;
using SteadyClock = std::chrono::steady_clock;

constexpr qsizetype kChunkBytes = 4801;

const QByteArray& speech()
{
    static const QByteArray pcm = testing::voiceLikePcm(10 * testing::kTestSampleRate);
    return pcm;
}

std::vector<QByteArray> chunksOf(const QByteArray& pcm)
{
    std::vector<QByteArray> chunks;
    for (qsizetype at = 0; at < pcm.size(); at += kChunkBytes) {
        chunks.push_back(pcm.mid(at, kChunkBytes));
    }
    return chunks;
}

// The baseline: libopus alone, frames ready as samples, packets left in one reused buffer.
SteadyClock::duration bareEncode(const std::vector<std::int16_t>& samples, qsizetype& bytes)
{
    const auto start = SteadyClock::now();
    int error = 0;
    OpusEncoder* encoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_AUDIO, &error);
    unsigned char packet[OpusFrameEncoder::kMaxPacketBytes];
    for (std::size_t at = 0; at + 960 <= samples.size(); at += 960) {
        const int written =
            opus_encode(encoder, samples.data() + at, 960, packet, int(sizeof packet));
        bytes += written;
    }
    opus_encoder_destroy(encoder);
    return SteadyClock::now() - start;
}

std::vector<std::int16_t> samplesOf(const QByteArray& pcm)
{
    std::vector<std::int16_t> samples(std::size_t(pcm.size() / 2));
    qFromLittleEndian<std::int16_t>(pcm.constData(), qsizetype(samples.size()), samples.data());
    return samples;
}

void report(benchmark::State& state, SteadyClock::duration bareTotal,
            SteadyClock::duration pathTotal)
{
    const auto perIterationMs = [&](SteadyClock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(state.iterations());
    };
    const double bareMs = perIterationMs(bareTotal);
    const double pathMs = perIterationMs(pathTotal);
    state.counters["bare_ms"] = bareMs;
    state.counters["path_ms"] = pathMs;
    state.counters["throughput_ratio"] = bareMs / pathMs;
    // Seconds of audio the path turns into pages per second of work.
    state.counters["realtime_factor"] = 10.0 / (pathMs / 1000.0);
}

void BM_EncodeAndPaging(benchmark::State& state)
{
    const QByteArray& pcm = speech();
    const std::vector<std::int16_t> samples = samplesOf(pcm);
    const std::vector<QByteArray> chunks = chunksOf(pcm);
    SteadyClock::duration bareTotal{};
    SteadyClock::duration pathTotal{};
    qsizetype bareBytes = 0;
    qsizetype pageBytes = 0;
    for (auto _ : state) {
        bareTotal += bareEncode(samples, bareBytes);

        const auto start = SteadyClock::now();
        auto encoder = OpusFrameEncoder::create(linkedOpusApi());
        OggOpusMuxer muxer(0x1234);
        OggOpusPaginator paginator(muxer);
        auto collect = [&pageBytes](QByteArray page) { pageBytes += page.size(); };
        paginator.begin(collect);
        for (const QByteArray& chunk : chunks) {
            if ((*encoder)->feed(
                    chunk, [&](QByteArray packet) { paginator.add(std::move(packet), collect); })) {
                state.SkipWithError("a frame did not encode");
                return;
            }
        }
        paginator.add(*(*encoder)->finish(), collect);
        paginator.end(collect);
        encoder->reset();
        pathTotal += SteadyClock::now() - start;
    }
    benchmark::DoNotOptimize(bareBytes);
    benchmark::DoNotOptimize(pageBytes);
    report(state, bareTotal, pathTotal);
}
BENCHMARK(BM_EncodeAndPaging)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TranscodeStream(benchmark::State& state)
{
    const QByteArray& pcm = speech();
    const std::vector<std::int16_t> samples = samplesOf(pcm);
    const std::vector<QByteArray> chunks = chunksOf(pcm);
    OpusTranscodingService transcoder(std::make_shared<OpusLibrary>(OpusLibrary::platformLoader()),
                                      [] { return 0x1234u; });
    SteadyClock::duration bareTotal{};
    SteadyClock::duration pathTotal{};
    qsizetype bareBytes = 0;
    for (auto _ : state) {
        bareTotal += bareEncode(samples, bareBytes);

        const auto start = SteadyClock::now();
        StreamController<QByteArray> input;
        qsizetype pageBytes = 0;
        bool done = false;
        bool failed = false;
        Subscription pages =
            transcoder.transcode(input.stream())
                .listen(
                    [&](const Result<QByteArray>& page) {
                        page ? void(pageBytes += page->size()) : void(failed = true);
                    },
                    [&done] { done = true; });
        for (const QByteArray& chunk : chunks) {
            input.add(chunk);
        }
        input.close();
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        pathTotal += SteadyClock::now() - start;
        if (failed || pageBytes == 0) {
            state.SkipWithError("the stream failed");
            return;
        }
    }
    benchmark::DoNotOptimize(bareBytes);
    report(state, bareTotal, pathTotal);
}
BENCHMARK(BM_TranscodeStream)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
