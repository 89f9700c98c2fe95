#include "data/messages/unsent/insert_rows.h"

namespace ondrel {

QCoro::Task<sqlite::SqlResult<int>> insertRows(std::shared_ptr<sqlite::Database> database,
                                               std::vector<sqlite::BoundStatement> inserts,
                                               QString table)
{
    // Bound to a name first: g++ 12 destroys a capturing temporary inside co_await twice.
    std::function<sqlite::SqlResult<int>(sqlite::Connection&)> body =
        [inserts = std::move(inserts),
         table = std::move(table)](sqlite::Connection& connection) -> sqlite::SqlResult<int> {
        for (const sqlite::BoundStatement& insert : inserts) {
            auto done = connection.execute(insert.sql, insert.values, sqlite::writesTo(table));
            if (!done) {
                return std::unexpected(done.error());
            }
        }
        return int(inserts.size());
    };
    auto job = database->transaction<int>(std::move(body));
    co_return co_await job;
}

} // namespace ondrel
