#pragma once

#include "platform/async/clock.h"
#include "platform/sqlite/database.h"

#include <memory>

namespace ondrel {

// The file of the recorded audio of file takes ("ondrel_bytes_packets", version 1, SQLite's
// default journal): one row per pending message. A newer file and an upgrade without a step are
// refused, never emptied: the takes are unsent recordings.
namespace bytes_packets_db {

inline constexpr int kSchemaVersion = 1;

QString tableName(); // "bytes_packets"
const sqlite::TableDecl& table();
sqlite::Schema schema();
std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock);

} // namespace bytes_packets_db

} // namespace ondrel
