#include "data/player/player_manager/live_stream_speed.h"

#include "platform/async/clock.h"

#include <cmath>

namespace ondrel {

QString toString(LiveSpeedNoticeKind kind)
{
    return QStringLiteral("LiveSpeedNoticeKind.") + enumToText(kLiveSpeedNoticeKindNames, kind);
}

namespace live_speed {

const audio::LivePlaybackConfig& notSteering()
{
    static const audio::LivePlaybackConfig config{
        .opus =
            audio::LivePlaybackPolicy::defaultOpus().copyWith({.steersWithoutFollowLive = false}),
        .hls =
            audio::LivePlaybackPolicy::defaultHls().copyWith({.steersWithoutFollowLive = false})};
    return config;
}

audio::LivePlaybackConfig livePlaybackConfigFor(bool playingRecording,
                                                std::optional<double> speedOverride)
{
    if (!playingRecording) {
        return notSteering();
    }
    const double cap =
        std::min(speedOverride.value_or(kMaxHlsRecordingSpeed), kMaxHlsRecordingSpeed);
    return {.opus = audio::LivePlaybackPolicy::defaultOpus(),
            .hls = audio::LivePlaybackPolicy::defaultHls().copyWith(
                {.maxSpeed = Wrapped<double>{cap}, .steersWithoutFollowLive = true})};
}

std::optional<LiveSpeedNotice> liveStreamSpeedNotice(const audio::LivePlaybackState& state,
                                                     bool playingRecording, bool waiting)
{
    if (!state.kind || state.ended || waiting || !playingRecording) {
        return std::nullopt;
    }
    if (state.live && state.effectiveSpeed <= 1.05) {
        return LiveSpeedNotice{.kind = LiveSpeedNoticeKind::caughtUp, .speed = 1.0};
    }
    const double stepped = std::max(std::round(state.effectiveSpeed / 0.25) * 0.25, 1.0);
    switch (state.reason) {
    case audio::LiveSpeedReason::cappedByMaxSpeed:
        return LiveSpeedNotice{.kind = LiveSpeedNoticeKind::restricted, .speed = stepped};
    case audio::LiveSpeedReason::landing:
        return LiveSpeedNotice{.kind = LiveSpeedNoticeKind::catchingUp, .speed = stepped};
    case audio::LiveSpeedReason::requested:
    case audio::LiveSpeedReason::catchingUp:
    case audio::LiveSpeedReason::holdingBack:
        return std::nullopt;
    }
    return std::nullopt;
}

bool needsMediaSessionSpeedUpdate(bool playing, bool waiting, const audio::LivePlaybackState& state,
                                  double /*playerSpeed*/, double mediaControlsSpeed)
{
    if (!state.kind || waiting || !playing) {
        return false;
    }
    // A hair of tolerance: 1.1 against 1.0 differs by 0.1 in decimal, a little less in binary.
    return std::abs(state.effectiveSpeed - mediaControlsSpeed) >= 0.1 - 1e-9;
}

Stream<Growth> streamGrowthOf(Stream<audio::Duration> durations)
{
    return detail::makeStream<Growth>(
        [durations](const std::shared_ptr<detail::Sink<Growth>>& down) {
            auto last = std::make_shared<std::optional<audio::Duration>>();
            down->hold(last);
            detail::pipe(
                durations, down, [last](detail::Sink<Growth>& sink, const audio::Duration& value) {
                    const std::optional<audio::Duration> earlier = *last;
                    *last = value;
                    if (earlier && *earlier > audio::Duration::zero() && *earlier < value) {
                        sink.deliver({*earlier, value});
                    }
                });
        });
}

namespace {

// The state of one listener of `watchStillRecording`.
struct StillRecording
{
    explicit StillRecording(Clock& c) : clock(c) {}
    Clock& clock;
    // The last flag the stored message gave; none before the first.
    std::optional<bool> last;
    std::optional<Message> lastMessage;
    std::optional<bool> emitted;
    Timer expiry;
};

void pass(StillRecording& state, detail::Sink<bool>& sink, bool value)
{
    if (state.emitted == value) {
        return;
    }
    state.emitted = value;
    sink.deliver(value);
}

// A new sign: true now and false 120 s later, or false now; either replaces a pending expiry.
void sign(const std::shared_ptr<StillRecording>& state,
          const std::shared_ptr<detail::Sink<bool>>& sink, bool recording)
{
    state->expiry.cancel();
    pass(*state, *sink, recording);
    if (!recording) {
        return;
    }
    std::weak_ptr<StillRecording> weakState = state;
    std::weak_ptr<detail::Sink<bool>> weakSink = sink;
    state->expiry = state->clock.singleShot(kStillRecordingFor, [weakState, weakSink] {
        auto s = weakState.lock();
        auto k = weakSink.lock();
        if (s && k) {
            pass(*s, *k, false);
        }
    });
}

bool sameRecordingFacts(const Message& a, const Message& b)
{
    return a.status == b.status && a.durationMs == b.durationMs &&
           a.lastUpdatedAt == b.lastUpdatedAt;
}

} // namespace

Stream<bool> watchStillRecording(Stream<std::optional<Message>> stored, Stream<Growth> growth,
                                 Clock& clock)
{
    return detail::makeStream<bool>([stored, growth,
                                     &clock](const std::shared_ptr<detail::Sink<bool>>& down) {
        auto state = std::make_shared<StillRecording>(clock);
        down->hold(state);
        std::weak_ptr<detail::Sink<bool>> weakDown = down;
        detail::pipe(stored, down,
                     [state, weakDown](detail::Sink<bool>&, const std::optional<Message>& message) {
                         auto sink = weakDown.lock();
                         if (!message || !sink) {
                             return;
                         }
                         if (state->lastMessage &&
                             sameRecordingFacts(*state->lastMessage, *message)) {
                             return;
                         }
                         state->lastMessage = message;
                         const bool recording = message->status == MessageStatus::inprogress ||
                                                message->status == MessageStatus::paused;
                         state->last = recording;
                         sign(state, sink, recording);
                     });
        // The growth stream never ends the watch; only the stored message's stream does.
        detail::pipe(
            growth, down,
            [state, weakDown](detail::Sink<bool>&, const Growth&) {
                auto sink = weakDown.lock();
                if (sink && state->last == true) {
                    sign(state, sink, true);
                }
            },
            [](detail::Sink<bool>&) {});
    });
}

} // namespace live_speed

} // namespace ondrel
