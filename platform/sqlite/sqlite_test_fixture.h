#pragma once

#include "platform/async/clock.h"
#include "platform/sqlite/database.h"
#include "platform/sqlite/diagnostics.h"
#include "platform/testkit/test_support.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <semaphore>
#include <sqlite3.h>

namespace ondrel::sqlite::testing {

// Collects what the layer logs and reports while a test runs; restores the previous hooks.
class RecordedDiagnostics
{
public:
    RecordedDiagnostics()
    {
        m_previousSink =
            Diagnostics::setLogSink([this](const LogRecord& record) { logs.push_back(record); });
        m_previousReporter = Diagnostics::setEventReporter(
            [this](const QString& event,
                   const EventProperties& properties) -> std::optional<QString> {
                events.push_back({event, properties});
                return std::nullopt;
            });
    }
    ~RecordedDiagnostics()
    {
        Diagnostics::setLogSink(m_previousSink);
        Diagnostics::setEventReporter(m_previousReporter);
    }

    std::vector<const LogRecord*> linesContaining(const QString& text) const
    {
        std::vector<const LogRecord*> found;
        for (const auto& record : logs) {
            if (record.message.contains(text)) {
                found.push_back(&record);
            }
        }
        return found;
    }

    std::vector<LogRecord> logs;
    std::vector<std::pair<QString, EventProperties>> events;

private:
    Diagnostics::LogSink m_previousSink;
    Diagnostics::EventReporter m_previousReporter;
};

inline std::optional<QString> property(const EventProperties& properties, const QString& key)
{
    for (const auto& [name, value] : properties) {
        if (name == key) {
            return value;
        }
    }
    return QStringLiteral("<absent>");
}

template <typename T> T run(QCoro::Task<T> task)
{
    return testkit::runTask(std::move(task));
}

// A second, plain connection to the same file: "another process" in the tests.
class RawConnection
{
public:
    explicit RawConnection(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~RawConnection() { sqlite3_close_v2(m_db); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Test set-up SQL only (fixed statements written in the test).
    int exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    qint64 scalar(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        qint64 value = -1;
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return value;
    }
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Holds the database's worker until released, so a test can put a statement (a write) between
// the statements of a read that is already queued.
class WorkerGate
{
public:
    explicit WorkerGate(const std::shared_ptr<Database>& db)
    {
        std::function<SqlResult<int>(Connection&)> hold = [this](Connection&) -> SqlResult<int> {
            m_released.acquire();
            return 0;
        };
        m_task.emplace(db->run<int>(std::move(hold)));
    }
    void release()
    {
        m_released.release();
        testkit::runTask(std::move(*m_task));
    }

private:
    std::binary_semaphore m_released{0};
    std::optional<QCoro::Task<SqlResult<int>>> m_task;
};

// Lets everything already started settle without waiting on real time: each round waits for
// the jobs queued on the database's worker, then delivers what they posted to the loop.
inline void settle(const std::shared_ptr<Database>& database, int rounds = 3)
{
    for (int i = 0; i < rounds; ++i) {
        testkit::runTask(database->run<int>([](Connection&) -> SqlResult<int> { return 0; }));
        testkit::drainEvents();
    }
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

} // namespace ondrel::sqlite::testing
