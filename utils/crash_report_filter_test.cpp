#include "platform/testkit/qt_printing_fixture.h"
#include "utils/crash_report_filter.h"
#include "utils/test_causes_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

using namespace testing_causes;

class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~ScopedEnv()
    {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(CrashReportFilterTest, ShouldLogToSentry)
{
    struct Row
    {
        const char* name;
        CausePtr error;
        bool reported;
    };
    const CausePtr text = textCause(QStringLiteral("bad state"));
    const Row rows[] = {
        {"missing error", nullptr, true},
        {"plain failure", text, true},
        {"transport failure", request(std::nullopt, true), false},
        {"transport inside an error value", causeFrom(apiError(0, request(std::nullopt, true))),
         false},
        {"code 0 wrapping a 503 answer", causeFrom(apiError(0, request(503))), false},
        {"code 404 whatever the cause", causeFrom(apiError(404, text)), false},
        {"code 500", causeFrom(apiError(500, text)), true},
        {"unknown form", causeFrom(OndrelError::unknown(text)), true},
        {"offline form (code -500, no status)", causeFrom(OndrelError::offline()), true},
        {"409 answer", request(409), true},
        {"500 answer already logged by the HTTP layer", request(500, false, true), false},
        {"handled, inside an error value", causeFrom(apiError(0, request(500, false, true))),
         false},
        {"refresh with rejected grant", std::make_shared<RefreshFailure>(text, true), false},
        {"refresh failing for another reason", std::make_shared<RefreshFailure>(text, false), true},
        {"refresh failing on transport",
         std::make_shared<RefreshFailure>(request(std::nullopt, true), false), false},
        {"identity provider transport failure",
         std::make_shared<OidcFailure>(request(std::nullopt, true)), false},
        {"identity provider other failure", std::make_shared<OidcFailure>(text), true},
        {"cloud kit offline", std::make_shared<CloudOffline>(), false},
        {"cloud kit offline inside an error value",
         causeFrom(apiError(0, std::make_shared<CloudOffline>())), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shouldLogToSentry(row.error), row.reported);
    }
}

TEST(CrashReportFilterTest, StatusesAndHttpFailureVerdicts)
{
    for (int status : {401, 403, 404, 410, 429, 502, 503, 504}) {
        EXPECT_FALSE(isReportableHttpStatus(status)) << status;
    }
    for (int status : {400, 409, 422, 500}) {
        EXPECT_TRUE(isReportableHttpStatus(status)) << status;
    }
    EXPECT_EQ(httpStatusOf(apiError(0, request(503))), 503);
    EXPECT_EQ(httpStatusOf(apiError(-1)), std::nullopt);
    EXPECT_EQ(httpStatusOf(apiError(600, request(404))), 404);

    // The HTTP layer asks before it logs, so its own mark does not count here.
    EXPECT_TRUE(shouldReportHttpFailure(RequestFailure(500, false, true)));
    EXPECT_FALSE(shouldReportHttpFailure(RequestFailure(std::nullopt, true)));
    EXPECT_TRUE(shouldReportHttpFailure(RequestFailure(std::nullopt)));
    EXPECT_FALSE(shouldReportHttpFailure(RequestFailure(429)));
}

TEST(CrashReportFilterTest, RedactPathIds)
{
    const std::pair<const char*, const char*> rows[] = {
        {"/v3/messages/507f1f77bcf86cd799439011/listens/42", "/v3/messages/:id/listens/:id"},
        {"/v4/updates", "/v4/updates"},
        {"/a/abcdefghijklmnop", "/a/abcdefghijklmnop"},
        {"/a/abcdefghijklmno1", "/a/:id"},
        {"/a/abcdefabcdefabcdefabcde", "/a/abcdefabcdefabcdefabcde"},
        {"/a/abcdefabcdefabcdefabcdef", "/a/:id"},
        {"/c/123E4567-E89B-12D3-A456-426614174000/x", "/c/:id/x"},
        {"/f/abcdefghijklmno1.", "/f/abcdefghijklmno1."},
        {"", ""},
        {"/", "/"},
        {"/users/17/", "/users/:id/"},
    };
    for (const auto& [path, redacted] : rows) {
        EXPECT_EQ(redactPathIds(QString::fromLatin1(path)), redacted) << path;
    }
}

TEST(CrashReportFilterTest, UserFoldersAreRedacted)
{
    ScopedEnv home("HOME", "/home/carol");
    ASSERT_EQ(QDir::homePath(), "/home/carol");
    const std::pair<const char*, const char*> rows[] = {
        {"open /home/carol/.local/share/ondrel/x.db failed",
         "open ~/.local/share/ondrel/x.db failed"},
        {"/home/alice/app/lib.so", "/home/<user>/app/lib.so"},
        {"/Users/bob/Library/x", "/Users/<user>/Library/x"},
        {R"(C:\Users\Alice Smith\AppData\Local\x)", R"(C:\Users\<user>\AppData\Local\x)"},
        {"C:/Users/dave/x", "C:/Users/<user>/x"},
        {"/usr/lib/libc.so.6", "/usr/lib/libc.so.6"},
    };
    for (const auto& [text, redacted] : rows) {
        EXPECT_EQ(redactUserPaths(QString::fromUtf8(text)), redacted) << text;
    }
}

TEST(CrashReportFilterTest, NativeDatabasePath)
{
    {
        ScopedEnv unset("LOCALAPPDATA", QByteArray());
        EXPECT_FALSE(sentryNativeDatabasePath().has_value());
    }
    {
        ScopedEnv empty("LOCALAPPDATA", QByteArray(""));
        EXPECT_FALSE(sentryNativeDatabasePath().has_value());
    }
    ScopedEnv set("LOCALAPPDATA", QByteArray(R"(C:\Users\x\AppData\Local)"));
    EXPECT_EQ(sentryNativeDatabasePath(),
              QStringLiteral(R"(C:\Users\x\AppData\Local\com.halvent\ondrel_app\sentry-native)"));
}

TEST(CrashReportFilterTest, EventFilterDropsAndScrubs)
{
    using telemetry::CrashEvent;
    using telemetry::StackFrame;
    auto withFrames = [](QStringList paths) {
        CrashEvent event;
        event.exception = telemetry::ExceptionInfo{};
        for (const QString& path : paths) {
            event.exception->frames.append(StackFrame{path, {}, {}, 0});
        }
        return event;
    };
    EXPECT_FALSE(crashEventFilter(withFrames({QStringLiteral("chrome-extension://abc/x.js"),
                                              QStringLiteral("moz-extension://d/y.js")})));
    EXPECT_FALSE(crashEventFilter(withFrames({QStringLiteral("https://app/sqlite_worker.js")})));
    EXPECT_TRUE(crashEventFilter(withFrames(
        {QStringLiteral("chrome-extension://abc/x.js"), QStringLiteral("/opt/ondrel/app.so")})));
    CrashEvent frameless;
    EXPECT_FALSE(isBrowserExtensionEvent(frameless));
    EXPECT_FALSE(isDatabaseWorkerEvent(frameless));
    EXPECT_TRUE(crashEventFilter(frameless));

    CrashEvent refused;
    refused.thrownError = request(404);
    EXPECT_FALSE(crashEventFilter(refused));
    CrashEvent kept;
    kept.thrownError = request(500);
    EXPECT_TRUE(crashEventFilter(kept));

    ScopedEnv home("HOME", "/home/carol");
    CrashEvent event = withFrames({QStringLiteral("/home/carol/ondrel/app.so")});
    event.message = QStringLiteral(
        "Upload to https://cdn.example/x?X-Amz-Signature=abc123 failed in /home/carol/tmp");
    event.breadcrumbs.append(
        {QStringLiteral("hvtoken: s3cr3t"), telemetry::CrashLevel::warning, 0});
    event.contexts = {{QStringLiteral("log_context"),
                       {{QStringLiteral("access_token"), QStringLiteral("tok")},
                        {QStringLiteral("file"), QStringLiteral("/home/dave/x")}}}};
    const std::optional<CrashEvent> scrubbed = crashEventFilter(event);
    ASSERT_TRUE(scrubbed);
    EXPECT_EQ(scrubbed->message, "Upload to https://cdn.example/x?*** failed in ~/tmp");
    EXPECT_EQ(scrubbed->exception->frames[0].absolutePath, "~/ondrel/app.so");
    EXPECT_EQ(scrubbed->breadcrumbs[0].message, "hvtoken: ***");
    EXPECT_EQ(scrubbed->contexts[0].second[0].second, "***");
    EXPECT_EQ(scrubbed->contexts[0].second[1].second, "/home/<user>/x");
}

} // namespace
} // namespace ondrel
