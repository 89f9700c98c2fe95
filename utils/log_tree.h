#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace ondrel {

enum class LogLevel { verbose, debug, info, warning, error };
// "V", "D", "I", "W", "E".
QChar logLevelLetter(LogLevel level);

struct LogLine
{
    LogLevel level = LogLevel::debug;
    QString tag;
    QString message;
    // The text form of the caught error and its stack trace, when given.
    QString ex;
    QString stackTrace;
};

// One destination of log lines (console, file, a test's recorder).
class LogTreeNode
{
public:
    virtual ~LogTreeNode() = default;
    virtual void log(const LogLine& line) = 0;
};

// The process-wide fan-out of log lines: each line goes to every node planted for its level.
// Lines logged before anything is planted go nowhere. Safe to use from any thread.
class LogTree
{
public:
    static void plant(std::shared_ptr<LogTreeNode> node, QList<LogLevel> levels);
    static void uproot(const std::shared_ptr<LogTreeNode>& node);
    static void uprootAll();
    static void log(const LogLine& line);

private:
    struct Planted
    {
        std::shared_ptr<LogTreeNode> node;
        QList<LogLevel> levels;
    };
    static std::mutex& mutex();
    static std::vector<Planted>& planted();
};

} // namespace ondrel
