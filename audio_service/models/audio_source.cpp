#include "audio_service/models/audio_source.h"

#include "utils/secret_masking.h"

namespace ondrel::audio {

QString AudioSource::kindName() const
{
    switch (m_kind) {
    case Kind::progressive:
        return QStringLiteral("ProgressiveAudioSource");
    case Kind::hls:
        return QStringLiteral("HlsAudioSource");
    case Kind::opus:
        return QStringLiteral("OpusAudioSource");
    }
    return {};
}

AudioSourcePtr progressiveAudioSource(QUrl uri)
{
    return std::make_shared<const AudioSource>(AudioSource::Kind::progressive, std::move(uri));
}

AudioSourcePtr hlsAudioSource(QUrl uri)
{
    return std::make_shared<const AudioSource>(AudioSource::Kind::hls, std::move(uri));
}

AudioSourcePtr opusAudioSource(QUrl uri)
{
    return std::make_shared<const AudioSource>(AudioSource::Kind::opus, std::move(uri));
}

QString describeAudioSource(const AudioSource& source)
{
    constexpr int kMaxUriLength = 180;
    QString uri = maskUrl(source.uri().toString(QUrl::FullyEncoded));
    if (uri.size() > kMaxUriLength) {
        uri = uri.left(kMaxUriLength) + QStringLiteral("...");
    }
    return QStringLiteral("type=") + source.kindName() + QStringLiteral(", uri=") + uri +
           QStringLiteral(", headers=none");
}

} // namespace ondrel::audio
