#pragma once

#include "domain/core/ondrel_logger.h"

#include <QString>
#include <chrono>

namespace ondrel::audio {

// The audio package's own tagged log: its lines go to the log tree under the class's tag and
// nowhere else (no crash-report crumbs or events), so a capture that fails every few seconds does
// not flood the reports. Every text is masked for secrets first: source addresses carry the
// service token, and the media engine's own lines may repeat them.
class AudioLog
{
public:
    explicit AudioLog(QString tag) : m_tag(std::move(tag)) {}

    void d(const QString& message) const;
    void i(const QString& message) const;
    void w(const QString& message, const LoggedError& error = {}) const;
    void e(const QString& message, const LoggedError& error = {},
           const QString& stackTrace = {}) const;

    const QString& tag() const { return m_tag; }

private:
    QString m_tag;
};

// Whole milliseconds of a duration, as the package's log lines print them ("1500ms").
QString millisecondsText(std::chrono::microseconds duration);
// "true", "false".
QString flagText(bool value);
// A speed in the shortest form that reads back the same and keeps a fraction: "1.0", "0.98".
QString speedText(double speed);

} // namespace ondrel::audio
