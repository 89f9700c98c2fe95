// The live speed controller over the worked numbers of its rules: target lag from arrival gaps,
// the ramp and landing distance, the trim while following live, the cap, the rate limit, the
// rounding, the live hysteresis and the end of the source, all on a virtual clock.
#include "audio_service/core/live_speed_controller.h"
#include "platform/async/clock.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::audio;
using namespace std::chrono_literals;

namespace {

struct Rig
{
    VirtualClock clock;
    LiveSpeedController controller{clock};
    Duration edge = Duration::zero();

    // Data arrives every `gap` and playback trails the edge by `lag`, `count` times.
    void arrivals(Duration gap, Duration lag, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (i > 0 || edge > Duration::zero()) {
                clock.advance(gap);
            }
            edge += gap;
            controller.onSample(edge, edge - lag);
        }
    }
    // A sample without new data.
    void sampleAt(Duration lag) { controller.onSample(edge, edge - lag); }
};

struct SpeedCase
{
    const char* name;
    std::function<void(Rig&)> drive;
    double effective;
    LiveSpeedReason reason;
    bool live;
    std::optional<Duration> targetLag;
};

class LiveSpeedTable : public ::testing::TestWithParam<SpeedCase>
{
};

TEST_P(LiveSpeedTable, GivesTheWorkedSpeed)
{
    const SpeedCase& row = GetParam();
    Rig rig;
    row.drive(rig);
    const LivePlaybackState& state = rig.controller.state();
    EXPECT_DOUBLE_EQ(state.effectiveSpeed, row.effective) << toString(state).toStdString();
    EXPECT_EQ(state.reason, row.reason) << toString(state).toStdString();
    EXPECT_EQ(state.live, row.live) << toString(state).toStdString();
    if (row.targetLag) {
        EXPECT_EQ(state.targetLag, row.targetLag) << toString(state).toStdString();
    }
}

void opusFollowing(Rig& rig, double speed)
{
    rig.controller.start(LiveStreamKind::opus);
    rig.controller.setFollowLive(true);
    rig.controller.setRequestedSpeed(speed);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, LiveSpeedTable,
    ::testing::Values(
        SpeedCase{"near the edge the trim stays within half a hundredth of the request",
                  [](Rig& rig) {
                      opusFollowing(rig, 1.0);
                      rig.arrivals(200ms, 700ms, 10);
                  },
                  1.0, LiveSpeedReason::requested, true, 500ms},
        SpeedCase{"far behind the ramp keeps the requested speed",
                  [](Rig& rig) {
                      opusFollowing(rig, 1.5);
                      rig.arrivals(200ms, 4500ms, 10);
                  },
                  1.5, LiveSpeedReason::requested, false, 500ms},
        SpeedCase{"closer in the ramp lands at 1.25 once the rate limit lets it",
                  [](Rig& rig) {
                      opusFollowing(rig, 1.5);
                      rig.arrivals(200ms, 4500ms, 5);
                      rig.arrivals(200ms, 2000ms, 5);
                  },
                  1.25, LiveSpeedReason::landing, false, 500ms},
        SpeedCase{"a second inside the target lag holds back to the lowest trim",
                  [](Rig& rig) {
                      opusFollowing(rig, 1.0);
                      rig.arrivals(200ms, 500ms, 5);
                      rig.clock.advance(1250ms); // no data: the target grows to 1.5 s
                      rig.controller.setRequestedSpeed(1.5);
                  },
                  0.98, LiveSpeedReason::holdingBack, true, 1500ms},
        SpeedCase{"slightly inside the target lag the trim rounds to 1.0 and lands",
                  [](Rig& rig) {
                      opusFollowing(rig, 1.0);
                      rig.arrivals(200ms, 500ms, 5);
                      rig.clock.advance(450ms);
                      rig.controller.setRequestedSpeed(1.5);
                  },
                  1.0, LiveSpeedReason::landing, true, 700ms},
        SpeedCase{"the cap of the HLS policy steers even without following live",
                  [](Rig& rig) {
                      LivePlaybackConfig config;
                      config.hls = config.hls.copyWith(
                          {.maxSpeed = Wrapped<double>{2.0}, .steersWithoutFollowLive = true});
                      rig.controller.setConfig(config);
                      rig.controller.start(LiveStreamKind::hls);
                      rig.arrivals(200ms, 12s, 5);
                      rig.controller.setRequestedSpeed(3.0);
                  },
                  2.0, LiveSpeedReason::cappedByMaxSpeed, false, 2s},
        SpeedCase{"the speed rises by at most 0.5 per second",
                  [](Rig& rig) {
                      rig.controller.start(LiveStreamKind::opus);
                      rig.controller.setRequestedSpeed(2.0);
                      rig.edge = 1s;
                      rig.sampleAt(200ms); // at the edge: the ramp wants 1.0
                      rig.clock.advance(400ms);
                      rig.edge = 11s;
                      rig.sampleAt(10s); // far behind: it wants 2.0
                  },
                  1.2, LiveSpeedReason::landing, false, 650ms},
        SpeedCase{"a smoothed 1.2345 plays at 1.23",
                  [](Rig& rig) {
                      rig.controller.start(LiveStreamKind::opus);
                      rig.controller.setRequestedSpeed(2.0);
                      rig.edge = 1s;
                      rig.sampleAt(200ms);
                      rig.clock.advance(469ms);
                      rig.edge = 11s;
                      rig.sampleAt(10s);
                  },
                  1.23, LiveSpeedReason::landing, false, std::nullopt},
        SpeedCase{"after the end steering stops and the speed eases back to the request",
                  [](Rig& rig) {
                      rig.controller.start(LiveStreamKind::opus);
                      rig.controller.setFollowLive(true);
                      rig.controller.setRequestedSpeed(2.0);
                      rig.arrivals(200ms, 200ms, 3); // live, trimming to 0.994
                      rig.controller.setEnded(true);
                      rig.clock.advance(200ms);
                      rig.sampleAt(200ms);
                  },
                  1.09, LiveSpeedReason::landing, false, std::nullopt},
        SpeedCase{"arrivals at 0, 1 and 3 s give a 2.25 s target at 3.5 s",
                  [](Rig& rig) {
                      rig.controller.start(LiveStreamKind::opus);
                      rig.controller.onSample(1s, 0s);
                      rig.clock.advance(1s);
                      rig.controller.onSample(2s, 0s);
                      rig.clock.advance(2s);
                      rig.controller.onSample(3s, 2s);
                      rig.clock.advance(500ms);
                      rig.controller.onSample(3s, 2s);
                  },
                  1.0, LiveSpeedReason::requested, true, 2250ms},
        SpeedCase{"before any data the target is the policy's smallest",
                  [](Rig& rig) {
                      rig.controller.start(LiveStreamKind::hls);
                      rig.controller.onSample(0s, 0s);
                  },
                  1.0, LiveSpeedReason::requested, true, 2s}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(LiveSpeed, LiveHasHysteresis)
{
    Rig rig;
    opusFollowing(rig, 1.0);
    // Data every 200 ms keeps the target at 500 ms: the excess is the lag minus 0.5 s.
    const std::vector<std::pair<Duration, bool>> steps = {
        {1100ms, false}, {1000ms, true},  {2400ms, true},
        {2500ms, true},  {2600ms, false}, {1100ms, false},
    };
    for (const auto& [lag, live] : steps) {
        rig.arrivals(200ms, lag, 1);
        EXPECT_EQ(rig.controller.state().live, live) << "lag " << lag.count();
        EXPECT_EQ(rig.controller.state().targetLag, 500ms);
    }
}

TEST(LiveSpeed, SamplesCountOnlyForALiveSourceAndLagNeverGoesNegative)
{
    Rig rig;
    rig.controller.start(std::nullopt);
    rig.controller.setRequestedSpeed(1.5);
    rig.controller.onSample(5s, 1s);
    EXPECT_EQ(rig.controller.state(),
              (LivePlaybackState{.requestedSpeed = 1.5, .effectiveSpeed = 1.5}));

    rig.controller.start(LiveStreamKind::opus);
    rig.controller.onSample(5s, 6s);
    EXPECT_EQ(rig.controller.state().lag, Duration::zero());
    EXPECT_EQ(rig.controller.state().kind, LiveStreamKind::opus);
}

TEST(LiveSpeed, LandingDistanceCoversTheBrakingLag)
{
    const LivePlaybackPolicy opus = LivePlaybackPolicy::defaultOpus();
    EXPECT_EQ(LiveSpeedController::landingDistanceFor(opus, 1.5), 3s);
    EXPECT_EQ(LiveSpeedController::landingDistanceFor(opus, 2.5), 3250ms);
    EXPECT_EQ(LiveSpeedController::landingDistanceFor(opus, 0.8), 3s);
}

TEST(LivePlaybackPolicyRules, ProblemsAreFoundInOrder)
{
    const LivePlaybackPolicy base = LivePlaybackPolicy::defaultOpus();
    auto with = [&base](const std::function<void(LivePlaybackPolicy&)>& change) {
        LivePlaybackPolicy policy = base;
        change(policy);
        return policy.problem();
    };
    EXPECT_EQ(base.problem(), std::nullopt);
    EXPECT_EQ(LivePlaybackPolicy::defaultHls().problem(), std::nullopt);
    EXPECT_EQ(with([](auto& p) { p.minTargetLag = -1ms; }),
              QStringLiteral("minTargetLag must not be negative"));
    EXPECT_EQ(with([](auto& p) { p.maxTargetLag = 100ms; }),
              QStringLiteral("maxTargetLag must not be below minTargetLag"));
    EXPECT_EQ(with([](auto& p) { p.landingDistance = 0ms; }),
              QStringLiteral("landingDistance must be positive"));
    EXPECT_EQ(with([](auto& p) { p.liveExitMargin = 100ms; }),
              QStringLiteral("liveExitMargin must not be below liveEnterMargin"));
    EXPECT_EQ(with([](auto& p) { p.maxSpeed = 0.0; }), QStringLiteral("maxSpeed must be positive"));
    EXPECT_EQ(with([](auto& p) { p.liveExitMargin = p.liveEnterMargin; }), std::nullopt);
    // Two problems: the first in the order wins.
    EXPECT_EQ(with([](auto& p) {
                  p.minTargetLag = -1ms;
                  p.maxSpeed = 0.0;
              }),
              QStringLiteral("minTargetLag must not be negative"));
}

TEST(LivePlaybackPolicyRules, CopyWithSetsKeepsAndClearsTheCap)
{
    const LivePlaybackPolicy capped =
        LivePlaybackPolicy::defaultHls().copyWith({.maxSpeed = Wrapped<double>{2.0}});
    EXPECT_EQ(capped.maxSpeed, 2.0);
    EXPECT_EQ(capped.copyWith({.steersWithoutFollowLive = true}).maxSpeed, 2.0);
    EXPECT_EQ(capped.copyWith({.maxSpeed = Wrapped<double>{}}).maxSpeed, std::nullopt);
}

TEST(LivePlaybackPolicyRules, TextForms)
{
    EXPECT_EQ(toString(LivePlaybackPolicy::defaultOpus()),
              QStringLiteral("LivePlaybackPolicy(target: 0:00:00.500000\u20130:00:03.000000 "
                             "+0:00:00.250000 over 0:00:10.000000, landing: 0:00:03.000000, "
                             "trim: 0.98\u20131.02, live: +0:00:00.500000/+0:00:02.000000, "
                             "maxSpeed: null, steersWithoutFollowLive: true)"));
    EXPECT_EQ(toString(LivePlaybackState{.kind = LiveStreamKind::hls,
                                         .lag = 2500ms,
                                         .requestedSpeed = 1.5,
                                         .effectiveSpeed = 1.25,
                                         .reason = LiveSpeedReason::landing}),
              QStringLiteral("LivePlaybackState(LiveStreamKind.hls, follow: false, live: false, "
                             "ended: false, lag: 0:00:02.500000, target: null, requested: 1.5, "
                             "effective: 1.25, LiveSpeedReason.landing)"));
}

} // namespace
