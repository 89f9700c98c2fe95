// The audio route and diagnostic log: a bounded log of the last 100 events, and no routes on
// this platform.
#include "data/player/player_manager/audio_route_manager.h"
#include "platform/async/virtual_clock_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace std::chrono_literals;

namespace {

TEST(AudioRouteManager, KeepsTheLast100EventsOldestFirst)
{
    VirtualClock clock;
    AudioRouteManager routes(clock, {});
    std::vector<QList<AudioDebugEvent>> published;
    Subscription watch = routes.debugEventStream().listen(
        [&published](const QList<AudioDebugEvent>& events) { published.push_back(events); });

    for (int i = 1; i <= 101; ++i) {
        clock.advance(1s);
        if (i % 2 == 0) {
            routes.addCubitEvent(QStringLiteral("event %1").arg(i), QStringLiteral("PAUSE"));
        } else {
            routes.addManagerEvent(QStringLiteral("event %1").arg(i), QStringLiteral("START"));
        }
    }
    testkit::settle(clock);

    const QList<AudioDebugEvent>& events = routes.debugEvents();
    ASSERT_EQ(events.size(), 100);
    EXPECT_EQ(events.front().message, QStringLiteral("event 2")) << "the first one was dropped";
    EXPECT_EQ(events.front().source, AudioDebugSource::cubit);
    EXPECT_EQ(events.back().toString(), QStringLiteral("[START] event 101"));
    EXPECT_EQ(events.back().source, AudioDebugSource::manager);
    EXPECT_FALSE(events.back().time.isUtc()) << "local time";
    EXPECT_EQ(events.back().time.toSysTime(), clock.now());

    // The empty list first, then a copy after each event.
    ASSERT_EQ(published.size(), 102u);
    EXPECT_TRUE(published.front().isEmpty());
    EXPECT_EQ(published[100].size(), 100);
    EXPECT_EQ(published.back(), events);
}

TEST(AudioRouteManager, ThisPlatformHasNoRoutesAndListensToNoCaptureEvents)
{
    VirtualClock clock;
    Subject<audio::AudioCaptureEvent> captureEvents;
    AudioRouteManager routes(clock, captureEvents.stream());
    routes.init();
    routes.init();
    captureEvents.add({.typeIndex = 7, .typeName = QStringLiteral("captureStarted")});
    testkit::settle(clock);

    EXPECT_FALSE(routes.canPickInput());
    EXPECT_FALSE(routes.isInitialised());
    EXPECT_FALSE(captureEvents.hasListener());
    EXPECT_FALSE(routes.audioInput());
    EXPECT_FALSE(routes.audioOutput());
    EXPECT_TRUE(routes.debugEvents().isEmpty());
}

} // namespace
