#pragma once

#include <QString>
#include <QUrl>
#include <memory>

namespace ondrel::audio {

// What a player plays. Sources are compared by identity: hold them as AudioSourcePtr.
class AudioSource
{
public:
    enum class Kind {
        // A complete file: mp3 over HTTP or a cached local file.
        progressive,
        // The HLS playlist of a message that is still streaming.
        hls,
        // A live Opus stream over HTTP.
        opus,
    };

    AudioSource(Kind kind, QUrl uri) : m_kind(kind), m_uri(std::move(uri)) {}

    Kind kind() const { return m_kind; }
    const QUrl& uri() const { return m_uri; }
    // "ProgressiveAudioSource", "HlsAudioSource", "OpusAudioSource".
    QString kindName() const;

private:
    Kind m_kind;
    QUrl m_uri;
};

using AudioSourcePtr = std::shared_ptr<const AudioSource>;

AudioSourcePtr progressiveAudioSource(QUrl uri);
AudioSourcePtr hlsAudioSource(QUrl uri);
AudioSourcePtr opusAudioSource(QUrl uri);

// "type=<kind>, uri=<the address with its secrets masked, cut after 180 characters and followed by
// "..." when longer>, headers=none": how log lines show a source.
QString describeAudioSource(const AudioSource& source);

} // namespace ondrel::audio
