#pragma once

#include "domain/core/logger_factory.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

namespace ondrel::testing_support {

// Installs a logger factory that keeps every line ("<level> <tag>: <message>"), and removes it
// again when destroyed.
class RecordedLog
{
public:
    RecordedLog()
    {
        auto lines = m_lines;
        LoggerFactory::setFactory([lines](const QString& tag) -> std::shared_ptr<OndrelLogger> {
            return std::make_shared<Logger>(tag, lines);
        });
    }
    ~RecordedLog() { LoggerFactory::setFactory(nullptr); }
    RecordedLog(const RecordedLog&) = delete;
    RecordedLog& operator=(const RecordedLog&) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(m_lines->mutex);
        return m_lines->lines;
    }
    // Lines that contain `part`.
    QStringList matching(const QString& part) const { return lines().filter(part); }
    // Every recorded text, errors included, to search for what must not appear.
    QString allText() const { return lines().join(QLatin1Char('\n')); }
    void clear()
    {
        std::lock_guard lock(m_lines->mutex);
        m_lines->lines.clear();
    }

private:
    struct Lines
    {
        std::mutex mutex;
        QStringList lines;
    };

    class Logger final : public OndrelLogger
    {
    public:
        Logger(QString tag, std::shared_ptr<Lines> lines)
            : m_tag(std::move(tag)), m_lines(std::move(lines))
        {}
        void d(const QString& message, const DebugDetails& details) override
        {
            add("d", message, details.ex ? details.ex.toString() : QString());
        }
        void i(const QString& message) override { add("i", message, {}); }
        void w(const QString& message, const WarningDetails& details) override
        {
            add("w", message, details.ex ? details.ex.toString() : QString());
        }
        void e(const QString& message, const ErrorDetails& details) override
        {
            QString extra = details.cause ? details.cause.toString() : QString();
            if (details.ex) {
                extra += QLatin1Char(' ') + details.ex.toString();
            }
            add("e", message, extra);
        }

    private:
        void add(const char* level, const QString& message, const QString& extra)
        {
            std::lock_guard lock(m_lines->mutex);
            QString line =
                QLatin1String(level) + QLatin1Char(' ') + m_tag + QStringLiteral(": ") + message;
            if (!extra.isEmpty()) {
                line += QStringLiteral(" | ") + extra;
            }
            m_lines->lines.push_back(line);
        }

        QString m_tag;
        std::shared_ptr<Lines> m_lines;
    };

    std::shared_ptr<Lines> m_lines = std::make_shared<Lines>();
};

} // namespace ondrel::testing_support
