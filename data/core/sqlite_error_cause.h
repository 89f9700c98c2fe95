#pragma once

#include "domain/core/result.h"
#include "platform/sqlite/sqlite_error.h"

namespace ondrel {

// An SQLite layer failure carried as the cause of an error value, so callers can still ask for
// its result code (a lock, a damaged file) after the conversion.
class SqliteErrorCause final : public ErrorCause
{
public:
    explicit SqliteErrorCause(sqlite::SqliteError error) : m_error(std::move(error)) {}
    QString toString() const override { return m_error.toString(); }
    QString typeName() const override { return QStringLiteral("SqliteError"); }
    const sqlite::SqliteError& error() const { return m_error; }

private:
    sqlite::SqliteError m_error;
};

// The error value of a storage failure: type unknown, code -1, the failure's text as message.
OndrelError ondrelErrorFromSqlite(const sqlite::SqliteError& error);
// The SQLite failure behind an error value, when there is one.
const sqlite::SqliteError* sqliteErrorOf(const OndrelError& error);

template <typename T> Result<T> toResult(sqlite::SqlResult<T> result)
{
    if (!result) {
        return failure(ondrelErrorFromSqlite(result.error()));
    }
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        return std::move(*result);
    }
}

} // namespace ondrel
