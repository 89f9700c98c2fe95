#pragma once

#include "platform/sqlite/companion.h"
#include "platform/sqlite/database.h"

#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel {

// Runs `inserts` in one transaction on the database's worker, announcing writes to `table`;
// answers how many statements ran. The legacy carry-overs of the unsent-work stores use it.
QCoro::Task<sqlite::SqlResult<int>> insertRows(std::shared_ptr<sqlite::Database> database,
                                               std::vector<sqlite::BoundStatement> inserts,
                                               QString table);

} // namespace ondrel
