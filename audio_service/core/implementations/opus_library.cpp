#include "audio_service/core/implementations/opus_library.h"

#include "audio_service/models/audio_failure.h"

#include <QCoreApplication>
#include <QLibrary>
#include <opus/opus.h>

namespace ondrel::audio {

OpusApi linkedOpusApi()
{
#ifdef Q_OS_WIN
    return {};
#else
    return OpusApi{.encoderCreate = &opus_encoder_create,
                   .encode = &opus_encode,
                   .encoderDestroy = &opus_encoder_destroy,
                   .versionString = &opus_get_version_string};
#endif
}

QStringList opusLibraryCandidates(const QString& programFolder)
{
    if (programFolder.isEmpty()) {
        return {};
    }
    QStringList candidates;
    for (const char* name : {"opus.dll", "libopus.dll", "opus_x64.dll", "libopus-0.dll"}) {
        candidates.append(programFolder + QLatin1Char('/') + QLatin1String(name));
    }
    return candidates;
}

Result<OpusApi> loadOpusLibrary(const QStringList& candidates)
{
    QString lastError;
    for (const QString& candidate : candidates) {
        QLibrary library(candidate);
        if (!library.load()) {
            lastError = library.errorString();
            continue;
        }
        OpusApi api{
            .encoderCreate = reinterpret_cast<decltype(OpusApi::encoderCreate)>(
                library.resolve("opus_encoder_create")),
            .encode = reinterpret_cast<decltype(OpusApi::encode)>(library.resolve("opus_encode")),
            .encoderDestroy = reinterpret_cast<decltype(OpusApi::encoderDestroy)>(
                library.resolve("opus_encoder_destroy")),
            .versionString = reinterpret_cast<decltype(OpusApi::versionString)>(
                library.resolve("opus_get_version_string")),
        };
        if (!api.encoderCreate || !api.encode || !api.encoderDestroy || !api.versionString) {
            return failure(audioFailure(
                QStringLiteral("The opus library %1 lacks a needed call").arg(candidate)));
        }
        // Kept loaded for the life of the process: QLibrary does not unload on destruction.
        return api;
    }
    return failure(audioFailure(QStringLiteral("Could not load the opus dynamic library. Tried: ") +
                                candidates.join(QStringLiteral(", ")) +
                                QStringLiteral(". Last error: ") + lastError));
}

OpusLibrary::OpusLibrary(Loader loader) : m_loader(std::move(loader)) {}

OpusLibrary::Loader OpusLibrary::platformLoader()
{
#ifdef Q_OS_WIN
    return [] {
        return loadOpusLibrary(opusLibraryCandidates(QCoreApplication::applicationDirPath()));
    };
#else
    return []() -> Result<OpusApi> { return linkedOpusApi(); };
#endif
}

Result<OpusApi> OpusLibrary::ensureInitialized()
{
    if (m_api) {
        return *m_api;
    }
    Result<OpusApi> loaded =
        m_loader
            ? m_loader()
            : Result<OpusApi>(failure(audioFailure(QStringLiteral("No way to the opus library"))));
    if (!loaded) {
        // Nothing is kept: the next need tries again.
        m_log.e(QStringLiteral("Failed to initialize libopus"), loaded.error(),
                loaded.error().stackTrace.value_or(QString()));
        return loaded;
    }
    m_api = *loaded;
    m_log.i(QStringLiteral("libopus initialized: ") +
            QString::fromUtf8(m_api->versionString ? m_api->versionString() : ""));
    return *m_api;
}

} // namespace ondrel::audio
