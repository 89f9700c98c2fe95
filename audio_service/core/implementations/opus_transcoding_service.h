#pragma once

#include "audio_service/core/implementations/opus_library.h"
#include "audio_service/core/transcoding_service.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace ondrel::audio {

// Ogg Opus at 48 kHz mono: every PCM frame of 20 ms is encoded on the calling loop as it
// completes, and the packets leave in pages of up to ten (OggOpusPaginator), so a page is at most
// 200 ms and one partial frame behind the microphone. Each stream has its own encoder, muxer and
// serial number; page numbers and granule positions start again at 0.
class OpusTranscodingService final : public TranscodingService
{
public:
    using SerialSource = std::function<std::uint32_t()>;

    OpusTranscodingService(std::shared_ptr<OpusLibrary> library, SerialSource nextSerial);

    Stream<Result<QByteArray>> transcode(Stream<QByteArray> pcm) override;

    // A random serial number below 0xFFFFFFFF from an ordinary generator.
    static std::uint32_t randomSerialNumber();

private:
    std::shared_ptr<OpusLibrary> m_library;
    SerialSource m_nextSerial;
};

} // namespace ondrel::audio
