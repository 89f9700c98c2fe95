#include "audio_service/core/live_stream_backend.h"

#include "audio_service/core/implementations/just_audio_player.h"
#include "audio_service/core/implementations/media_kit_audio_player.h"
#include "audio_service/core/implementations/native_opus_audio_player.h"
#include "audio_service/models/audio_failure.h"
#include "domain/library/enum_text_form.h"

namespace ondrel::audio {

namespace {

constexpr EnumTable<LiveStreamBackend, 4> kLiveStreamBackendNames{{
    {LiveStreamBackend::justAudioOpus, "justAudioOpus"},
    {LiveStreamBackend::nativeOpus, "nativeOpus"},
    {LiveStreamBackend::mediaKitOpus, "mediaKitOpus"},
    {LiveStreamBackend::unsupported, "unsupported"},
}};

QCoro::Task<Result<PlayerBackendHandle>> makeMediaKitPlayer(MpvPlayer::Options engine, Clock* clock)
{
    Result<std::shared_ptr<MediaKitAudioPlayer>> made =
        MediaKitAudioPlayer::create(std::move(engine), *clock);
    if (!made) {
        co_return failure(made.error());
    }
    co_return PlayerBackendHandle{*made};
}

QCoro::Task<Result<PlayerBackendHandle>> makeLiveJustAudioPlayer(MpvPlayer::Options engine)
{
    Result<std::shared_ptr<JustAudioPlayer>> made =
        JustAudioPlayer::createForLiveStream(std::move(engine));
    if (!made) {
        co_return failure(made.error());
    }
    co_return PlayerBackendHandle{*made};
}

QCoro::Task<Result<PlayerBackendHandle>>
makeNativeOpusPlayer(std::shared_ptr<LiveOpusChannel> channel, Clock* clock)
{
    if (!channel) {
        // No native side for the channels on this platform.
        co_return failure(
            playerFailure(QStringLiteral("Opus streams are not supported on this platform")));
    }
    co_return PlayerBackendHandle{std::make_shared<NativeOpusAudioPlayer>(channel, *clock)};
}

} // namespace

QString toString(LiveStreamBackend backend)
{
    return enumTextForm("LiveStreamBackend", kLiveStreamBackendNames, backend);
}

LiveStreamBackend currentLiveStreamBackend()
{
    return LiveStreamBackend::mediaKitOpus;
}

std::set<PlaybackFormat> playbackFormatsFor(LiveStreamBackend backend)
{
    switch (backend) {
    case LiveStreamBackend::mediaKitOpus:
    case LiveStreamBackend::nativeOpus:
        return {PlaybackFormat::mp3, PlaybackFormat::hls, PlaybackFormat::opus};
    case LiveStreamBackend::justAudioOpus:
    case LiveStreamBackend::unsupported:
        return {PlaybackFormat::mp3, PlaybackFormat::hls};
    }
    return {};
}

LivePlayerFactory liveFactoryFor(LiveStreamBackend backend, MpvPlayer::Options engine, Clock& clock,
                                 std::shared_ptr<LiveOpusChannel> nativeChannel)
{
    Clock* clockRef = &clock;
    switch (backend) {
    case LiveStreamBackend::mediaKitOpus:
        return [engine, clockRef] { return makeMediaKitPlayer(engine, clockRef); };
    case LiveStreamBackend::nativeOpus:
        return [nativeChannel, clockRef] { return makeNativeOpusPlayer(nativeChannel, clockRef); };
    case LiveStreamBackend::justAudioOpus:
    case LiveStreamBackend::unsupported:
        break;
    }
    return [engine] { return makeLiveJustAudioPlayer(engine); };
}

} // namespace ondrel::audio
