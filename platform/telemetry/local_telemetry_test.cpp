#include "platform/async/clock.h"
#include "platform/telemetry/local_analytics_client.h"
#include "platform/telemetry/local_crash_reporter.h"
#include "platform/telemetry/recording_crash_reporter.h"
#include "platform/testkit/test_support.h"

#include <QFile>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::telemetry {
namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> readJsonLines(const QString& path)
{
    QFile file(path);
    std::vector<Json> lines;
    if (!file.open(QIODevice::ReadOnly)) {
        return lines;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty()) {
            lines.push_back(Json::parse(line.toStdString()));
        }
    }
    return lines;
}

TEST(LocalCrashReporterTest, WritesEventsWithScopeAsJsonLines)
{
    testkit::TempFolder folder;
    VirtualClock clock(SysTime(std::chrono::milliseconds(1'704'164'645'123)));
    LocalCrashReporter reporter(folder.path(), clock);
    reporter.addBreadcrumb(QStringLiteral("opened feed"), CrashLevel::warning);
    reporter.setTransaction(QStringLiteral("Send failed"));
    reporter.captureMessage(
        QStringLiteral("Send failed"), CrashLevel::error,
        {{QStringLiteral("log_context"), {{QStringLiteral("id"), QStringLiteral("m1")}}}});
    reporter.captureException(
        ExceptionInfo{QStringLiteral("std::runtime_error"),
                      QStringLiteral("boom"),
                      QStringLiteral("#0 /opt/app(main)"),
                      {StackFrame{QStringLiteral("/opt/app"), QStringLiteral("app"),
                                  QStringLiteral("main"), 0}}},
        {});
    reporter.flush();

    const std::vector<Json> lines = readJsonLines(reporter.path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(reporter.path().endsWith(QStringLiteral("crash_reports.jsonl")));
    const Json& message = lines[0];
    EXPECT_EQ(message["level"], "error");
    EXPECT_EQ(message["message"], "Send failed");
    EXPECT_EQ(message["timestamp"], "2024-01-02T03:04:05.123Z");
    EXPECT_EQ(message["transaction"], "Send failed");
    EXPECT_EQ(message["breadcrumbs"][0]["message"], "opened feed");
    EXPECT_EQ(message["breadcrumbs"][0]["level"], "warning");
    EXPECT_EQ(message["contexts"]["log_context"]["id"], "m1");
    const Json& exception = lines[1];
    EXPECT_EQ(exception["exception"]["type"], "std::runtime_error");
    EXPECT_EQ(exception["exception"]["frames"][0]["abs_path"], "/opt/app");
    EXPECT_NE(message["event_id"], exception["event_id"]);
}

TEST(LocalCrashReporterTest, FilterDropsOrRewritesAndBreadcrumbsAreBounded)
{
    VirtualClock clock;
    RecordingCrashReporter reporter(clock);
    for (int i = 0; i < 150; ++i) {
        reporter.addBreadcrumb(QString::number(i), CrashLevel::info);
    }
    reporter.setBeforeSend([](CrashEvent event) -> std::optional<CrashEvent> {
        if (event.message == QLatin1String("drop me")) {
            return std::nullopt;
        }
        event.message += QStringLiteral(" (checked)");
        return event;
    });
    reporter.captureMessage(QStringLiteral("drop me"), CrashLevel::error);
    reporter.captureMessage(QStringLiteral("keep me"), CrashLevel::error);

    const QList<CrashEvent> events = reporter.events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].message, "keep me (checked)");
    ASSERT_EQ(events[0].breadcrumbs.size(), CrashReporterBase::kMaxBreadcrumbs);
    EXPECT_EQ(events[0].breadcrumbs.first().message, "50");
    EXPECT_EQ(events[0].breadcrumbs.last().message, "149");
    EXPECT_EQ(reporter.breadcrumbs().size(), 150);
}

TEST(LocalAnalyticsClientTest, WritesEventsScreensAndTraits)
{
    testkit::TempFolder folder;
    VirtualClock clock(SysTime(std::chrono::milliseconds(1'704'164'645'000)));
    LocalAnalyticsClient client(folder.path(), clock);
    client.track(QStringLiteral("Record Start"),
                 {{QStringLiteral("source"), QStringLiteral("feed")},
                  {QStringLiteral("thread"), std::nullopt}});
    client.screen(QStringLiteral("MainScreen"), {});
    client.identify(QStringLiteral("u1"),
                    {{QStringLiteral("microphone_enabled"), QStringLiteral("true")}});
    client.flush();

    const std::vector<Json> lines = readJsonLines(client.path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0].dump(),
        R"({"kind":"event","timestamp":"2024-01-02T03:04:05.000Z","event":"Record Start","properties":{"source":"feed","thread":null}})");
    EXPECT_EQ(lines[1]["kind"], "screen");
    EXPECT_EQ(lines[1]["screen"], "MainScreen");
    EXPECT_EQ(lines[2]["user_id"], "u1");
}

} // namespace
} // namespace ondrel::telemetry
