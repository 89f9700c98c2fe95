#pragma once

#include "domain/core/ondrel_logger.h"
#include "platform/telemetry/crash_reporter.h"
#include "utils/log_tree.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace ondrel {

// The application's named logger. Where each line goes:
//
//   level | log tree | crash report                          | remote debug log (when on)
//   d     | "D"      | each of `breadCrumbs` as an error crumb | message
//   i     | "I"      | -                                       | -
//   w     | "W"      | the message as a warning crumb          | message
//   e     | "E"      | crumbs, transaction, a message or       | message
//         |          | exception event with "log_context"      |
//
// An error line whose cause (else error) the crash-report filter refuses is written as a warning
// with " Cause:" and the cause text instead, and reported nowhere. A debug-only logger drops its
// d and i lines. Every text is masked for secrets before it leaves the logger, and no call ever
// fails towards its caller. Which levels reach the console or a file is decided by what start-up
// plants in the LogTree (the console tree for "E" alone).
class OndrelLoggerImpl final : public OndrelLogger
{
public:
    explicit OndrelLoggerImpl(QString tag);
    static std::shared_ptr<OndrelLoggerImpl> debugOnly(QString tag);

    void d(const QString& message, const DebugDetails& details = {}) override;
    void i(const QString& message) override;
    void w(const QString& message, const WarningDetails& details = {}) override;
    void e(const QString& message, const ErrorDetails& details = {}) override;

    const QString& tag() const { return m_tag; }
    bool isDebugOnly() const { return m_debugOnly; }

    // The crash reporter every logger of the process reports to; none by default.
    static void setCrashReporter(std::shared_ptr<telemetry::CrashReporter> reporter);
    static std::shared_ptr<telemetry::CrashReporter> crashReporter();

    // The remote debug log: while on, the messages of d, w and e lines are buffered and handed to
    // the uploader in batches of 101 lines. Off until a signed-in user's configuration turns it on.
    static void setRemoteLogEnabled(bool enabled);
    static bool remoteLogEnabled();
    using RemoteLogUploader = std::function<void(const QStringList& lines)>;
    // Set by the REST layer once it can post "/log/debug"; a batch due while none is set is
    // dropped with the error line "Failed to send logs to api".
    static void setRemoteLogUploader(RemoteLogUploader uploader);
    static QStringList bufferedRemoteLines();
    static void clearRemoteBuffer();
    static void bufferApiLogMessage(const QString& message);

    // The text of a cause in a log line: cut to 1000 characters followed by "…".
    static QString describeCause(const QString& causeText);

private:
    struct DebugOnlyTag
    {
    };
    OndrelLoggerImpl(QString tag, DebugOnlyTag);

    void toTree(LogLevel level, const QString& message, const LoggedError& ex,
                const QString& stackTrace) const;

    QString m_tag;
    bool m_debugOnly = false;
};

} // namespace ondrel
