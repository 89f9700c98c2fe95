#include "data/core/sqlite_error_cause.h"

namespace ondrel {

OndrelError ondrelErrorFromSqlite(const sqlite::SqliteError& error)
{
    OndrelError converted;
    converted.message = error.toString();
    converted.type = OndrelErrorType::unknown;
    converted.code = -1;
    converted.cause = std::make_shared<SqliteErrorCause>(error);
    return converted;
}

const sqlite::SqliteError* sqliteErrorOf(const OndrelError& error)
{
    if (const auto* cause = dynamic_cast<const SqliteErrorCause*>(error.cause.get())) {
        return &cause->error();
    }
    return nullptr;
}

} // namespace ondrel
