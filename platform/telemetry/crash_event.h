#pragma once

#include <QList>
#include <QString>
#include <any>
#include <optional>
#include <utility>
#include <vector>

namespace ondrel::telemetry {

enum class CrashLevel { debug, info, warning, error, fatal };
QString crashLevelName(CrashLevel level);

struct Breadcrumb
{
    QString message = {};
    CrashLevel level = CrashLevel::info;
    // Milliseconds since the epoch, UTC.
    qint64 timestampMs = 0;
};

struct StackFrame
{
    QString absolutePath = {};
    QString fileName = {};
    QString function = {};
    int line = 0;
};

struct ExceptionInfo
{
    QString type = {};
    QString value = {};
    QString stackTrace = {};
    QList<StackFrame> frames = {};
};

// Named groups of key-value pairs ("log_context" -> {cause: ..., id: ...}).
using CrashContextValues = std::vector<std::pair<QString, QString>>;
using CrashContexts = std::vector<std::pair<QString, CrashContextValues>>;

// One crash report as it is about to be kept or sent.
struct CrashEvent
{
    QString eventId = {};
    qint64 timestampMs = 0;
    CrashLevel level = CrashLevel::error;
    // Set for a message event.
    QString message = {};
    // Set for an exception event.
    std::optional<ExceptionInfo> exception = {};
    // Stack frames of other threads, when a native handler supplies them.
    QList<QList<StackFrame>> threads = {};
    QString transaction = {};
    QList<Breadcrumb> breadcrumbs = {};
    CrashContexts contexts = {};
    // The error object behind the event, for filters of the layers above (this layer does not
    // know its type).
    std::any thrownError = {};
};

} // namespace ondrel::telemetry
