#pragma once

#include "domain/core/logger_factory.h"

#include <QString>
#include <memory>
#include <vector>

namespace ondrel::testing {

struct LoggedLine
{
    QString tag;
    char level = 'i';
    QString message;
    QString error;
    LogContext context;
};

// Installs a logger factory that records every line for the duration of a test.
class RecordedLogs
{
public:
    RecordedLogs()
    {
        auto lines = m_lines;
        LoggerFactory::setFactory([lines](const QString& tag) -> std::shared_ptr<OndrelLogger> {
            return std::make_shared<Logger>(tag, lines);
        });
    }
    ~RecordedLogs() { LoggerFactory::setFactory({}); }

    const std::vector<LoggedLine>& lines() const { return *m_lines; }
    void clear() { m_lines->clear(); }
    std::vector<LoggedLine> containing(const QString& text) const
    {
        std::vector<LoggedLine> found;
        for (const auto& line : *m_lines) {
            if (line.message.contains(text)) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    using Lines = std::shared_ptr<std::vector<LoggedLine>>;

    class Logger final : public OndrelLogger
    {
    public:
        Logger(QString tag, Lines lines) : m_tag(std::move(tag)), m_lines(std::move(lines)) {}
        void d(const QString& message, const DebugDetails& details) override
        {
            add('d', message, details.ex.toString(), {});
        }
        void i(const QString& message) override { add('i', message, {}, {}); }
        void w(const QString& message, const WarningDetails& details) override
        {
            add('w', message, details.ex ? details.ex.toString() : QString(), {});
        }
        void e(const QString& message, const ErrorDetails& details) override
        {
            add('e', message, details.ex ? details.ex.toString() : QString(), details.context);
        }

    private:
        void add(char level, const QString& message, const QString& error, LogContext context)
        {
            m_lines->push_back({m_tag, level, message, error, std::move(context)});
        }
        QString m_tag;
        Lines m_lines;
    };

    Lines m_lines = std::make_shared<std::vector<LoggedLine>>();
};

} // namespace ondrel::testing
