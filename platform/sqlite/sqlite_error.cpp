#include "platform/sqlite/sqlite_error.h"

namespace ondrel::sqlite {

SqliteError SqliteError::fromSqlite(int code, QString message, QString sql)
{
    SqliteError error;
    error.kind = Kind::Sqlite;
    error.code = code;
    error.message = std::move(message);
    error.sql = std::move(sql);
    return error;
}

SqliteError SqliteError::closed(const QString& databaseName)
{
    SqliteError error;
    error.kind = Kind::Closed;
    error.databaseName = databaseName;
    error.message = databaseName + QStringLiteral(" is closed");
    return error;
}

SqliteError SqliteError::state(QString message)
{
    SqliteError error;
    error.kind = Kind::State;
    error.message = std::move(message);
    return error;
}

SqliteError SqliteError::mapping(QString message)
{
    SqliteError error;
    error.kind = Kind::Mapping;
    error.message = std::move(message);
    return error;
}

SqliteError SqliteError::io(QString message)
{
    SqliteError error;
    error.kind = Kind::Io;
    error.message = std::move(message);
    return error;
}

SqliteError SqliteError::schemaChangeFailure(QString databaseName, std::optional<int> fromVersion,
                                             std::optional<int> toVersion, SqliteError cause)
{
    SqliteError error;
    error.kind = Kind::SchemaChange;
    error.databaseName = std::move(databaseName);
    error.fromVersion = fromVersion;
    error.toVersion = toVersion;
    error.message = cause.toString();
    error.cause = std::make_shared<const SqliteError>(std::move(cause));
    return error;
}

QString SqliteError::toString() const
{
    switch (kind) {
    case Kind::Sqlite:
        return QStringLiteral("SQLite error %1: %2").arg(code).arg(message);
    case Kind::SchemaChange: {
        const QString label =
            !fromVersion && !toVersion
                ? QStringLiteral("onCreate")
                : QStringLiteral("v%1 -> v%2")
                      .arg(fromVersion ? QString::number(*fromVersion) : QStringLiteral("null"),
                           toVersion ? QString::number(*toVersion) : QStringLiteral("null"));
        return QStringLiteral("DriftSchemaChangeFailure(") + databaseName + QStringLiteral(", ") +
               label + QStringLiteral("): ") + (cause ? cause->toString() : message);
    }
    case Kind::State:
    case Kind::Closed:
    case Kind::Mapping:
    case Kind::Io:
        return message;
    }
    return message;
}

bool operator==(const SqliteError& a, const SqliteError& b)
{
    const bool sameCause = (!a.cause && !b.cause) || (a.cause && b.cause && *a.cause == *b.cause);
    return a.kind == b.kind && a.code == b.code && a.message == b.message && a.sql == b.sql &&
           a.databaseName == b.databaseName && a.fromVersion == b.fromVersion &&
           a.toVersion == b.toVersion && sameCause;
}

std::optional<int> resultCode(const SqliteError& error)
{
    if (error.kind != SqliteError::Kind::Sqlite) {
        return std::nullopt;
    }
    return error.primaryCode();
}

bool isSchemaShapedFailure(const SqliteError& error)
{
    return resultCode(error) == 1;
}

bool isLockFailure(const SqliteError& error)
{
    const auto code = resultCode(error);
    return code == 5 || code == 6;
}

bool isCorruptionFailure(const SqliteError& error)
{
    const auto code = resultCode(error);
    return code == 11 || code == 26;
}

} // namespace ondrel::sqlite
