#pragma once

// The linked libopus behind counters, so tests can see encoders made and released, and make an
// encoder or a frame fail on purpose.

#include "audio_service/core/implementations/opus_library.h"

#include <opus/opus.h>

namespace ondrel::audio::testing {

struct CountingOpus
{
    static inline int created = 0;
    static inline int live = 0;
    static inline int encodes = 0;
    // The encode call (1-based) that fails with OPUS_INTERNAL_ERROR; 0 for none.
    static inline int failEncodeAt = 0;
    // A code opus_encoder_create answers instead of making an encoder; 0 for none.
    static inline int createError = 0;

    static void reset() { created = live = encodes = failEncodeAt = createError = 0; }

    static OpusEncoder* create(std::int32_t rate, int channels, int application, int* error)
    {
        if (createError != 0) {
            *error = createError;
            return nullptr;
        }
        OpusEncoder* encoder = opus_encoder_create(rate, channels, application, error);
        if (encoder) {
            ++created;
            ++live;
        }
        return encoder;
    }

    static std::int32_t encode(OpusEncoder* encoder, const std::int16_t* pcm, int frameSize,
                               unsigned char* data, std::int32_t maxBytes)
    {
        if (++encodes == failEncodeAt) {
            return OPUS_INTERNAL_ERROR;
        }
        return opus_encode(encoder, pcm, frameSize, data, maxBytes);
    }

    static void destroy(OpusEncoder* encoder)
    {
        --live;
        opus_encoder_destroy(encoder);
    }

    static OpusApi api()
    {
        return OpusApi{.encoderCreate = &create,
                       .encode = &encode,
                       .encoderDestroy = &destroy,
                       .versionString = &opus_get_version_string};
    }

    static std::shared_ptr<OpusLibrary> library()
    {
        return std::make_shared<OpusLibrary>([]() -> Result<OpusApi> { return api(); });
    }
};

} // namespace ondrel::audio::testing
