#pragma once

#include "audio_service/audio_log.h"
#include "domain/core/result.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

struct OpusEncoder;

namespace ondrel::audio {

// The four libopus calls the program makes, bound once.
struct OpusApi
{
    OpusEncoder* (*encoderCreate)(std::int32_t sampleRate, int channels, int application,
                                  int* error) = nullptr;
    std::int32_t (*encode)(OpusEncoder* encoder, const std::int16_t* pcm, int frameSize,
                           unsigned char* data, std::int32_t maxDataBytes) = nullptr;
    void (*encoderDestroy)(OpusEncoder* encoder) = nullptr;
    const char* (*versionString)() = nullptr;
};

// The library this build links (every platform but Windows).
OpusApi linkedOpusApi();

// Where the Windows build looks for the codec: only the program's own folder, never the loader's
// search path, so a library planted in the working folder or on PATH is never run.
QStringList opusLibraryCandidates(const QString& programFolder);

// Opens the first candidate that loads and binds the four calls, or fails with
// "Could not load the opus dynamic library. Tried: <candidates>. Last error: <loader error>".
Result<OpusApi> loadOpusLibrary(const QStringList& candidates);

// The codec library of the process: loaded at the first need, kept once bound, and loaded again
// at the next need after a failure. Logs under "OpusTranscodingService".
class OpusLibrary
{
public:
    using Loader = std::function<Result<OpusApi>()>;

    explicit OpusLibrary(Loader loader);

    // The platform's way to the library: the linked one, or on Windows the program folder's.
    static Loader platformLoader();

    Result<OpusApi> ensureInitialized();

private:
    Loader m_loader;
    std::optional<OpusApi> m_api;
    AudioLog m_log{QStringLiteral("OpusTranscodingService")};
};

} // namespace ondrel::audio
