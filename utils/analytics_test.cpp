#include "platform/telemetry/recording_analytics_client.h"
#include "platform/testkit/qt_printing_fixture.h"
#include "utils/analytics.h"
#include "utils/log_tree.h"
#include "utils/ondrel_logger_impl.h"
#include "utils/recording_log_tree.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

using telemetry::RecordingAnalyticsClient;

class AnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override { LogTree::plant(tree, {LogLevel::debug}); }
    void TearDown() override { LogTree::uprootAll(); }

    std::shared_ptr<RecordingLogTree> tree = std::make_shared<RecordingLogTree>();
    std::shared_ptr<RecordingAnalyticsClient> client = std::make_shared<RecordingAnalyticsClient>();
    Analytics analytics{client, std::make_shared<OndrelLoggerImpl>(QStringLiteral("Analytics"))};
};

TEST_F(AnalyticsTest, EventsCarryCommonPropertiesOverriddenByTheirOwn)
{
    analytics.setCommonProperties({{QStringLiteral("platform"), QStringLiteral("linux")},
                                   {QStringLiteral("source"), QStringLiteral("common")}});
    analytics.trackEvent(QStringLiteral("Refresh App Data Succeeded"),
                         {{QStringLiteral("source"), QStringLiteral("resume")},
                          {QStringLiteral("extra"), std::nullopt}});
    const auto events = client->events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, "Refresh App Data Succeeded");
    const telemetry::AnalyticsProperties expected{
        {QStringLiteral("platform"), QStringLiteral("linux")},
        {QStringLiteral("source"), QStringLiteral("resume")},
        {QStringLiteral("extra"), std::nullopt}};
    EXPECT_EQ(events[0].properties, expected);
}

TEST_F(AnalyticsTest, ActionsAndRecordStart)
{
    analytics.trackAction(QStringLiteral("Dropdown Opened"),
                          {{QStringLiteral("source"), QStringLiteral("feed")}});
    analytics.recordStart(QStringLiteral("reply"), QStringLiteral("card"),
                          {{QStringLiteral("conversation_id"), QStringLiteral("c1")}});
    const auto events = client->events();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].name, "Action - Dropdown Opened");
    EXPECT_EQ(events[1].name, "Action - Record Start");
    EXPECT_EQ(events[1].property(QStringLiteral("source")), QStringLiteral("card"));
    EXPECT_EQ(events[1].property(QStringLiteral("reply_type")), QStringLiteral("reply"));
    EXPECT_EQ(events[1].property(QStringLiteral("conversation_id")), QStringLiteral("c1"));
    ASSERT_EQ(tree->lines().size(), 2);
    EXPECT_EQ(tree->lines()[0].message, "Action - Dropdown Opened - source: feed");
}

TEST_F(AnalyticsTest, ScreensExceptionsAndSecrets)
{
    analytics.trackScreen(QStringLiteral("MainScreen"));
    analytics.trackScreen(QStringLiteral("ConversationFeed"));
    EXPECT_EQ(analytics.currentScreenName(), "ConversationFeed");
    EXPECT_EQ(analytics.previousScreenName(), "MainScreen");

    analytics.reportException(textCause(QStringLiteral("boom")), QStringLiteral("#0 f"));
    analytics.trackEvent(
        QStringLiteral("Playback Loaded"),
        {{QStringLiteral("audio_source_uri"), QStringLiteral("https://cdn/x.m3u8?token=SECRET1")},
         {QStringLiteral("hvtoken"), QStringLiteral("SECRET2")}});
    analytics.trackAction(QStringLiteral("Pat Created"),
                          {{QStringLiteral("pat"), QStringLiteral("SECRET3")}});
    const auto events = client->events();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0].name, "Exception");
    EXPECT_EQ(events[0].property(QStringLiteral("error")), QStringLiteral("boom"));
    EXPECT_EQ(events[0].property(QStringLiteral("stack_trace")), QStringLiteral("#0 f"));
    EXPECT_EQ(events[1].property(QStringLiteral("audio_source_uri")),
              QStringLiteral("https://cdn/x.m3u8?token=***"));
    EXPECT_EQ(events[1].property(QStringLiteral("hvtoken")), QStringLiteral("***"));
    EXPECT_EQ(events[2].property(QStringLiteral("pat")), QStringLiteral("***"));
    EXPECT_FALSE(tree->allText().contains(QStringLiteral("SECRET")));
    EXPECT_EQ(client->calls().size(), 5);
}

} // namespace
} // namespace ondrel
