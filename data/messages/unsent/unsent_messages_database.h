#pragma once

#include "platform/async/clock.h"
#include "platform/sqlite/database.h"

#include <memory>

namespace ondrel {

// The file of the composer's drafts ("ondrel_unsent_messages", version 1, SQLite's default
// journal). Any change of the stored version is refused and the file left as it is: drafts are
// never dropped to open.
namespace unsent_messages_db {

inline constexpr int kSchemaVersion = 1;

QString tableName(); // "unsent_messages"
const sqlite::TableDecl& table();
sqlite::Schema schema();
std::shared_ptr<sqlite::Database> open(const QString& folder, Clock& clock);

} // namespace unsent_messages_db

} // namespace ondrel
