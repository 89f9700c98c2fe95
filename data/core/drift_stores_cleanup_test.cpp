#include "data/core/data_core_test_fixture.h"
#include "data/core/drift_stores_cleanup.h"
#include "data/core/open_drift_store.h"
#include "platform/sqlite/sqlite_test_fixture.h"

#include <QDir>
#include <semaphore>

using namespace ondrel;
using namespace ondrel::sqlite;
using namespace ondrel::sqlite::testing;
using namespace std::chrono_literals;

namespace {

sqlite::Schema twoTables()
{
    sqlite::Schema schema;
    schema.entities = {
        TableDecl{QStringLiteral("items"),
                  {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")}},
                  {},
                  false},
        TableDecl{QStringLiteral("notes"),
                  {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")}},
                  {},
                  false},
    };
    return schema;
}

void writeJunk(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'Z'));
}

// Paths under `folder` that this process still holds open.
QStringList openFilesUnder(const QString& folder)
{
    QStringList open;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const auto& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(folder)) {
            open.append(target);
        }
    }
    return open;
}

class DriftStoresCleanupTest : public ::testing::Test
{
protected:
    DriftStoresCleanupTest()
        : cleanup([this]() -> QCoro::Task<Result<QString>> { return resolveFolder(folder.path()); },
                  clock)
    {}

    static QCoro::Task<Result<QString>> resolveFolder(QString path) { co_return path; }

    std::shared_ptr<Database> openTracked(DriftStore store)
    {
        auto db = openDriftStore(store, {folder.path(), twoTables(), {}, {}, clock});
        return cleanup.trackDriftStore(db, driftStoreName(store));
    }

    QString path(DriftStore store, const char* suffix = "") const
    {
        return driftStorePath(folder.path(), store) + QLatin1String(suffix);
    }

    void fill(const std::shared_ptr<Database>& db)
    {
        for (const char* table : {"items", "notes"}) {
            ASSERT_TRUE(run(db->execute(
                QStringLiteral("INSERT INTO %1 (id) VALUES (?)").arg(QLatin1String(table)),
                {QStringLiteral("row")})));
        }
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    ondrel::testing::RecordedLogs logs;
    DriftStoresCleanup cleanup;
};

TEST_F(DriftStoresCleanupTest, LogoutEmptiesOpenStoresAndDeletesTheRest)
{
    // An open, healthy store with rows in both tables and a watcher.
    auto messages = openTracked(DriftStore::messages);
    fill(messages);
    std::vector<TableUpdates> heard;
    auto watch =
        messages->tableUpdates({QStringLiteral("items")}).listen([&](const TableUpdates& u) {
            heard.push_back(u);
        });
    // A store opened in this run whose file is damaged.
    writeJunk(path(DriftStore::attachments));
    auto attachments = openTracked(DriftStore::attachments);
    EXPECT_FALSE(run(attachments->open()));
    // A store never opened in this run, with its companions.
    writeJunk(path(DriftStore::translations));
    writeJunk(path(DriftStore::translations, "-wal"));

    run(cleanup.clearAllDriftStoresForLogout());

    auto rows = run(messages->select(
        QStringLiteral("SELECT (SELECT count(*) FROM items) + (SELECT count(*) FROM notes) AS n")));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->at(0).integer(u"n"), 0);
    EXPECT_TRUE(QFile::exists(path(DriftStore::messages)));
    ASSERT_TRUE(testkit::waitUntil([&] { return !heard.empty(); }));
    EXPECT_TRUE(touches(heard[0], {QStringLiteral("items")}));

    EXPECT_FALSE(QFile::exists(path(DriftStore::translations)));
    EXPECT_FALSE(QFile::exists(path(DriftStore::translations, "-wal")));
    EXPECT_FALSE(QFile::exists(path(DriftStore::attachments)));
    EXPECT_TRUE(cleanup.isClosedForDeletion(QStringLiteral("ondrel_attachments_db")));
    EXPECT_TRUE(attachments->isClosed());
    EXPECT_EQ(
        logs.containing(
                QStringLiteral("Could not open ondrel_attachments_db to empty it; closing it and "
                               "deleting the file instead so the previous account's rows "
                               "cannot survive into the next session."))
            .size(),
        1u);
    // Stores without files are deleted silently.
    for (const auto& line : logs.lines()) {
        EXPECT_TRUE(line.message.contains(QStringLiteral("ondrel_attachments_db")))
            << line.message.toStdString();
    }
    // Nothing is left open on a deleted file; only the emptied store holds its own file.
    for (const auto& open : openFilesUnder(folder.path())) {
        EXPECT_TRUE(open.contains(QStringLiteral("ondrel_messages_db.sqlite")))
            << open.toStdString();
    }

    // The next wipe deletes the closed store's files again without touching its connection.
    logs.clear();
    writeJunk(path(DriftStore::attachments, "-journal"));
    EXPECT_EQ(run(cleanup.clearDriftStore(attachments, QStringLiteral("ondrel_attachments_db"))),
              DriftStoreClearOutcome::fileDropped);
    EXPECT_FALSE(QFile::exists(path(DriftStore::attachments, "-journal")));
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(DriftStoresCleanupTest, StoreThatOpensButCannotBeEmptiedKeepsItsFile)
{
    auto contacts = openTracked(DriftStore::contacts);
    fill(contacts);
    {
        RawConnection other(path(DriftStore::contacts));
        ASSERT_EQ(other.exec("DROP TABLE notes"), SQLITE_OK);
    }
    EXPECT_EQ(run(cleanup.clearDriftStore(contacts, QStringLiteral("ondrel_contacts_db"))),
              DriftStoreClearOutcome::leftInPlace);
    auto rows = run(contacts->select(QStringLiteral("SELECT count(*) AS n FROM items")));
    EXPECT_EQ(rows->at(0).integer(u"n"), 1); // one transaction: nothing was deleted
    const auto lines = logs.containing(QStringLiteral(
        "Could not empty ondrel_contacts_db, but the store opens, so its file is left in place: "
        "deleting it under a live connection would not remove the rows."));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tag, QStringLiteral("DriftStoresCleanup"));
    EXPECT_TRUE(lines[0].error.contains(QStringLiteral("no such table")));
}

TEST_F(DriftStoresCleanupTest, StoreLockedByAnotherConnectionIsNeverDeleted)
{
    DatabaseOptions options{.clock = clock};
    options.name = QStringLiteral("ondrel_inbox_notifications");
    options.path = path(DriftStore::inboxNotifications);
    options.schema = twoTables();
    options.busyTimeout = 0ms;
    auto inbox = cleanup.trackDriftStore(Database::create(options), options.name);
    RawConnection other(options.path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE; CREATE TABLE held (x);"), SQLITE_OK);
    EXPECT_EQ(run(cleanup.clearDriftStore(inbox, options.name)),
              DriftStoreClearOutcome::leftInPlace);
    EXPECT_TRUE(QFile::exists(options.path));
    EXPECT_FALSE(cleanup.isClosedForDeletion(options.name));
    EXPECT_EQ(logs.containing(
                      QStringLiteral("Could not empty ondrel_inbox_notifications because another "
                                     "connection holds it locked; leaving its file in place rather "
                                     "than deleting a file that is in use."))
                  .size(),
              1u);
    other.exec("COMMIT");
    EXPECT_EQ(run(cleanup.clearDriftStore(inbox, options.name)), DriftStoreClearOutcome::emptied);
}

TEST_F(DriftStoresCleanupTest, FileThatCannotBeDeletedIsListed)
{
    writeJunk(path(DriftStore::aiPrompts));
    auto prompts = openTracked(DriftStore::aiPrompts);
    // A directory where a companion file would be: removing it as a file fails.
    ASSERT_TRUE(QDir().mkpath(path(DriftStore::aiPrompts, "-shm") + QStringLiteral("/inside")));
    EXPECT_EQ(run(cleanup.clearDriftStore(prompts, QStringLiteral("ondrel_ai_prompts"))),
              DriftStoreClearOutcome::leftInPlace);
    EXPECT_EQ(logs.containing(QStringLiteral(
                                  "Failed to delete the ondrel_ai_prompts database file on logout"))
                  .size(),
              1u);
    const auto listed = logs.containing(QStringLiteral(
        "The ondrel_ai_prompts database file was not fully deleted on logout; still present: "));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].message.endsWith(path(DriftStore::aiPrompts, "-shm")));
    EXPECT_FALSE(QFile::exists(path(DriftStore::aiPrompts)));
}

TEST_F(DriftStoresCleanupTest, PreservingUnsentWorkLeavesThoseStoresAlone)
{
    for (DriftStore store : allDriftStores()) {
        writeJunk(path(store));
    }
    run(cleanup.clearAllDriftStoresForLogout(true));
    for (DriftStore store : allDriftStores()) {
        EXPECT_EQ(QFile::exists(path(store)), holdsUnsentWork(store))
            << driftStoreName(store).toStdString();
    }
}

TEST_F(DriftStoresCleanupTest, ExitWaitsAtMostThreeSecondsForTheCloses)
{
    auto quick = openTracked(DriftStore::actionItems);
    auto stuck = openTracked(DriftStore::conversations);
    ASSERT_TRUE(run(quick->open()));
    std::binary_semaphore gate(0);
    // Work that keeps the conversation store's worker busy past the limit.
    auto busy = stuck->run<int>([&gate](Connection&) -> SqlResult<int> {
        gate.acquire();
        return 1;
    });

    auto first = cleanup.closeAllDriftStoresForExit();
    auto second = cleanup.closeAllDriftStoresForExit();
    EXPECT_EQ(cleanup.exitClosesStarted(), 2u);
    ASSERT_TRUE(testkit::waitUntil([&] {
        RawConnection probe(path(DriftStore::actionItems));
        return probe.exec("PRAGMA busy_timeout = 0; BEGIN EXCLUSIVE; COMMIT;") == SQLITE_OK;
    }));
    clock.advance(2999ms);
    testkit::drainEvents();
    EXPECT_FALSE(first.isReady());
    clock.advance(1ms);
    testkit::drainEvents();
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(second.isReady());
    const auto warnings = logs.containing(QStringLiteral(
        "Drift stores did not all close within 3000ms of the exit request; exiting anyway"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, 'w');

    // A store that opens once the exit has begun is closed at once.
    auto late = openTracked(DriftStore::translations);
    EXPECT_TRUE(late->isClosed());
    EXPECT_EQ(cleanup.exitClosesStarted(), 3u);

    gate.release();
    EXPECT_EQ(run(std::move(busy)), 1);
    EXPECT_TRUE(run(stuck->close()));
}

} // namespace
