// Not-found blocking under virtual time: what a 404 does, and when blocked ids are released.
#include "api/resilience/network_failure_mapping.h"
#include "api/resilience/repository_error_handler_mixin.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "platform/testkit/test_support.h"
#include "utils/analytics.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace std::chrono_literals;

namespace {

QCoro::Task<std::optional<OndrelError>> recordDeletion(QStringList* deleted, QString id)
{
    deleted->append(id);
    co_return std::nullopt;
}

class NotFoundBlocking : public ::testing::Test
{
protected:
    VirtualClock clock;
    std::shared_ptr<telemetry::RecordingAnalyticsClient> events =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    QStringList deleted;
    RepositoryErrorHandlerMixin blocking{
        clock, std::make_shared<Analytics>(events),
        [this](QString id) { return recordDeletion(&deleted, std::move(id)); }};

    void fail(const QString& id, const OndrelError& error)
    {
        EXPECT_FALSE(testkit::runTask(blocking.notFoundErrorHandler(id, error)).has_value());
    }
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        testkit::drainEvents();
    }
};

TEST_F(NotFoundBlocking, ANotFoundBlocksDeletesAndRecordsOtherFailuresDoNothing)
{
    fail(u"x"_qs, ondrelErrorFromStatusCode(403));
    fail(u"x"_qs, OndrelError::missingAnswer());
    EXPECT_FALSE(blocking.isIdBlocked(u"x"_qs));
    EXPECT_TRUE(deleted.isEmpty());
    EXPECT_FALSE(blocking.isSweepRunning());

    fail(u"x"_qs, ondrelErrorFromStatusCode(404));
    EXPECT_TRUE(blocking.isIdBlocked(u"x"_qs));
    EXPECT_EQ(deleted, QStringList{u"x"_qs});
    ASSERT_EQ(events->events().size(), 1);
    EXPECT_EQ(events->events()[0].name, u"access_data_404"_qs);
    EXPECT_EQ(events->events()[0].property(u"notification_id"_qs), u"x"_qs);
}

TEST_F(NotFoundBlocking, IdsAreReleasedByTheMinuteSweepWhichStopsWhenNothingIsBlocked)
{
    fail(u"a"_qs, ondrelErrorFromStatusCode(404));
    advance(30s);
    fail(u"b"_qs, ondrelErrorFromStatusCode(404));
    advance(30s); // first tick, 60 s after the start
    EXPECT_FALSE(blocking.isIdBlocked(u"a"_qs));
    EXPECT_TRUE(blocking.isIdBlocked(u"b"_qs)) << "blocked only 30 s at the first tick";
    advance(60s);
    EXPECT_FALSE(blocking.isIdBlocked(u"b"_qs));
    EXPECT_FALSE(blocking.isSweepRunning());

    // A fresh block starts a fresh sweep; a repeat 404 refreshes the time and deletes again.
    advance(25s);
    fail(u"c"_qs, ondrelErrorFromStatusCode(404));
    advance(40s);
    fail(u"c"_qs, ondrelErrorFromStatusCode(404));
    advance(20s); // the new sweep's first tick: only 20 s since the refresh
    EXPECT_TRUE(blocking.isIdBlocked(u"c"_qs));
    EXPECT_EQ(deleted.count(u"c"_qs), 2);
    EXPECT_EQ(events->events().size(), 4);
    advance(60s);
    EXPECT_FALSE(blocking.isIdBlocked(u"c"_qs));
}

} // namespace
