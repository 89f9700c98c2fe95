#pragma once

#include "audio_service/core/implementations/opus_library.h"
#include "domain/core/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace ondrel::audio {

// One libopus encoder (48 kHz, mono, the audio application, no encoder control applied) fed with
// 16-bit little-endian PCM in chunks of any length: the chunks are cut into 20 ms frames of 960
// samples, a frame may span any number of chunks (even split inside a sample), and each frame
// becomes one Opus packet. The native input and output buffers are reused for every frame.
class OpusFrameEncoder
{
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 1;
    static constexpr int kApplicationAudio = 2049;
    static constexpr int kFrameSamples = 960;
    static constexpr int kFrameBytes = kFrameSamples * 2;
    // Also the largest packet the encoder may write.
    static constexpr int kMaxPacketBytes = 3825;

    // Fails with the libopus code when the encoder cannot be made.
    static Result<std::unique_ptr<OpusFrameEncoder>> create(const OpusApi& api);
    ~OpusFrameEncoder();
    OpusFrameEncoder(const OpusFrameEncoder&) = delete;
    OpusFrameEncoder& operator=(const OpusFrameEncoder&) = delete;

    // Encodes every frame `pcm` completes, handing each packet to `onPacket(QByteArray)`. Bytes
    // of an unfinished frame wait for the next chunk. Fails with the libopus code of the first
    // frame that does not encode.
    template <typename OnPacket> VoidResult feed(QByteArrayView pcm, OnPacket&& onPacket)
    {
        const char* from = pcm.data();
        qsizetype left = pcm.size();
        while (left > 0) {
            const qsizetype take = std::min<qsizetype>(left, kFrameBytes - m_fill);
            std::memcpy(m_input.data() + m_fill, from, size_t(take));
            m_fill += take;
            from += take;
            left -= take;
            if (m_fill == kFrameBytes) {
                m_fill = 0;
                Result<QByteArray> packet = encodeFrame();
                if (!packet) {
                    return packet.error();
                }
                onPacket(std::move(*packet));
            }
        }
        return std::nullopt;
    }

    // The last packet: the unfinished frame padded with silence, or a whole frame of silence
    // when no frame is unfinished. A take of n PCM bytes therefore gives n / 1920 + 1 packets.
    Result<QByteArray> finish();

private:
    OpusFrameEncoder(const OpusApi& api, OpusEncoder* encoder) : m_api(api), m_encoder(encoder) {}
    Result<QByteArray> encodeFrame();

    OpusApi m_api;
    OpusEncoder* m_encoder;
    std::array<char, kFrameBytes> m_input{};
    std::array<std::int16_t, kFrameSamples> m_samples{};
    std::array<unsigned char, kMaxPacketBytes> m_output{};
    qsizetype m_fill = 0;
};

} // namespace ondrel::audio
