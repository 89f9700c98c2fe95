#pragma once

#include "platform/sqlite/connection.h"

namespace ondrel::sqlite {

// Set-up routines run on a store's raw connection as soon as its worker opened the file.

// Write-ahead log with synchronous mode NORMAL (a store that checkpoints on its own schedule).
SqlResult<void> configureWriteAheadLog(Connection& connection);
// Write-ahead log; the synchronous mode stays at the library's default.
SqlResult<void> configureWriteAheadLogWithDefaultSync(Connection& connection);

} // namespace ondrel::sqlite
