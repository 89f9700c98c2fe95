// The live rules as tables: the live speed, behind the live edge, the recordings live mode joins,
// the main player's live configuration, the speed notice and the media controls' speed; and the
// still-recording watch on the virtual clock.
#include "data/player/player_manager/live_playback_status.h"
#include "data/player/player_manager/live_stream_speed.h"
#include "domain/conversations/live_scope.h"
#include "domain/messages/message_side_records.h"
#include "platform/async/virtual_clock_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace std::chrono_literals;
using audio::LiveSpeedReason;

namespace {

TEST(LiveRules, LiveMessagesPlayAtLeastAtOnePointOne)
{
    EXPECT_DOUBLE_EQ(live_playback::liveSpeedFor(AudioSpeed::speed_1), 1.1);
    EXPECT_DOUBLE_EQ(live_playback::liveSpeedFor(AudioSpeed::speed_125), 1.25);
    EXPECT_DOUBLE_EQ(live_playback::liveSpeedFor(AudioSpeed::speed_4), 4.0);
}

TEST(LiveRules, BehindTheLiveEdge)
{
    const Message recording{.durationMs = 20'000, .status = MessageStatus::inprogress};
    struct Case
    {
        std::optional<Message> message;
        audio::Duration playerDuration;
        audio::Duration position;
        bool behind;
    };
    const Message finished = recording.copyWith({.status = MessageStatus::active});
    const Case cases[] = {
        {recording, 26s, 20s, false},      // exactly 6 s
        {recording, 26s, 20s - 1us, true}, // 6 s and 1 µs
        {recording, 10s, 14s - 1us, true}, // the message's own duration is longer
        {finished, 60s, 0s, false},        // not a recording
        {std::nullopt, 60s, 0s, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(live_playback::isBehindLiveEdge(c.message, c.playerDuration, c.position),
                  c.behind)
            << c.position.count();
    }
}

TEST(LiveRules, RecordingsToJoinBeganInTheLastHalfHour)
{
    const SysTime now{std::chrono::milliseconds(10'000'000)};
    const qint64 nowMs = 10'000'000;
    const QList<MessageListEntry> entries{
        {.messageId = u"exactly-30-min"_qs,
         .conversationId = u"c1"_qs,
         .messageTs = nowMs - 1'800'000},
        {.messageId = u"older"_qs, .conversationId = u"c1"_qs, .messageTs = nowMs - 1'800'001},
        {.messageId = u"now"_qs, .conversationId = u"c1"_qs, .messageTs = nowMs},
        {.messageId = u"recent"_qs, .conversationId = u"c2"_qs, .messageTs = nowMs - 1},
        {.messageId = u"elsewhere"_qs, .conversationId = u"c3"_qs, .messageTs = nowMs - 1},
    };
    EXPECT_EQ(
        live_playback::liveRecordingsToJoin(entries, LiveScope({u"c1"_qs, u"c2"_qs}, {}), now),
        (QSet<QString>{u"exactly-30-min"_qs, u"recent"_qs}));
}

TEST(LiveRules, TheLiveConfigurationCapsHlsWhilePlayingARecording)
{
    struct Case
    {
        std::optional<double> speedOverride;
        double cap;
    };
    for (const Case c : {Case{std::nullopt, 2.0}, Case{2.5, 2.0}, Case{1.5, 1.5}}) {
        const audio::LivePlaybackConfig config =
            live_speed::livePlaybackConfigFor(true, c.speedOverride);
        EXPECT_EQ(config.hls.maxSpeed, std::optional<double>(c.cap));
        EXPECT_TRUE(config.hls.steersWithoutFollowLive);
        EXPECT_EQ(config.opus, audio::LivePlaybackPolicy::defaultOpus());
    }
    const audio::LivePlaybackConfig idle = live_speed::livePlaybackConfigFor(false, 1.5);
    EXPECT_EQ(&live_speed::notSteering(), &live_speed::notSteering()) << "made once";
    EXPECT_EQ(idle, live_speed::notSteering());
    EXPECT_FALSE(idle.hls.steersWithoutFollowLive);
    EXPECT_FALSE(idle.opus.steersWithoutFollowLive);
    EXPECT_EQ(idle.hls.maxSpeed, audio::LivePlaybackPolicy::defaultHls().maxSpeed);
}

TEST(LiveRules, TheSpeedNotice)
{
    using Kind = LiveSpeedNoticeKind;
    struct Case
    {
        double effective;
        bool live;
        LiveSpeedReason reason;
        std::optional<LiveSpeedNotice> notice;
    };
    const Case cases[] = {
        {1.05, true, LiveSpeedReason::landing, LiveSpeedNotice{Kind::caughtUp, 1.0}},
        {1.06, true, LiveSpeedReason::landing, LiveSpeedNotice{Kind::catchingUp, 1.0}},
        {1.6, false, LiveSpeedReason::landing, LiveSpeedNotice{Kind::catchingUp, 1.5}},
        {1.63, false, LiveSpeedReason::landing, LiveSpeedNotice{Kind::catchingUp, 1.75}},
        {1.6, false, LiveSpeedReason::cappedByMaxSpeed, LiveSpeedNotice{Kind::restricted, 1.5}},
        {1.63, false, LiveSpeedReason::cappedByMaxSpeed, LiveSpeedNotice{Kind::restricted, 1.75}},
        {0.9, false, LiveSpeedReason::cappedByMaxSpeed, LiveSpeedNotice{Kind::restricted, 1.0}},
        {1.6, false, LiveSpeedReason::requested, std::nullopt},
        {1.6, false, LiveSpeedReason::catchingUp, std::nullopt},
        {1.6, false, LiveSpeedReason::holdingBack, std::nullopt},
    };
    for (const Case& c : cases) {
        const audio::LivePlaybackState state{.kind = audio::LiveStreamKind::opus,
                                             .live = c.live,
                                             .effectiveSpeed = c.effective,
                                             .reason = c.reason};
        EXPECT_EQ(live_speed::liveStreamSpeedNotice(state, true, false), c.notice) << c.effective;
    }
    const audio::LivePlaybackState capped{.kind = audio::LiveStreamKind::hls,
                                          .effectiveSpeed = 1.6,
                                          .reason = LiveSpeedReason::cappedByMaxSpeed};
    EXPECT_FALSE(live_speed::liveStreamSpeedNotice(capped, true, true)) << "waiting";
    EXPECT_FALSE(live_speed::liveStreamSpeedNotice(capped, false, false)) << "not a recording";
    audio::LivePlaybackState ended = capped;
    ended.ended = true;
    EXPECT_FALSE(live_speed::liveStreamSpeedNotice(ended, true, false));
    EXPECT_FALSE(live_speed::liveStreamSpeedNotice({}, true, false)) << "not a live source";

    const LiveSpeedNotice notice{Kind::restricted, 1.5};
    EXPECT_TRUE(notice.isVisibleAt(AudioSpeed::speed_2));
    EXPECT_FALSE(notice.isVisibleAt(AudioSpeed::speed_150));
    EXPECT_EQ(toString(Kind::catchingUp), u"LiveSpeedNoticeKind.catchingUp"_qs);
}

TEST(LiveRules, TheMediaControlsFollowALiveSpeedThatMovedByATenth)
{
    const audio::LivePlaybackState state{.kind = audio::LiveStreamKind::opus,
                                         .effectiveSpeed = 1.1};
    EXPECT_TRUE(live_speed::needsMediaSessionSpeedUpdate(true, false, state, 1.0, 1.0));
    audio::LivePlaybackState slight = state;
    slight.effectiveSpeed = 1.09;
    EXPECT_FALSE(live_speed::needsMediaSessionSpeedUpdate(true, false, slight, 1.0, 1.0));
    EXPECT_FALSE(live_speed::needsMediaSessionSpeedUpdate(false, false, state, 1.0, 1.0));
    EXPECT_FALSE(live_speed::needsMediaSessionSpeedUpdate(true, true, state, 1.0, 1.0));
    EXPECT_FALSE(live_speed::needsMediaSessionSpeedUpdate(true, false, {}, 1.0, 3.0));
}

TEST(LiveRules, AMessageStillRecordsWhileItsDurationGrowsAndUntil120SecondsAfter)
{
    VirtualClock clock;
    BehaviorSubject<std::optional<Message>> stored{
        Message{.durationMs = 1000, .status = MessageStatus::inprogress}};
    Subject<audio::Duration> durations;
    std::vector<bool> flags;
    Subscription watch = live_speed::watchStillRecording(
                             stored.stream(), live_speed::streamGrowthOf(durations.stream()), clock)
                             .listen([&flags](bool recording) { flags.push_back(recording); });
    testkit::settle(clock);
    EXPECT_EQ(flags, std::vector<bool>{true});

    // The stored status stays inprogress; the duration grows at 100 s, then stops.
    clock.advance(100s);
    durations.add(0s);
    durations.add(2s);
    durations.add(2s);
    durations.add(3s);
    testkit::settle(clock);
    clock.advance(119s);
    testkit::settle(clock);
    EXPECT_EQ(flags, std::vector<bool>{true}) << "119 s after the last growth";
    clock.advance(1s);
    testkit::settle(clock);
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));

    // A changed copy that still records counts again; an ended one stops at once.
    stored.add(Message{.durationMs = 4000, .status = MessageStatus::paused});
    testkit::settle(clock);
    stored.add(std::nullopt);
    testkit::settle(clock);
    stored.add(Message{.durationMs = 4000, .status = MessageStatus::active});
    testkit::settle(clock);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false}));
    durations.add(9s);
    clock.advance(200s);
    testkit::settle(clock);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false})) << "growth after the end";
}

} // namespace
