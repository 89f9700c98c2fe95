#include "audio_service/core/implementations/opus_frame_encoder.h"

#include "audio_service/models/audio_failure.h"

#include <QtEndian>

namespace ondrel::audio {

Result<std::unique_ptr<OpusFrameEncoder>> OpusFrameEncoder::create(const OpusApi& api)
{
    int error = 0;
    OpusEncoder* encoder = api.encoderCreate(kSampleRate, kChannels, kApplicationAudio, &error);
    if (error != 0 || !encoder) {
        if (encoder) {
            api.encoderDestroy(encoder);
        }
        return failure(opusFailure(error != 0 ? error : -1));
    }
    return std::unique_ptr<OpusFrameEncoder>(new OpusFrameEncoder(api, encoder));
}

OpusFrameEncoder::~OpusFrameEncoder()
{
    m_api.encoderDestroy(m_encoder);
}

Result<QByteArray> OpusFrameEncoder::finish()
{
    std::memset(m_input.data() + m_fill, 0, size_t(kFrameBytes - m_fill));
    m_fill = 0;
    return encodeFrame();
}

Result<QByteArray> OpusFrameEncoder::encodeFrame()
{
    qFromLittleEndian<std::int16_t>(m_input.data(), kFrameSamples, m_samples.data());
    const std::int32_t written =
        m_api.encode(m_encoder, m_samples.data(), kFrameSamples, m_output.data(), kMaxPacketBytes);
    if (written < 0) {
        return failure(opusFailure(written));
    }
    return QByteArray(reinterpret_cast<const char*>(m_output.data()), written);
}

} // namespace ondrel::audio
