#include "platform/sqlite/database.h"
#include "platform/sqlite/drift_watch_tables.h"
#include "platform/sqlite/sqlite_test_fixture.h"
#include "platform/sqlite/write_ahead_log.h"

#include <semaphore>

using namespace ondrel;
using namespace ondrel::sqlite;
using namespace ondrel::sqlite::testing;
using namespace std::chrono_literals;

namespace {

Schema notesSchema(int version = 1)
{
    Schema schema;
    schema.version = version;
    schema.entities.push_back(
        TableDecl{QStringLiteral("notes"),
                  {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")},
                   {QStringLiteral("body"), QStringLiteral("TEXT")},
                   {QStringLiteral("data"), QStringLiteral("BLOB")},
                   {QStringLiteral("score"), QStringLiteral("REAL")}},
                  {},
                  false});
    return schema;
}

class DatabaseTest : public ::testing::Test
{
protected:
    std::shared_ptr<Database> openNotes(const QString& name = QStringLiteral("notes_db"),
                                        Schema schema = notesSchema())
    {
        DatabaseOptions options{.clock = clock};
        options.name = name;
        options.path = folder.file(name + QStringLiteral(".sqlite"));
        options.schema = std::move(schema);
        options.setup = configureWriteAheadLogWithDefaultSync;
        options.externalChangeInterval = 500ms;
        return Database::create(std::move(options));
    }

    testkit::TempFolder folder;
    VirtualClock clock;
};

TEST_F(DatabaseTest, ValuesTravelOnlyAsBoundParametersAndReadBackTyped)
{
    auto db = openNotes();
    // A value that would end the statement if it were spliced into the SQL text.
    const QString hostile = QStringLiteral("x'); DROP TABLE notes; --");
    const QByteArray blob("\0\1\2", 3);
    auto inserted = run(
        db->execute(QStringLiteral("INSERT INTO notes (id, body, data, score) VALUES (?, ?, ?, ?)"),
                    {hostile, QStringLiteral("héllo \"quoted\""), blob, 2.5},
                    writesTo(QStringLiteral("notes"))));
    ASSERT_TRUE(inserted) << inserted.error().toString().toStdString();
    EXPECT_EQ(inserted->changes, 1);
    run(db->execute(QStringLiteral("INSERT INTO notes (id, body) VALUES (?, ?)"),
                    {QStringLiteral("n2"), std::optional<QString>()}));

    auto rows = run(db->select(QStringLiteral("SELECT * FROM notes ORDER BY id")));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->at(0).text(u"id"), QStringLiteral("n2"));
    EXPECT_TRUE(rows->at(0).isNull(u"body"));
    EXPECT_EQ(rows->at(1).text(u"id"), hostile);
    EXPECT_EQ(rows->at(1).text(u"body"), QStringLiteral("héllo \"quoted\""));
    EXPECT_EQ(rows->at(1).blob(u"data"), blob);
    EXPECT_EQ(rows->at(1).real(u"score"), 2.5);
    // A required read names the column it could not map.
    auto missing = rows->at(0).requireText(u"body");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().message.contains(QStringLiteral("body")));
}

TEST_F(DatabaseTest, FailedTransactionLeavesNoRowAndAnnouncesNothing)
{
    auto db = openNotes();
    std::vector<TableUpdates> seen;
    auto sub = db->tableUpdates({QStringLiteral("notes")}).listen([&](const TableUpdates& u) {
        seen.push_back(u);
    });
    auto failed = run(db->transaction<void>([](Connection& c) -> SqlResult<void> {
        auto first = c.execute(QStringLiteral("INSERT INTO notes (id) VALUES (?)"),
                               {QStringLiteral("a")}, writesTo(QStringLiteral("notes")));
        if (!first) {
            return std::unexpected(first.error());
        }
        // The same key again: a constraint failure rolls back the whole batch.
        auto second = c.execute(QStringLiteral("INSERT INTO notes (id) VALUES (?)"),
                                {QStringLiteral("a")}, writesTo(QStringLiteral("notes")));
        if (!second) {
            return std::unexpected(second.error());
        }
        return {};
    }));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().primaryCode(), SQLITE_CONSTRAINT);
    auto count = run(db->selectOne(QStringLiteral("SELECT count(*) AS n FROM notes")));
    EXPECT_EQ((*count)->integer(u"n"), 0);

    auto ok = run(db->transaction<void>([](Connection& c) -> SqlResult<void> {
        for (const char* id : {"a", "b"}) {
            auto done = c.execute(QStringLiteral("INSERT INTO notes (id) VALUES (?)"), {id},
                                  writesTo(QStringLiteral("notes"), UpdateKind::Insert));
            if (!done) {
                return std::unexpected(done.error());
            }
        }
        return {};
    }));
    ASSERT_TRUE(ok);
    ASSERT_TRUE(testkit::waitUntil([&] { return !seen.empty(); }));
    testkit::drainEvents();
    // One announcement per commit, not per statement.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (TableUpdates{{QStringLiteral("notes"), UpdateKind::Insert}}));
}

TEST_F(DatabaseTest, WriteOnAnotherConnectionWakesAWatch)
{
    auto db = openNotes();
    ASSERT_TRUE(run(db->open()));
    int reads = 0;
    std::vector<qint64> counts;
    auto watch = watchDriftTables<qint64>(db, {QStringLiteral("notes")}, [db, &reads]() {
        ++reads;
        return [](std::shared_ptr<Database> db) -> QCoro::Task<SqlResult<qint64>> {
            auto row = co_await db->selectOne(QStringLiteral("SELECT count(*) AS n FROM notes"));
            if (!row) {
                co_return std::unexpected(row.error());
            }
            co_return (*row)->integer(u"n").value_or(-1);
        }(db);
    });
    auto sub = watch.listen([&](const SqlResult<qint64>& n) { counts.push_back(n.value_or(-2)); });
    ASSERT_TRUE(testkit::waitUntil([&] { return counts.size() == 1; }));
    EXPECT_EQ(counts.back(), 0);

    RawConnection other(db->path());
    ASSERT_EQ(other.exec("INSERT INTO notes (id) VALUES ('from-elsewhere')"), SQLITE_OK);
    // Nothing is announced until the next data_version check.
    testkit::drainEvents();
    EXPECT_EQ(counts.size(), 1u);
    clock.advance(500ms);
    ASSERT_TRUE(testkit::waitUntil([&] { return counts.size() == 2; }));
    EXPECT_EQ(counts.back(), 1);

    // Without a new commit elsewhere, later checks wake nobody.
    clock.advance(500ms);
    settle(db);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_EQ(reads, 2);
}

TEST_F(DatabaseTest, FileFromANewerBuildIsRefusedAndKept)
{
    const QString path = folder.file(QStringLiteral("notes_db.sqlite"));
    {
        RawConnection writer(path);
        writer.exec("CREATE TABLE notes (id TEXT PRIMARY KEY, body TEXT, extra TEXT);"
                    "INSERT INTO notes VALUES ('kept', 'unsent work', 'x');"
                    "PRAGMA user_version = 7;");
    }
    auto db = openNotes(QStringLiteral("notes_db"), notesSchema(2));
    auto opened = run(db->open());
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().kind, SqliteError::Kind::State);
    EXPECT_EQ(
        opened.error().message,
        QStringLiteral("No schema migration for notes_db (v7 -> v2). This file was written by "
                       "a newer build. Run that build again, or delete notes_db.sqlite with "
                       "its -wal and -shm files to start empty — its contents are not "
                       "recoverable here."));
    // Every later statement meets the same refusal.
    auto later = run(db->select(QStringLiteral("SELECT 1")));
    ASSERT_FALSE(later);
    EXPECT_EQ(later.error(), opened.error());
    run(db->close());
    // The set-up may have switched the journal mode; the contents are as the newer build left them.
    RawConnection reader(path);
    EXPECT_EQ(reader.scalar("SELECT count(*) FROM notes WHERE body = 'unsent work'"), 1);
    EXPECT_EQ(reader.scalar("SELECT count(*) FROM pragma_table_info('notes') WHERE name = 'extra'"),
              1);
    EXPECT_EQ(reader.scalar("PRAGMA user_version"), 7);
}

TEST_F(DatabaseTest, CorruptFileGivesAClearError)
{
    const QString path = folder.file(QStringLiteral("notes_db.sqlite"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'Z'));
    }
    auto db = openNotes();
    auto opened = run(db->open());
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().primaryCode(), SQLITE_NOTADB);
    EXPECT_TRUE(isCorruptionFailure(opened.error()));
    EXPECT_TRUE(opened.error().message.startsWith(QStringLiteral(
        "notes_db cannot be opened: its file is damaged or is not an SQLite database")))
        << opened.error().message.toStdString();
    auto later = run(db->execute(QStringLiteral("DELETE FROM notes")));
    ASSERT_FALSE(later);
    EXPECT_EQ(later.error(), opened.error());
    EXPECT_EQ(fileBytes(path), QByteArray(8192, 'Z'));
}

TEST_F(DatabaseTest, LockHeldElsewhereFailsOnlyUntilItIsReleased)
{
    const QString path = folder.file(QStringLiteral("notes_db.sqlite"));
    DatabaseOptions options{.clock = clock};
    options.name = QStringLiteral("notes_db");
    options.path = path;
    options.schema = notesSchema();
    options.busyTimeout = 0ms;
    auto db = Database::create(options);
    RawConnection other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE; CREATE TABLE other (x);"), SQLITE_OK);
    auto opened = run(db->open());
    ASSERT_FALSE(opened);
    EXPECT_TRUE(isLockFailure(opened.error()));
    other.exec("COMMIT");
    EXPECT_TRUE(run(db->open()));
}

TEST_F(DatabaseTest, CloseFinishesQueuedWorkThenRefusesStatements)
{
    auto db = openNotes();
    ASSERT_TRUE(run(db->open()));
    std::binary_semaphore gate(0);
    // A statement still running on the worker when the close is asked for.
    auto slow = db->run<int>([&gate](Connection&) -> SqlResult<int> {
        gate.acquire();
        return 42;
    });
    auto firstClose = db->close();
    auto secondClose = db->close();
    EXPECT_TRUE(db->isClosed());
    gate.release();
    EXPECT_EQ(run(std::move(slow)), 42);
    EXPECT_TRUE(run(std::move(firstClose)));
    EXPECT_TRUE(run(std::move(secondClose)));
    auto after = run(db->select(QStringLiteral("SELECT 1")));
    ASSERT_FALSE(after);
    EXPECT_EQ(after.error().kind, SqliteError::Kind::Closed);
    // Nothing holds the file: a plain connection can take an exclusive lock at once.
    RawConnection other(db->path());
    EXPECT_EQ(other.exec("PRAGMA busy_timeout = 0; BEGIN EXCLUSIVE; COMMIT;"), SQLITE_OK);
}

TEST_F(DatabaseTest, WriteAheadLogSetUp)
{
    struct Case
    {
        const char* label;
        SetupRoutine setup;
        bool inMemory;
        const char* journal;
        qint64 synchronous; // SQLite's default is FULL (2)
        qint64 sizeLimit;
    };
    const std::vector<Case> cases = {
        {"wal", configureWriteAheadLog, false, "wal", 1, 4194304},
        {"wal-default-sync", configureWriteAheadLogWithDefaultSync, false, "wal", 2, 4194304},
        {"in-memory", configureWriteAheadLog, true, "memory", 2, -1},
        {"default journal", nullptr, false, "delete", 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DatabaseOptions options{.clock = clock};
        options.name = QString::fromUtf8(c.label);
        options.path = c.inMemory
                           ? QStringLiteral(":memory:")
                           : folder.file(QString::fromUtf8(c.label) + QStringLiteral(".sqlite"));
        options.schema = notesSchema();
        options.setup = c.setup;
        auto db = Database::create(options);
        auto settings = run(db->run<std::vector<SqlValue>>(
            [](Connection& conn) -> SqlResult<std::vector<SqlValue>> {
                std::vector<SqlValue> values;
                for (const char* pragma :
                     {"PRAGMA journal_mode", "PRAGMA synchronous", "PRAGMA journal_size_limit"}) {
                    auto value = conn.selectValue(QString::fromUtf8(pragma));
                    if (!value) {
                        return std::unexpected(value.error());
                    }
                    values.push_back(*value);
                }
                return values;
            }));
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->at(0).toText(), QString::fromUtf8(c.journal));
        EXPECT_EQ(settings->at(1).toInteger(), c.synchronous);
        EXPECT_EQ(settings->at(2).toInteger(), c.sizeLimit);
        run(db->close());
    }
}

TEST_F(DatabaseTest, TableWatchCoalescesChangesDuringARead)
{
    auto db = openNotes();
    std::counting_semaphore<8> gate(0);
    int reads = 0;
    std::vector<qint64> results;
    auto watch = watchDriftTables<qint64>(db, {QStringLiteral("notes")}, [db, &reads, &gate]() {
        ++reads;
        return db->run<qint64>([&gate](Connection& c) -> SqlResult<qint64> {
            gate.acquire(); // the test decides when each read may finish
            auto n = c.selectValue(QStringLiteral("SELECT count(*) FROM notes"));
            if (!n) {
                return std::unexpected(n.error());
            }
            return n->toInteger().value_or(-1);
        });
    });
    auto sub = watch.listen([&](const SqlResult<qint64>& n) { results.push_back(n.value_or(-2)); });
    ASSERT_TRUE(testkit::waitUntil([&] { return reads == 1; }));
    // Three announced writes while the first read is held.
    for (int i = 0; i < 3; ++i) {
        db->notifyUpdates(writesTo(QStringLiteral("notes")));
        testkit::drainEvents();
    }
    gate.release(1);
    ASSERT_TRUE(testkit::waitUntil([&] { return reads == 2; }));
    gate.release(1);
    ASSERT_TRUE(testkit::waitUntil([&] { return results.size() == 2; }));
    gate.release(4); // a third read, if one were wrongly started, would not block the settling
    settle(db);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(results, (std::vector<qint64>{0, 0}));
    sub.cancel();
    run(db->close());
}

} // namespace

namespace {

TEST_F(DatabaseTest, BatchReadsEveryStatementInOneWorkerCallAndFailsWhole)
{
    auto db = openNotes();
    for (const char* id : {"a", "b", "c"}) {
        ASSERT_TRUE(run(db->execute(QStringLiteral("INSERT INTO notes (id, body) VALUES (?, ?)"),
                                    {QString::fromLatin1(id), QStringLiteral("body")})));
    }
    std::vector<BoundStatement> page{
        {QStringLiteral("SELECT id FROM notes WHERE id IN (?, ?) ORDER BY id"),
         {QStringLiteral("a"), QStringLiteral("c")}},
        {QStringLiteral("SELECT count(*) AS n FROM notes"), {}},
        {QStringLiteral("SELECT id FROM notes WHERE id = ?"), {QStringLiteral("none")}}};
    auto read = run(db->selectBatch(page));
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    ASSERT_EQ(read->size(), 3u);
    ASSERT_EQ((*read)[0].size(), 2u);
    EXPECT_EQ((*read)[0][1].text(u"id"), QStringLiteral("c"));
    EXPECT_EQ((*read)[1][0].integer(u"n"), 3);
    EXPECT_TRUE((*read)[2].empty());

    // One broken statement fails the batch, and the connection goes on (no transaction left
    // open).
    page.push_back({QStringLiteral("SELECT missing FROM nowhere"), {}});
    auto broken = run(db->selectBatch(page));
    ASSERT_FALSE(broken);
    EXPECT_TRUE(broken.error().message.contains(QStringLiteral("nowhere")))
        << broken.error().toString().toStdString();
    EXPECT_TRUE(
        run(db->execute(QStringLiteral("DELETE FROM notes WHERE id = ?"), {QStringLiteral("a")})));
    auto none = run(db->selectBatch({}));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// The worker compares a stepped row with one read before exactly as two `Row`s compare.
TEST_F(DatabaseTest, RowCursorComparesValuesAsRowsDo)
{
    auto db = openNotes();
    struct Case
    {
        const char* name;
        SqlValue before;
        SqlValue after;
    };
    const std::vector<Case> cases = {
        {"same text", QStringLiteral("plain"), QStringLiteral("plain")},
        {"same non-ASCII text", QStringLiteral("héllo ✓"), QStringLiteral("héllo ✓")},
        {"other text", QStringLiteral("héllo"), QStringLiteral("hello")},
        {"text grows", QStringLiteral("ab"), QStringLiteral("abc")},
        {"empty text", QStringLiteral(""), QStringLiteral("")},
        {"same integer", 7, 7},
        {"other integer", 7, 8},
        {"integer to real", 7, 7.0},
        {"same real", 0.5, 0.5},
        {"same blob", QByteArray("\0\1", 2), QByteArray("\0\1", 2)},
        {"other blob", QByteArray("\0\1", 2), QByteArray("\0\2", 2)},
        {"empty blob", QByteArray(""), QByteArray("")},
        {"null to null", SqlValue(), SqlValue()},
        {"text to null", QStringLiteral("x"), SqlValue()},
        {"null to text", SqlValue(), QStringLiteral("x")},
        {"text to blob", QStringLiteral("ab"), QByteArray("ab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto compared = run(db->run<std::pair<bool, bool>>(
            [c](Connection& connection) -> SqlResult<std::pair<bool, bool>> {
                const QString sql = QStringLiteral("SELECT id, body FROM notes WHERE id = 'x'");
                auto reset = connection.executeScript(QStringLiteral("DELETE FROM notes"));
                auto wrote = connection.execute(
                    QStringLiteral("INSERT INTO notes (id, body) VALUES ('x', ?)"), {c.before});
                auto before = connection.selectOne(sql);
                auto rewrote = connection.execute(
                    QStringLiteral("UPDATE notes SET body = ? WHERE id = 'x'"), {c.after});
                auto after = connection.selectOne(sql);
                if (!reset || !wrote || !before || !*before || !rewrote || !after || !*after) {
                    return std::unexpected(SqliteError::state(QStringLiteral("setup failed")));
                }
                bool same = false;
                auto stepped = connection.forEachRow(sql, {}, [&](const RowCursor& cursor) {
                    same = cursor.sameValues(**before);
                    return true;
                });
                if (!stepped) {
                    return std::unexpected(stepped.error());
                }
                return std::pair{same, **before == **after};
            }));
        ASSERT_TRUE(compared) << compared.error().toString().toStdString();
        EXPECT_EQ(compared->first, compared->second);
    }
}

// A result's rows keep their values together in shared blocks; every row reads its own values,
// and a row kept after its result is gone (moved or copied out) keeps its values and names.
TEST_F(DatabaseTest, RowsOfALargeResultReadTheirOwnValuesAndOutliveTheResult)
{
    auto db = openNotes();
    constexpr int count = 3000; // several blocks of rows
    auto filled = run(db->transaction<void>([](Connection& connection) -> SqlResult<void> {
        for (int i = 0; i < count; ++i) {
            auto done = connection.execute(
                QStringLiteral("INSERT INTO notes (id, body, data, score) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')),
                 i % 7 == 0 ? SqlValue() : SqlValue(QStringLiteral("body of note %1").arg(i)),
                 QByteArray(i % 5, char(i)), i * 0.5});
            if (!done) {
                return std::unexpected(done.error());
            }
        }
        return {};
    }));
    ASSERT_TRUE(filled) << filled.error().toString().toStdString();

    std::optional<Row> moved;
    std::optional<Row> copied;
    Row assigned;
    {
        auto rows = run(db->select(QStringLiteral("SELECT * FROM notes ORDER BY id")));
        ASSERT_TRUE(rows) << rows.error().toString().toStdString();
        ASSERT_EQ(rows->size(), std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const Row& row = (*rows)[std::size_t(i)];
            ASSERT_EQ(row.columnCount(), 4);
            ASSERT_EQ(row.text(u"id"), QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')));
            ASSERT_EQ(row.isNull(u"body"), i % 7 == 0);
            ASSERT_EQ(row.blob(u"data"), QByteArray(i % 5, char(i)));
            ASSERT_EQ(row.real(u"score"), i * 0.5);
        }
        moved = std::move((*rows)[count - 1]);
        copied = (*rows)[1500];
        assigned = (*rows)[7];
        assigned = (*rows)[8];
        EXPECT_EQ(*copied, (*rows)[1500]);
        EXPECT_FALSE(*copied == (*rows)[1501]);
    }
    EXPECT_EQ(moved->text(u"id"), QStringLiteral("n2999"));
    EXPECT_EQ(moved->text(u"body"), QStringLiteral("body of note 2999"));
    EXPECT_EQ(copied->text(u"id"), QStringLiteral("n1500"));
    EXPECT_EQ(copied->columns(), QStringList({QStringLiteral("id"), QStringLiteral("body"),
                                              QStringLiteral("data"), QStringLiteral("score")}));
    EXPECT_EQ(assigned.text(u"body"), QStringLiteral("body of note 8"));
    const Row again = *copied; // a row alone shares its values with its copies
    EXPECT_EQ(again, *copied);
    Row& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.text(u"id"), QStringLiteral("n0008"));

    // A row made of no values still knows its columns.
    const auto names = std::make_shared<const QStringList>(QStringList{QStringLiteral("a")});
    const Row empty(names, {});
    EXPECT_EQ(empty.columnCount(), 0);
    EXPECT_EQ(empty.columns(), *names);
    EXPECT_TRUE(empty.isNull(u"a"));
    EXPECT_EQ(Row(empty), empty);
    EXPECT_EQ(Row().columns(), QStringList());
}

} // namespace
