#pragma once

// The local message store on real files in a temp folder: the messages database, a document
// file with the old message store and the cursor positions, and a pending-ids reader the test
// sets. `restart` reopens everything from the same files.
#include "data/core/data_core_test_fixture.h"
#include "data/core/drift_store.h"
#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/message_store_fixture.h"
#include "data/messages/store/messages_database.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/sqlite/sqlite_test_fixture.h"

#include <atomic>
#include <sqlite3.h>

namespace ondrel::message_store_testing {

template <typename T> T run(QCoro::Task<T> task)
{
    return sqlite::testing::run(std::move(task));
}

// Records the most values any statement run on the database's connection had to bind.
class BoundValueProbe
{
public:
    explicit BoundValueProbe(const std::shared_ptr<sqlite::Database>& db) : m_db(db)
    {
        auto* most = &m_most;
        run(db->run<int>([most](sqlite::Connection& c) -> sqlite::SqlResult<int> {
            sqlite3_trace_v2(
                c.handle(), SQLITE_TRACE_STMT,
                [](unsigned, void* context, void* statement, void*) -> int {
                    auto* counter = static_cast<std::atomic<int>*>(context);
                    const int bound =
                        sqlite3_bind_parameter_count(static_cast<sqlite3_stmt*>(statement));
                    int seen = counter->load();
                    while (bound > seen && !counter->compare_exchange_weak(seen, bound)) {
                    }
                    return 0;
                },
                most);
            return 0;
        }));
    }
    ~BoundValueProbe()
    {
        run(m_db->run<int>([](sqlite::Connection& c) -> sqlite::SqlResult<int> {
            sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
            return 0;
        }));
    }
    int most() const { return m_most.load(); }

private:
    std::shared_ptr<sqlite::Database> m_db;
    std::atomic<int> m_most{0};
};

class LocalMessageStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { open(); }
    void TearDown() override { close(); }

    void open()
    {
        db = messages_db::open(folder.path(), clock);
        auto docs =
            run(docstore::DocumentDatabase::open(folder.path() + QStringLiteral("/ondrel_v2.db")));
        ASSERT_TRUE(docs.has_value());
        document = *docs;
        cursors = std::make_shared<LocalRequestTimeInfoDataSourceImpl>(document);
        store = LocalMessageDataSourceImpl::create(
            {.database = db,
             .legacyDatabase = document,
             .documentCursors = cursors,
             .pendingIds = [this]() -> QCoro::Task<Result<QSet<QString>>> {
                 return pendingIdsAnswer(pendingIds);
             },
             .logger = nullptr},
            clock);
        run(store->legacyCarriedOver());
    }
    void close()
    {
        if (store) {
            run(store->dispose());
            store.reset();
        }
        cursors.reset();
        if (db) {
            run(db->close());
            db.reset();
        }
        if (!document.isNull()) {
            run(document.close());
            document = {};
        }
    }
    void restart()
    {
        close();
        open();
    }
    static QCoro::Task<Result<QSet<QString>>> pendingIdsAnswer(Result<QSet<QString>> answer)
    {
        co_return answer;
    }

    void settle() { sqlite::testing::settle(db); }
    qint64 scalar(const char* sql)
    {
        settle();
        sqlite::testing::RawConnection raw(driftStorePath(folder.path(), DriftStore::messages));
        return raw.scalar(sql);
    }
    Message stored(const QString& id)
    {
        auto read = run(store->read(id));
        EXPECT_TRUE(read.has_value());
        EXPECT_TRUE(read && read->has_value()) << id.toStdString();
        return read && *read ? **read : Message{};
    }
    void write(QList<Message> messages)
    {
        auto failed = run(store->bulkUpsert(std::move(messages)));
        ASSERT_FALSE(failed.has_value()) << failed->message.toStdString();
    }

    testing::RecordedLogs logs;
    testkit::TempFolder folder;
    VirtualClock clock;
    std::shared_ptr<sqlite::Database> db;
    docstore::DocumentDatabase document;
    std::shared_ptr<LocalRequestTimeInfoDataSourceImpl> cursors;
    std::shared_ptr<LocalMessageDataSourceImpl> store;
    Result<QSet<QString>> pendingIds = QSet<QString>{};
};

} // namespace ondrel::message_store_testing
