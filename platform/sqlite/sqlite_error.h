#pragma once

#include <QString>
#include <expected>
#include <memory>
#include <optional>

namespace ondrel::sqlite {

// The one failure value of the SQLite layer. The layer sits below the product's error type, so it
// carries its own; the data layer converts it at its boundary.
struct SqliteError
{
    enum class Kind {
        // A failure reported by the SQLite library; `code` holds the extended result code.
        Sqlite,
        // The database was closed (or is closing) before the statement could run.
        Closed,
        // The store refused an operation by policy, e.g. a schema change it has no step for.
        State,
        // A schema change that left the store unopenable; `cause` holds the failure behind it.
        SchemaChange,
        // A value read from a row did not have the expected type.
        Mapping,
        // A file-system failure outside SQLite (deleting a store's files).
        Io,
    };

    Kind kind = Kind::Sqlite;
    // Extended SQLite result code for Kind::Sqlite, 0 otherwise.
    int code = 0;
    QString message;
    // The statement that failed, when there was one (never holds bound values).
    QString sql;

    // Kind::SchemaChange only.
    QString databaseName;
    std::optional<int> fromVersion;
    std::optional<int> toVersion;
    std::shared_ptr<const SqliteError> cause;

    static SqliteError fromSqlite(int code, QString message, QString sql = {});
    static SqliteError closed(const QString& databaseName);
    static SqliteError state(QString message);
    static SqliteError mapping(QString message);
    static SqliteError io(QString message);
    // `DriftSchemaChangeFailure`: no versions means the creation step failed.
    static SqliteError schemaChangeFailure(QString databaseName, std::optional<int> fromVersion,
                                           std::optional<int> toVersion, SqliteError cause);

    // The primary result code (extended code AND 0xFF).
    int primaryCode() const { return code & 0xFF; }
    bool isSchemaChangeFailure() const { return kind == Kind::SchemaChange; }

    // The text form used in logs and error values.
    QString toString() const;

    friend bool operator==(const SqliteError& a, const SqliteError& b);
};

template <typename T> using SqlResult = std::expected<T, SqliteError>;

// The primary SQLite result code of an error, or none for a failure that did not come from SQLite.
std::optional<int> resultCode(const SqliteError& error);

// A failure that a wrong schema gives (no such column, duplicate column, no such table):
// primary result code 1.
bool isSchemaShapedFailure(const SqliteError& error);

// Another connection holds the file: primary result code 5 (busy) or 6 (locked).
bool isLockFailure(const SqliteError& error);

// The file is not a database or is damaged: primary result code 11 (corrupt) or 26 (not a db).
bool isCorruptionFailure(const SqliteError& error);

} // namespace ondrel::sqlite
