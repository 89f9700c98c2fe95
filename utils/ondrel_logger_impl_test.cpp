#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"
#include "platform/telemetry/local_crash_reporter.h"
#include "platform/telemetry/recording_crash_reporter.h"
#include "platform/testkit/qt_printing_fixture.h"
#include "platform/testkit/test_support.h"
#include "utils/crash_report_filter.h"
#include "utils/custom_color_debug_tree.h"
#include "utils/log_file_tree.h"
#include "utils/ondrel_background_logger_impl.h"
#include "utils/ondrel_logger_factory_impl.h"
#include "utils/ondrel_logger_impl.h"
#include "utils/recording_log_tree.h"
#include "utils/test_causes_fixture.h"

#include <QDateTime>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace ondrel {
namespace {

using namespace testing_causes;
using telemetry::CrashLevel;

class OndrelLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LogTree::plant(tree, {LogLevel::verbose, LogLevel::debug, LogLevel::info, LogLevel::warning,
                              LogLevel::error});
        reporter->setBeforeSend(&crashEventFilter);
        OndrelLoggerImpl::setCrashReporter(reporter);
        OndrelLoggerImpl::setRemoteLogUploader(
            [this](const QStringList& lines) { uploads << lines; });
    }
    void TearDown() override
    {
        LogTree::uprootAll();
        OndrelLoggerImpl::setCrashReporter(nullptr);
        OndrelLoggerImpl::setRemoteLogEnabled(false);
        OndrelLoggerImpl::setRemoteLogUploader({});
        OndrelLoggerImpl::clearRemoteBuffer();
    }

    QList<CrashLevel> crumbLevels() const
    {
        QList<CrashLevel> levels;
        for (const auto& crumb : reporter->breadcrumbs()) {
            levels << crumb.level;
        }
        return levels;
    }

    VirtualClock clock;
    std::shared_ptr<RecordingLogTree> tree = std::make_shared<RecordingLogTree>();
    std::shared_ptr<telemetry::RecordingCrashReporter> reporter =
        std::make_shared<telemetry::RecordingCrashReporter>(clock);
    QList<QStringList> uploads;
};

TEST_F(OndrelLoggerTest, RoutingTable)
{
    struct Row
    {
        const char* name;
        bool debugOnly;
        std::function<void(OndrelLogger&)> call;
        QList<LogLevel> treeLevels;
        QList<CrashLevel> crumbs;
        int events;
        int remoteLines;
    };
    const std::runtime_error caught("disk full");
    const Row rows[] = {
        {"d goes to the log only",
         false,
         [](OndrelLogger& l) { l.d(QStringLiteral("m")); },
         {LogLevel::debug},
         {},
         0,
         1},
        {"d breadcrumbs become error crumbs",
         false,
         [](OndrelLogger& l) {
             l.d(QStringLiteral("m"), {.breadCrumbs = {QStringLiteral("a"), QStringLiteral("b")}});
         },
         {LogLevel::debug},
         {CrashLevel::error, CrashLevel::error},
         0,
         1},
        {"i goes to the log only, never remote",
         false,
         [](OndrelLogger& l) { l.i(QStringLiteral("m")); },
         {LogLevel::info},
         {},
         0,
         0},
        {"w adds a warning crumb",
         false,
         [](OndrelLogger& l) { l.w(QStringLiteral("m")); },
         {LogLevel::warning},
         {CrashLevel::warning},
         0,
         1},
        {"e without error is a message event",
         false,
         [](OndrelLogger& l) { l.e(QStringLiteral("m")); },
         {LogLevel::error},
         {},
         1,
         1},
        {"e with a caught error is an exception event",
         false,
         [&](OndrelLogger& l) {
             l.e(QStringLiteral("m"), {.ex = caught, .stackTrace = QStringLiteral("#0 /opt/x(f)")});
         },
         {LogLevel::error},
         {CrashLevel::error},
         1,
         1},
        {"e with crumbs",
         false,
         [](OndrelLogger& l) { l.e(QStringLiteral("m"), {.breadCrumbs = {QStringLiteral("a")}}); },
         {LogLevel::error},
         {CrashLevel::error},
         1,
         1},
        {"e the filter refuses becomes a warning",
         false,
         [](OndrelLogger& l) { l.e(QStringLiteral("m"), {.cause = apiError(404)}); },
         {LogLevel::warning},
         {CrashLevel::warning},
         0,
         1},
        {"e with a transport failure becomes a warning",
         false,
         [](OndrelLogger& l) { l.e(QStringLiteral("m"), {.ex = request(std::nullopt, true)}); },
         {LogLevel::warning},
         {CrashLevel::warning},
         0,
         1},
        {"debug-only drops d",
         true,
         [](OndrelLogger& l) { l.d(QStringLiteral("m"), {.breadCrumbs = {QStringLiteral("a")}}); },
         {},
         {},
         0,
         0},
        {"debug-only drops i",
         true,
         [](OndrelLogger& l) { l.i(QStringLiteral("m")); },
         {},
         {},
         0,
         0},
        {"debug-only keeps w",
         true,
         [](OndrelLogger& l) { l.w(QStringLiteral("m")); },
         {LogLevel::warning},
         {CrashLevel::warning},
         0,
         1},
        {"debug-only keeps e",
         true,
         [](OndrelLogger& l) { l.e(QStringLiteral("m")); },
         {LogLevel::error},
         {},
         1,
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tree->clear();
        reporter->clear();
        OndrelLoggerImpl::clearRemoteBuffer();
        OndrelLoggerImpl::setRemoteLogEnabled(true);
        std::shared_ptr<OndrelLoggerImpl> logger =
            row.debugOnly ? OndrelLoggerImpl::debugOnly(QStringLiteral("Tag"))
                          : std::make_shared<OndrelLoggerImpl>(QStringLiteral("Tag"));
        row.call(*logger);

        QList<LogLevel> levels;
        for (const LogLine& line : tree->lines()) {
            levels << line.level;
            EXPECT_EQ(line.tag, "Tag");
        }
        EXPECT_EQ(levels, row.treeLevels);
        EXPECT_EQ(crumbLevels(), row.crumbs);
        EXPECT_EQ(reporter->events().size(), row.events);
        EXPECT_EQ(OndrelLoggerImpl::bufferedRemoteLines().size(), row.remoteLines);
    }

    // With the remote log off nothing is buffered at any level.
    OndrelLoggerImpl::setRemoteLogEnabled(false);
    OndrelLoggerImpl::clearRemoteBuffer();
    OndrelLoggerImpl logger(QStringLiteral("Tag"));
    logger.d(QStringLiteral("d"));
    logger.w(QStringLiteral("w"));
    logger.e(QStringLiteral("e"));
    EXPECT_TRUE(OndrelLoggerImpl::bufferedRemoteLines().isEmpty());
}

TEST_F(OndrelLoggerTest, ExpectedHttpStatusesAreWarningsNotReports)
{
    OndrelLoggerImpl logger(QStringLiteral("Repo"));
    for (int status : {401, 403, 404, 410, 429, 502, 503, 504, 400, 409, 422, 500}) {
        SCOPED_TRACE(status);
        tree->clear();
        reporter->clear();
        logger.e(QStringLiteral("Fetch failed"), {.cause = apiError(status)});
        const bool reported = isReportableHttpStatus(status);
        EXPECT_EQ(reporter->events().size(), reported ? 1 : 0);
        ASSERT_EQ(tree->lines().size(), 1);
        EXPECT_EQ(tree->lines()[0].level, reported ? LogLevel::error : LogLevel::warning);
        if (!reported) {
            EXPECT_EQ(tree->lines()[0].message,
                      QStringLiteral("Fetch failed Cause:OndrelError{message: Api error., type: "
                                     "OndrelErrorType.apiError, code: %1, error: null}")
                          .arg(status));
        }
    }
    // A status carried only by the cause counts too.
    reporter->clear();
    logger.e(QStringLiteral("Fetch failed"), {.cause = apiError(0, request(503))});
    EXPECT_TRUE(reporter->events().isEmpty());
}

TEST_F(OndrelLoggerTest, ErrorLineAndReportContents)
{
    OndrelLoggerImpl logger(QStringLiteral("SendQueue"));
    logger.e(QStringLiteral("Send failed"),
             {.breadCrumbs = {QStringLiteral("queued"), QStringLiteral("started")},
              .cause = textCause(QStringLiteral("server said no")),
              .context = {{QStringLiteral("messageId"), QStringLiteral("m1")},
                          {QStringLiteral("cause"), QStringLiteral("caller's own")}}});
    ASSERT_EQ(tree->lines().size(), 1);
    EXPECT_EQ(tree->lines()[0].message,
              "\x1B[31mSend failed\x1B[0m Cause:server said no BreadCrumbs:queued:started "
              "Context:{messageId: m1, cause: caller's own}");
    ASSERT_EQ(reporter->events().size(), 1);
    const telemetry::CrashEvent event = reporter->events()[0];
    EXPECT_EQ(event.message, "Send failed");
    EXPECT_EQ(event.level, CrashLevel::error);
    EXPECT_EQ(event.transaction, "Send failed");
    ASSERT_EQ(event.contexts.size(), 1u);
    EXPECT_EQ(event.contexts[0].first, "log_context");
    const telemetry::CrashContextValues expected{
        {QStringLiteral("cause"), QStringLiteral("caller's own")},
        {QStringLiteral("messageId"), QStringLiteral("m1")}};
    EXPECT_EQ(event.contexts[0].second, expected);

    // No context, no cause: no "log_context" at all.
    reporter->clear();
    logger.e(QStringLiteral("Plain"));
    EXPECT_TRUE(reporter->events()[0].contexts.empty());
}

TEST_F(OndrelLoggerTest, LongCausesAreCut)
{
    OndrelLoggerImpl logger(QStringLiteral("Tag"));
    const QString exact(1000, QLatin1Char('x'));
    logger.e(QStringLiteral("m"), {.cause = textCause(exact)});
    logger.e(QStringLiteral("m"), {.cause = textCause(exact + QLatin1Char('y'))});
    const QList<telemetry::CrashEvent> events = reporter->events();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].contexts[0].second[0].second, exact);
    EXPECT_EQ(events[1].contexts[0].second[0].second, exact + QChar(0x2026));
}

TEST_F(OndrelLoggerTest, RemoteLogUploadsInBatchesOf101)
{
    OndrelLoggerImpl::setRemoteLogEnabled(true);
    OndrelLoggerImpl logger(QStringLiteral("Tag"));
    for (int i = 0; i < 100; ++i) {
        logger.d(QString::number(i));
    }
    EXPECT_TRUE(uploads.isEmpty());
    EXPECT_EQ(OndrelLoggerImpl::bufferedRemoteLines().size(), 100);
    logger.d(QStringLiteral("100"));
    ASSERT_EQ(uploads.size(), 1);
    ASSERT_EQ(uploads[0].size(), 101);
    EXPECT_EQ(uploads[0].first(), "0");
    EXPECT_EQ(uploads[0].last(), "100");
    EXPECT_TRUE(OndrelLoggerImpl::bufferedRemoteLines().isEmpty());

    // Without an uploader the batch is dropped and the failure logged.
    OndrelLoggerImpl::setRemoteLogUploader({});
    for (int i = 0; i < 101; ++i) {
        logger.w(QString::number(i));
    }
    EXPECT_TRUE(OndrelLoggerImpl::bufferedRemoteLines().isEmpty());
    const QList<LogLine> errors = tree->lines(LogLevel::error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].message, "Failed to send logs to api");
}

TEST_F(OndrelLoggerTest, SecretsNeverReachALogLineAReportOrTheRemoteLog)
{
    testkit::TempFolder folder;
    auto fileReporter = std::make_shared<telemetry::LocalCrashReporter>(folder.path(), clock);
    fileReporter->setBeforeSend(&crashEventFilter);
    OndrelLoggerImpl::setCrashReporter(fileReporter);
    OndrelLoggerImpl::setRemoteLogEnabled(true);

    const QStringList secrets{QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl"),
                              QStringLiteral("hv-4f1c2d3e"),
                              QStringLiteral("sk-stream-991"),
                              QStringLiteral("ondrel_pat_Zx81"),
                              QStringLiteral("mk-77aa"),
                              QStringLiteral("sigABCDEF"),
                              QStringLiteral("refresh-Q1")};
    OndrelLoggerImpl logger(QStringLiteral("Http"));
    logger.d(QStringLiteral("GET /v3/me Authorization: Bearer ") + secrets[0]);
    logger.w(QStringLiteral("retrying with hvtoken: ") + secrets[1]);
    logger.d(QStringLiteral("chunk"),
             {.breadCrumbs = {QStringLiteral("X-Stream-Key=") + secrets[2]}});
    logger.e(
        QStringLiteral("PAT created"),
        {.cause = textCause(QStringLiteral(R"({"pat":")") + secrets[3] + QStringLiteral(R"("})")),
         .context = {{QStringLiteral("magicKey"), secrets[4]},
                     {QStringLiteral("url"),
                      QStringLiteral("https://cdn.example/a.ogg?X-Amz-Signature=") + secrets[5]}}});
    logger.e(QStringLiteral("refresh failed"),
             {.ex = textCause(QStringLiteral("refresh_token=") + secrets[6])});
    OndrelBackgroundLoggerImpl background;
    background.e(QStringLiteral("push with token: ") + secrets[1]);
    fileReporter->flush();

    QFile file(fileReporter->path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString reports = QString::fromUtf8(file.readAll());
    const QString logged = tree->allText();
    const QString remote = OndrelLoggerImpl::bufferedRemoteLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(reports.contains(QStringLiteral("PAT created")));
    for (const QString& secret : secrets) {
        EXPECT_FALSE(logged.contains(secret)) << secret.toStdString();
        EXPECT_FALSE(reports.contains(secret)) << secret.toStdString();
        EXPECT_FALSE(remote.contains(secret)) << secret.toStdString();
    }
}

TEST_F(OndrelLoggerTest, FactoryHandsOutNamedLoggers)
{
    LoggerFactory::setFactory({});
    LoggerFactory::getLogger(QStringLiteral("Early"))->e(QStringLiteral("before start-up"));
    EXPECT_TRUE(tree->lines().isEmpty());

    OndrelLoggerFactoryImpl::install();
    LoggerFactory::getLogger(QStringLiteral("Store"))->i(QStringLiteral("opened"));
    LoggerFactory::setFactory({});
    ASSERT_EQ(tree->lines().size(), 1);
    EXPECT_EQ(tree->lines()[0].tag, "Store");
}

TEST(CustomColorDebugTreeTest, ConsoleLineLayoutAndColours)
{
    QStringList printed;
    // 2024-01-02T03:04:05.123Z, printed in the machine's local time.
    VirtualClock clock(SysTime(std::chrono::milliseconds(1'704'164'645'123)));
    const QString localTime =
        QDateTime::fromMSecsSinceEpoch(1'704'164'645'123).toString(Qt::ISODateWithMs);
    CustomColorDebugTree console(clock, [&](const QString& line) { printed << line; });
    console.log(LogLine{LogLevel::error, QStringLiteral("Repo"),
                        QStringLiteral("\x1B[31mFailed\x1B[0m "), QStringLiteral("Exception: boom"),
                        QStringLiteral("#0 main\n#1 start")});
    ASSERT_EQ(printed.size(), 1);
    const QString red = QStringLiteral("\x1B[91m");
    const QString reset = QStringLiteral("\x1B[0m");
    const QString cyan = QStringLiteral("\x1B[96m");
    EXPECT_EQ(printed[0],
              localTime + QStringLiteral("\t") + red + QStringLiteral("E\tRepo:\t Failed \n") +
                  red + QStringLiteral("━━━ Exception ━━━") + reset + QStringLiteral("\n") + red +
                  QStringLiteral("Exception: boom") + reset + QStringLiteral("\n") + cyan +
                  QStringLiteral("━━━ Stack Trace ━━━") + reset + QStringLiteral("\n") + cyan +
                  QStringLiteral("#0 main") + reset + QStringLiteral("\n") + cyan +
                  QStringLiteral("#1 start") + reset + reset);
}

} // namespace
} // namespace ondrel

namespace ondrel {
namespace {

TEST(LogFileTreeTest, KeepsPlainLinesInTheDataFolder)
{
    testkit::TempFolder folder;
    VirtualClock clock(SysTime(std::chrono::milliseconds(1'704'164'645'123)));
    auto file = std::make_shared<LogFileTree>(folder.path(), clock);
    LogTree::plant(file, {LogLevel::debug, LogLevel::error});
    OndrelLoggerImpl logger(QStringLiteral("Store"));
    logger.d(QStringLiteral("opened"));
    logger.i(QStringLiteral("not planted"));
    logger.e(QStringLiteral("failed"), {.ex = textCause(QStringLiteral("disk full"))});
    LogTree::uprootAll();
    file->flush();
    QFile log(file->path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              "2024-01-02T03:04:05.123Z\tD\tStore:\topened\n"
              "2024-01-02T03:04:05.123Z\tE\tStore:\tfailed  | ex: disk full\n");
}

} // namespace
} // namespace ondrel
