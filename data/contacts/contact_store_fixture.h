#pragma once

// Contacts and a store on a real file for the contact data tests.
#include "data/contacts/contacts_database.h"
#include "data/contacts/local_contact_data_source_impl.h"
#include "domain/core/logger_factory.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/sqlite/sqlite_test_fixture.h"
#include "platform/testkit/test_support.h"
#include "utils/log_tree.h"
#include "utils/ondrel_logger_factory_impl.h"
#include "utils/recording_log_tree.h"

#include <atomic>
#include <gtest/gtest.h>

namespace ondrel::contact_store_testing {

inline ContactIdentity identityOf(ContactIdentityType type, const QString& value,
                                  std::optional<QString> label = std::nullopt)
{
    return ContactIdentity{.type = type, .value = value, .label = std::move(label)};
}

// A service contact of workspace "w1".
inline Contact contactOf(const QString& id, const QString& first = QStringLiteral("Ann"),
                         const QString& last = QStringLiteral("Lee"))
{
    Contact fields;
    fields.userId = id;
    fields.hasOndrelAccount = true;
    fields.workspaceIds = {QStringLiteral("w1")};
    fields.workspaceRoles = {
        WorkspaceRole{.workspaceId = QStringLiteral("w1"), .role = QStringLiteral("member")}};
    fields.lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000);
    return Contact::make(fields, first, last, QStringLiteral("https://cdn.example.test/a.jpg"));
}

inline QStringList idsOf(const Result<QList<Contact>>& contacts)
{
    QStringList ids;
    if (contacts) {
        for (const Contact& contact : *contacts) {
            ids.append(contact.userId);
        }
    }
    return ids;
}

template <typename T> struct Collected
{
    std::vector<T> events;
    Subscription subscription;
    int done = 0;
};

template <typename T> std::shared_ptr<Collected<T>> collect(Stream<T> stream)
{
    auto collected = std::make_shared<Collected<T>>();
    collected->subscription =
        stream.listen([raw = collected.get()](const T& event) { raw->events.push_back(event); },
                      [raw = collected.get()] { ++raw->done; });
    return collected;
}

template <typename T> T run(QCoro::Task<T> task)
{
    return testkit::runTask(std::move(task));
}

// Counts the SELECTs of the contacts table the worker's connection runs, and the most values
// one statement bound.
class ContactQueryProbe
{
public:
    explicit ContactQueryProbe(const std::shared_ptr<sqlite::Database>& db) : m_db(db)
    {
        auto* counters = &m_counters;
        run(db->run<int>([counters](sqlite::Connection& c) -> sqlite::SqlResult<int> {
            sqlite3_trace_v2(
                c.handle(), SQLITE_TRACE_STMT,
                [](unsigned, void* context, void* statement, void*) -> int {
                    auto* seen = static_cast<Counters*>(context);
                    auto* stmt = static_cast<sqlite3_stmt*>(statement);
                    const QString sql = QString::fromUtf8(sqlite3_sql(stmt));
                    if (sql.startsWith(QLatin1String("SELECT")) &&
                        sql.contains(QLatin1String("FROM contacts"))) {
                        ++seen->selects;
                    }
                    const int bound = sqlite3_bind_parameter_count(stmt);
                    int most = seen->most.load();
                    while (bound > most && !seen->most.compare_exchange_weak(most, bound)) {
                    }
                    return 0;
                },
                counters);
            return 0;
        }));
    }
    ~ContactQueryProbe()
    {
        run(m_db->run<int>([](sqlite::Connection& c) -> sqlite::SqlResult<int> {
            sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
            return 0;
        }));
    }
    int selects() const { return m_counters.selects.load(); }
    int mostBound() const { return m_counters.most.load(); }

private:
    struct Counters
    {
        std::atomic<int> selects{0};
        std::atomic<int> most{0};
    };
    std::shared_ptr<sqlite::Database> m_db;
    Counters m_counters;
};

class ContactStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OndrelLoggerFactoryImpl::install();
        LogTree::plant(log, {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error});
        open();
    }
    void TearDown() override
    {
        store.reset();
        if (db) {
            run(db->close());
        }
        LogTree::uprootAll();
        LoggerFactory::setFactory({});
    }
    void open(docstore::DocumentDatabase legacy = {})
    {
        db = contacts_db::open(folder.path(), clock);
        store = LocalContactDataSourceImpl::create({.database = db, .legacyDatabase = legacy});
    }
    qint64 scalar(const QString& sql)
    {
        auto row = run(db->selectOne(sql));
        return row && *row ? (*row)->value(0).toInteger().value_or(-1) : -1;
    }
    void upsertAll(const QList<Contact>& contacts)
    {
        auto failed = run(store->bulkUpsert(contacts));
        ASSERT_FALSE(failed.has_value()) << failed->message.toStdString();
    }
    bool logged(const QString& text) const
    {
        for (const LogLine& line : log->lines()) {
            if (line.message == text) {
                return true;
            }
        }
        return false;
    }
    void settle() { sqlite::testing::settle(db, 6); }

    std::shared_ptr<RecordingLogTree> log = std::make_shared<RecordingLogTree>();
    testkit::TempFolder folder;
    VirtualClock clock;
    std::shared_ptr<sqlite::Database> db;
    std::shared_ptr<LocalContactDataSourceImpl> store;
};

} // namespace ondrel::contact_store_testing
