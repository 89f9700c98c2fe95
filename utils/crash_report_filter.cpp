#include "utils/crash_report_filter.h"

#include "utils/secret_masking.h"

#include <QDir>
#include <QRegularExpression>
#include <any>

namespace ondrel {

namespace {

// A transport failure, also when carried as the cause of an error value (at any depth).
bool isTransportFailure(const ErrorCause* error)
{
    for (int depth = 0; error && depth < 16; ++depth) {
        if (error->isTransportFailure()) {
            return true;
        }
        const OndrelError* wrapped = error->asOndrelError();
        error = wrapped ? wrapped->cause.get() : nullptr;
    }
    return false;
}

// Questions the filter asks of an error value's cause rather than of the value itself.
template <class Question> bool judgedByCause(const ErrorCause* error, Question question)
{
    for (int depth = 0; error && depth < 16; ++depth) {
        const OndrelError* wrapped = error->asOndrelError();
        if (!wrapped) {
            return question(*error);
        }
        error = wrapped->cause.get();
    }
    return false;
}

bool shouldLog(const ErrorCause* error, int depth)
{
    if (!error || depth > 16) {
        return true;
    }
    // No connection, time-outs, cancelled requests, the open breaker; also an audio source or
    // identity-provider failure that wraps one (their causes answer for them).
    if (isTransportFailure(error)) {
        return false;
    }
    // A token-refresh failure is judged by what it wraps, unless the grant was rejected.
    if (CausePtr inner = error->judgedCause()) {
        if (error->isExpectedFailure()) {
            return false;
        }
        return shouldLog(inner.get(), depth + 1);
    }
    if (judgedByCause(error, [](const ErrorCause& c) { return c.isExpectedFailure(); })) {
        return false;
    }
    if (std::optional<int> status = httpStatusOf(error);
        status && !isReportableHttpStatus(*status)) {
        return false;
    }
    if (judgedByCause(error, [](const ErrorCause& c) { return c.wasHandledByInterceptor(); })) {
        return false;
    }
    return true;
}

bool isIdentifier(const QString& segment)
{
    static const QRegularExpression uuid(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    static const QRegularExpression hexId(QStringLiteral("^[0-9a-fA-F]{24,}$"));
    static const QRegularExpression numeric(QStringLiteral("^\\d+$"));
    static const QRegularExpression opaque(QStringLiteral("^(?=.*\\d)[A-Za-z0-9_-]{16,}$"));
    return uuid.match(segment).hasMatch() || hexId.match(segment).hasMatch() ||
           numeric.match(segment).hasMatch() || opaque.match(segment).hasMatch();
}

QString scrub(const QString& text)
{
    return maskSecrets(redactUserPaths(text));
}

void scrubFrames(QList<telemetry::StackFrame>& frames)
{
    for (auto& frame : frames) {
        frame.absolutePath = redactUserPaths(frame.absolutePath);
        frame.fileName = redactUserPaths(frame.fileName);
    }
}

} // namespace

bool shouldLogToSentry(const ErrorCause* error)
{
    return shouldLog(error, 0);
}

bool shouldLogToSentry(const CausePtr& error)
{
    return shouldLog(error.get(), 0);
}

bool shouldLogToSentry(const OndrelError& error)
{
    const OndrelErrorCause wrapped(error);
    return shouldLog(&wrapped, 0);
}

std::optional<int> httpStatusOf(const ErrorCause* error)
{
    for (int depth = 0; error && depth < 16; ++depth) {
        const OndrelError* wrapped = error->asOndrelError();
        if (!wrapped) {
            return error->httpStatus();
        }
        if (wrapped->code >= 100 && wrapped->code <= 599) {
            return wrapped->code;
        }
        error = wrapped->cause.get();
    }
    return std::nullopt;
}

std::optional<int> httpStatusOf(const OndrelError& error)
{
    const OndrelErrorCause wrapped(error);
    return httpStatusOf(&wrapped);
}

bool isReportableHttpStatus(int status)
{
    switch (status) {
    case 401:
    case 403:
    case 404:
    case 410:
    case 429:
    case 502:
    case 503:
    case 504:
        return false;
    default:
        return true;
    }
}

bool shouldReportHttpFailure(const ErrorCause& failure)
{
    if (failure.isTransportFailure()) {
        return false;
    }
    const std::optional<int> status = failure.httpStatus();
    return !status || isReportableHttpStatus(*status);
}

QString redactPathIds(const QString& path)
{
    QStringList segments = path.split(QLatin1Char('/'));
    for (QString& segment : segments) {
        if (isIdentifier(segment)) {
            segment = QStringLiteral(":id");
        }
    }
    return segments.join(QLatin1Char('/'));
}

QString redactUserPaths(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    QString out = text;
    const QString home = QDir::homePath();
    // A home of "/" (service accounts) would turn every path into "~".
    if (home.size() > 1) {
        out.replace(home, QStringLiteral("~"), Qt::CaseSensitive);
        const QString native = QDir::toNativeSeparators(home);
        if (native != home) {
            out.replace(native, QStringLiteral("~"), Qt::CaseInsensitive);
        }
    }
    static const QRegularExpression others(
        QStringLiteral(
            R"re((/home/|/Users/)([^/\s"':]+)|([A-Za-z]:[\\/](?:Users|Documents and Settings)[\\/])([^\\/"':\r\n]+?)(?=[\\/"']|$))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype last = 0;
    auto it = others.globalMatch(out);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(out).mid(last, match.capturedStart() - last);
        // Unix homes end at a space; Windows user names may contain one.
        result += (match.hasCaptured(1) && !match.captured(1).isEmpty() ? match.captured(1)
                                                                        : match.captured(3)) +
                  QStringLiteral("<user>");
        last = match.capturedEnd();
    }
    result += QStringView(out).mid(last);
    return result;
}

std::optional<QString> sentryNativeDatabasePath()
{
    const QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty()) {
        return std::nullopt;
    }
    return base + QStringLiteral("\\com.halvent\\ondrel_app\\sentry-native");
}

QStringList framePaths(const telemetry::CrashEvent& event)
{
    QStringList paths;
    auto collect = [&paths](const QList<telemetry::StackFrame>& frames) {
        for (const auto& frame : frames) {
            if (!frame.absolutePath.isEmpty()) {
                paths << frame.absolutePath;
            } else if (!frame.fileName.isEmpty()) {
                paths << frame.fileName;
            }
        }
    };
    if (event.exception) {
        collect(event.exception->frames);
    }
    for (const auto& thread : event.threads) {
        collect(thread);
    }
    return paths;
}

bool areBrowserExtensionFrames(const QStringList& paths)
{
    if (paths.isEmpty()) {
        return false;
    }
    static const QStringList prefixes{
        QStringLiteral("chrome-extension://"), QStringLiteral("moz-extension://"),
        QStringLiteral("safari-extension://"), QStringLiteral("safari-web-extension://"),
        QStringLiteral("ms-browser-extension://")};
    for (const QString& path : paths) {
        bool matches = false;
        for (const QString& prefix : prefixes) {
            matches = matches || path.startsWith(prefix);
        }
        if (!matches) {
            return false;
        }
    }
    return true;
}

bool areDatabaseWorkerFrames(const QStringList& paths)
{
    if (paths.isEmpty()) {
        return false;
    }
    for (const QString& path : paths) {
        if (!path.endsWith(QLatin1String(kDatabaseWorkerScript))) {
            return false;
        }
    }
    return true;
}

bool isBrowserExtensionEvent(const telemetry::CrashEvent& event)
{
    return areBrowserExtensionFrames(framePaths(event));
}

bool isDatabaseWorkerEvent(const telemetry::CrashEvent& event)
{
    return areDatabaseWorkerFrames(framePaths(event));
}

bool isNonReportableFailureEvent(const telemetry::CrashEvent& event)
{
    if (!event.thrownError.has_value()) {
        return false;
    }
    if (const auto* cause = std::any_cast<CausePtr>(&event.thrownError)) {
        return *cause && !shouldLogToSentry(*cause);
    }
    if (const auto* error = std::any_cast<OndrelError>(&event.thrownError)) {
        return !shouldLogToSentry(*error);
    }
    return false;
}

std::optional<telemetry::CrashEvent> crashEventFilter(telemetry::CrashEvent event)
{
    if (isBrowserExtensionEvent(event) || isNonReportableFailureEvent(event) ||
        isDatabaseWorkerEvent(event)) {
        return std::nullopt;
    }
    event.message = scrub(event.message);
    event.transaction = scrub(event.transaction);
    if (event.exception) {
        event.exception->value = scrub(event.exception->value);
        event.exception->stackTrace = redactUserPaths(event.exception->stackTrace);
        scrubFrames(event.exception->frames);
    }
    for (auto& thread : event.threads) {
        scrubFrames(thread);
    }
    for (auto& crumb : event.breadcrumbs) {
        crumb.message = scrub(crumb.message);
    }
    for (auto& [name, values] : event.contexts) {
        for (auto& [key, value] : values) {
            value = isSensitiveKey(key) ? kMaskedSecret.toString() : scrub(value);
        }
    }
    return event;
}

} // namespace ondrel
