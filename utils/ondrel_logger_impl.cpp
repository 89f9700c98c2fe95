#include "utils/ondrel_logger_impl.h"

#include "utils/crash_report_filter.h"
#include "utils/log_text.h"
#include "utils/secret_masking.h"

#include <QRegularExpression>
#include <algorithm>
#include <mutex>

namespace ondrel {

namespace {

struct LoggerState
{
    std::mutex mutex;
    std::shared_ptr<telemetry::CrashReporter> reporter;
    bool remoteLogEnabled = false;
    OndrelLoggerImpl::RemoteLogUploader uploader;
    QStringList buffer;

    static LoggerState& instance()
    {
        // Never destroyed: loggers may run during static destruction.
        static auto* state = new LoggerState();
        return *state;
    }
};

constexpr qsizetype kRemoteBatchThreshold = 100;
constexpr qsizetype kMaxCauseLength = 1000;

std::shared_ptr<telemetry::CrashReporter> reporter()
{
    auto& state = LoggerState::instance();
    std::lock_guard lock(state.mutex);
    return state.reporter;
}

bool remoteOn()
{
    auto& state = LoggerState::instance();
    std::lock_guard lock(state.mutex);
    return state.remoteLogEnabled;
}

QString maskedErrorText(const LoggedError& error)
{
    return error ? maskSecrets(error.toString()) : QString();
}

// Frames of a "#n <path>(<symbol>) [<address>]" trace, for the crash report's frame list.
QList<telemetry::StackFrame> framesFromTrace(const QString& trace)
{
    static const QRegularExpression frameLine(
        QStringLiteral(R"re(^#\d+\s+([^(\[\s]+)(?:\(([^)]*)\))?)re"));
    QList<telemetry::StackFrame> frames;
    for (const QString& line : trace.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = frameLine.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        telemetry::StackFrame frame;
        frame.absolutePath = match.captured(1);
        frame.fileName = frame.absolutePath.section(QLatin1Char('/'), -1);
        frame.function = match.captured(2);
        frames.append(frame);
    }
    return frames;
}

} // namespace

OndrelLoggerImpl::OndrelLoggerImpl(QString tag) : m_tag(std::move(tag)) {}

OndrelLoggerImpl::OndrelLoggerImpl(QString tag, DebugOnlyTag)
    : m_tag(std::move(tag)), m_debugOnly(true)
{}

std::shared_ptr<OndrelLoggerImpl> OndrelLoggerImpl::debugOnly(QString tag)
{
    return std::shared_ptr<OndrelLoggerImpl>(new OndrelLoggerImpl(std::move(tag), DebugOnlyTag{}));
}

void OndrelLoggerImpl::toTree(LogLevel level, const QString& message, const LoggedError& ex,
                              const QString& stackTrace) const
{
    LogTree::log(LogLine{level, m_tag, message, maskedErrorText(ex), stackTrace});
}

void OndrelLoggerImpl::d(const QString& message, const DebugDetails& details)
{
    if (m_debugOnly) {
        return;
    }
    const QString text = maskSecrets(message);
    toTree(LogLevel::debug, text, details.ex, details.stackTrace);
    if (!details.breadCrumbs.isEmpty()) {
        if (auto crash = reporter()) {
            for (const QString& crumb : details.breadCrumbs) {
                crash->addBreadcrumb(maskSecrets(crumb), telemetry::CrashLevel::error);
            }
        }
    }
    if (remoteOn()) {
        bufferApiLogMessage(text);
    }
}

void OndrelLoggerImpl::i(const QString& message)
{
    if (m_debugOnly) {
        return;
    }
    toTree(LogLevel::info, maskSecrets(message), {}, {});
}

void OndrelLoggerImpl::w(const QString& message, const WarningDetails& details)
{
    const QString text = maskSecrets(message);
    toTree(LogLevel::warning, text, details.ex, details.stackTrace);
    if (auto crash = reporter()) {
        crash->addBreadcrumb(text, telemetry::CrashLevel::warning);
    }
    if (remoteOn()) {
        bufferApiLogMessage(text);
    }
}

void OndrelLoggerImpl::e(const QString& message, const ErrorDetails& details)
{
    const QString text = maskSecrets(message);
    const LoggedError& judged = details.cause ? details.cause : details.ex;
    const QString causeText =
        details.cause ? describeCause(maskSecrets(details.cause.toString())) : QString();

    if (!shouldLogToSentry(judged.cause())) {
        w(text + (details.cause ? QStringLiteral(" Cause:") + causeText : QString()),
          WarningDetails{.ex = details.ex, .stackTrace = details.stackTrace});
        return;
    }

    const QString treeLine = QStringLiteral("\x1B[31m") + text + QStringLiteral("\x1B[0m") +
                             (details.cause ? QStringLiteral(" Cause:") + causeText : QString()) +
                             QLatin1Char(' ') +
                             log_text::errorTail(details.breadCrumbs, details.context);
    toTree(LogLevel::error, treeLine, details.ex, details.stackTrace);

    if (auto crash = reporter()) {
        for (const QString& crumb : details.breadCrumbs) {
            crash->addBreadcrumb(maskSecrets(crumb), telemetry::CrashLevel::error);
        }
        crash->setTransaction(text);

        telemetry::CrashContextValues reportContext;
        if (details.cause) {
            reportContext.emplace_back(QStringLiteral("cause"), causeText);
        }
        for (const auto& [key, value] : log_text::maskedContext(details.context)) {
            auto existing = std::find_if(reportContext.begin(), reportContext.end(),
                                         [&](const auto& entry) { return entry.first == key; });
            if (existing != reportContext.end()) {
                existing->second = value;
            } else {
                reportContext.emplace_back(key, value);
            }
        }
        telemetry::CrashContexts contexts;
        if (!reportContext.empty()) {
            contexts.emplace_back(QStringLiteral("log_context"), std::move(reportContext));
        }

        if (!details.ex) {
            crash->captureMessage(text, telemetry::CrashLevel::error, contexts);
        } else {
            crash->addBreadcrumb(text, telemetry::CrashLevel::error);
            telemetry::ExceptionInfo exception;
            exception.type = details.ex.cause()->typeName();
            exception.value = maskedErrorText(details.ex);
            exception.stackTrace = details.stackTrace;
            exception.frames = framesFromTrace(details.stackTrace);
            crash->captureException(exception, details.ex.cause(), contexts);
        }
    }

    if (remoteOn()) {
        bufferApiLogMessage(text);
    }
}

QString OndrelLoggerImpl::describeCause(const QString& causeText)
{
    if (causeText.size() <= kMaxCauseLength) {
        return causeText;
    }
    return causeText.left(kMaxCauseLength) + QChar(0x2026);
}

void OndrelLoggerImpl::setCrashReporter(std::shared_ptr<telemetry::CrashReporter> reporter)
{
    auto& state = LoggerState::instance();
    std::lock_guard lock(state.mutex);
    state.reporter = std::move(reporter);
}

std::shared_ptr<telemetry::CrashReporter> OndrelLoggerImpl::crashReporter()
{
    return reporter();
}

void OndrelLoggerImpl::setRemoteLogEnabled(bool enabled)
{
    auto& state = LoggerState::instance();
    std::lock_guard lock(state.mutex);
    state.remoteLogEnabled = enabled;
}

bool OndrelLoggerImpl::remoteLogEnabled()
{
    return remoteOn();
}

void OndrelLoggerImpl::setRemoteLogUploader(RemoteLogUploader uploader)
{
    auto& state = LoggerState::instance();
    std::lock_guard lock(state.mutex);
    state.uploader = std::move(uploader);
}

QStringList OndrelLoggerImpl::bufferedRemoteLines()
{
    auto& state = LoggerState::instance();
    std::lock_guard lock(state.mutex);
    return state.buffer;
}

void OndrelLoggerImpl::clearRemoteBuffer()
{
    auto& state = LoggerState::instance();
    std::lock_guard lock(state.mutex);
    state.buffer.clear();
}

void OndrelLoggerImpl::bufferApiLogMessage(const QString& message)
{
    auto& state = LoggerState::instance();
    QStringList batch;
    RemoteLogUploader uploader;
    {
        std::lock_guard lock(state.mutex);
        state.buffer.append(maskSecrets(message));
        if (state.buffer.size() <= kRemoteBatchThreshold) {
            return;
        }
        batch.swap(state.buffer);
        uploader = state.uploader;
    }
    // The batch is handed on whole or dropped; it is never put back.
    QString failure;
    if (!uploader) {
        failure = QStringLiteral("no uploader is registered");
    } else {
        try {
            uploader(batch);
        } catch (const std::exception& exception) {
            failure = QString::fromUtf8(exception.what());
        } catch (...) {
            failure = QStringLiteral("unknown exception");
        }
    }
    if (!failure.isEmpty()) {
        LogTree::log(LogLine{LogLevel::error,
                             QStringLiteral("OndrelLogger"),
                             QStringLiteral("Failed to send logs to api"),
                             maskSecrets(failure),
                             {}});
    }
}

} // namespace ondrel
