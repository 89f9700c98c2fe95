#include "platform/sqlite/write_ahead_log.h"

namespace ondrel::sqlite {

namespace {

SqlResult<void> configure(Connection& connection, bool setSynchronous)
{
    auto mode = connection.selectValue(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!mode) {
        // The connection keeps its journal; a damaged file shows itself on the next statement.
        return {};
    }
    const auto text = mode->toText();
    if (!text || text->toLower() != QStringLiteral("wal")) {
        return {}; // an in-memory database answers "memory"
    }
    if (setSynchronous) {
        if (auto set = connection.executeScript(QStringLiteral("PRAGMA synchronous = NORMAL"));
            !set) {
            return set;
        }
    }
    if (auto set = connection.executeScript(QStringLiteral("PRAGMA checkpoint_fullfsync = ON"));
        !set) {
        return set;
    }
    // The log is truncated back to at most 4 MiB after a checkpoint.
    return connection.executeScript(QStringLiteral("PRAGMA journal_size_limit = 4194304"));
}

} // namespace

SqlResult<void> configureWriteAheadLog(Connection& connection)
{
    return configure(connection, true);
}

SqlResult<void> configureWriteAheadLogWithDefaultSync(Connection& connection)
{
    return configure(connection, false);
}

} // namespace ondrel::sqlite
