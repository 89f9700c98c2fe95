#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ondrel {

// An error handed to a log line: an error value, any cause, or a caught exception.
class LoggedError
{
public:
    LoggedError() = default;
    LoggedError(std::nullptr_t) {}
    LoggedError(CausePtr cause) : m_cause(std::move(cause)) {}
    LoggedError(const OndrelError& error) : m_cause(causeFrom(error)) {}
    LoggedError(const std::exception& exception) : m_cause(causeFrom(exception)) {}

    explicit operator bool() const { return m_cause != nullptr; }
    const CausePtr& cause() const { return m_cause; }
    QString toString() const { return m_cause ? m_cause->toString() : QStringLiteral("null"); }

private:
    CausePtr m_cause;
};

// Keys and values describing an error line, in the order given.
using LogContext = std::vector<std::pair<QString, QString>>;

struct DebugDetails
{
    // Each becomes a crash-report breadcrumb.
    QStringList breadCrumbs = {};
    LoggedError ex = {};
    QString stackTrace = {};
};

struct WarningDetails
{
    LoggedError ex = {};
    QString stackTrace = {};
};

struct ErrorDetails
{
    QStringList breadCrumbs = {};
    // The error that explains the failure.
    LoggedError cause = {};
    LogContext context = {};
    // The error that was caught.
    LoggedError ex = {};
    QString stackTrace = {};
};

// The named logger every class logs through (`log.d(...)`, `log.e("Failed", {.cause = error})`).
// Lines never carry secrets: the implementation masks credentials in every text it is handed,
// but callers still log ids and sizes, never whole records or headers.
class OndrelLogger
{
public:
    virtual ~OndrelLogger() = default;

    virtual void d(const QString& message, const DebugDetails& details = {}) = 0;
    virtual void i(const QString& message) = 0;
    virtual void w(const QString& message, const WarningDetails& details = {}) = 0;
    virtual void e(const QString& message, const ErrorDetails& details = {}) = 0;
};

} // namespace ondrel
