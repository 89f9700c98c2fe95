#include "utils/log_tree.h"

namespace ondrel {

QChar logLevelLetter(LogLevel level)
{
    switch (level) {
    case LogLevel::verbose:
        return QLatin1Char('V');
    case LogLevel::debug:
        return QLatin1Char('D');
    case LogLevel::info:
        return QLatin1Char('I');
    case LogLevel::warning:
        return QLatin1Char('W');
    case LogLevel::error:
        return QLatin1Char('E');
    }
    return QLatin1Char('D');
}

std::mutex& LogTree::mutex()
{
    static std::mutex m;
    return m;
}

std::vector<LogTree::Planted>& LogTree::planted()
{
    // Never destroyed: loggers may still run during static destruction.
    static auto* nodes = new std::vector<Planted>();
    return *nodes;
}

void LogTree::plant(std::shared_ptr<LogTreeNode> node, QList<LogLevel> levels)
{
    std::lock_guard lock(mutex());
    planted().push_back(Planted{std::move(node), std::move(levels)});
}

void LogTree::uproot(const std::shared_ptr<LogTreeNode>& node)
{
    std::lock_guard lock(mutex());
    std::erase_if(planted(), [&](const Planted& p) { return p.node == node; });
}

void LogTree::uprootAll()
{
    std::lock_guard lock(mutex());
    planted().clear();
}

void LogTree::log(const LogLine& line)
{
    std::vector<std::shared_ptr<LogTreeNode>> targets;
    {
        std::lock_guard lock(mutex());
        for (const Planted& p : planted()) {
            if (p.levels.contains(line.level)) {
                targets.push_back(p.node);
            }
        }
    }
    // Outside the lock: a node may log itself (a failing file write).
    for (const auto& node : targets) {
        node->log(line);
    }
}

} // namespace ondrel
