#include "platform/telemetry/local_crash_reporter.h"

#include "platform/telemetry/telemetry_folder.h"

#include <QDir>
#include <nlohmann/json.hpp>

namespace ondrel::telemetry {

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString& text)
{
    return text.toStdString();
}

Json framesJson(const QList<StackFrame>& frames)
{
    Json list = Json::array();
    for (const StackFrame& frame : frames) {
        list.push_back(Json{{"abs_path", utf8(frame.absolutePath)},
                            {"filename", utf8(frame.fileName)},
                            {"function", utf8(frame.function)},
                            {"lineno", frame.line}});
    }
    return list;
}

} // namespace

LocalCrashReporter::LocalCrashReporter(const QString& folder, const Clock& clock)
    : CrashReporterBase(clock),
      m_file(QDir(folder).filePath(QString::fromLatin1(kCrashReportsFileName)))
{}

void LocalCrashReporter::deliver(const CrashEvent& event)
{
    Json line = Json::object();
    line["event_id"] = utf8(event.eventId);
    line["timestamp"] = utf8(isoUtcMs(event.timestampMs));
    line["level"] = utf8(crashLevelName(event.level));
    if (!event.message.isEmpty()) {
        line["message"] = utf8(event.message);
    }
    if (event.exception) {
        line["exception"] = Json{{"type", utf8(event.exception->type)},
                                 {"value", utf8(event.exception->value)},
                                 {"stacktrace", utf8(event.exception->stackTrace)},
                                 {"frames", framesJson(event.exception->frames)}};
    }
    if (!event.threads.isEmpty()) {
        Json threads = Json::array();
        for (const auto& frames : event.threads) {
            threads.push_back(framesJson(frames));
        }
        line["threads"] = std::move(threads);
    }
    line["transaction"] = utf8(event.transaction);
    Json breadcrumbs = Json::array();
    for (const Breadcrumb& crumb : event.breadcrumbs) {
        breadcrumbs.push_back(Json{{"timestamp", utf8(isoUtcMs(crumb.timestampMs))},
                                   {"level", utf8(crashLevelName(crumb.level))},
                                   {"message", utf8(crumb.message)}});
    }
    line["breadcrumbs"] = std::move(breadcrumbs);
    Json contexts = Json::object();
    for (const auto& [name, values] : event.contexts) {
        Json group = Json::object();
        for (const auto& [key, value] : values) {
            group[utf8(key)] = utf8(value);
        }
        contexts[utf8(name)] = std::move(group);
    }
    line["contexts"] = std::move(contexts);
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    m_file.append(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace ondrel::telemetry
