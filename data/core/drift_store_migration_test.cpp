#include "data/core/data_core_test_fixture.h"
#include "data/core/drift_store_migration.h"
#include "data/core/open_drift_store.h"
#include "data/core/sqlite_diagnostics_bridge.h"
#include "platform/sqlite/sqlite_test_fixture.h"

using namespace ondrel;
using namespace ondrel::sqlite;
using namespace ondrel::sqlite::testing;

namespace {

sqlite::Schema itemsSchema(int version, std::vector<ColumnDecl> extra = {})
{
    TableDecl items{QStringLiteral("items"),
                    {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")},
                     {QStringLiteral("name"), QStringLiteral("TEXT")}},
                    {},
                    false};
    for (auto& column : extra) {
        items.columns.push_back(std::move(column));
    }
    TableDecl notes{QStringLiteral("notes"),
                    {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")}},
                    {},
                    false};
    sqlite::Schema schema;
    schema.version = version;
    schema.entities = {items, notes};
    return schema;
}

class DriftStoreOpenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installSqliteDiagnostics([this](const QString& event, const EventProperties& properties) {
            events.push_back({event, properties});
            return std::optional<QString>();
        });
    }
    void TearDown() override { uninstallSqliteDiagnostics(); }

    std::shared_ptr<Database> open(DriftStore store, sqlite::Schema schema)
    {
        return openDriftStore(store, {folder.path(), std::move(schema), {}, {}, clock});
    }

    // An older build's file: items and notes with a row each, at `version`.
    void writeOldFile(DriftStore store, int version)
    {
        RawConnection writer(driftStorePath(folder.path(), store));
        writer.exec("CREATE TABLE items (id TEXT NOT NULL PRIMARY KEY, name TEXT);"
                    "CREATE TABLE notes (id TEXT NOT NULL PRIMARY KEY);"
                    "INSERT INTO items VALUES ('kept', 'row');"
                    "INSERT INTO notes VALUES ('n1');");
        writer.exec(QStringLiteral("PRAGMA user_version = %1").arg(version).toUtf8().constData());
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    ondrel::testing::RecordedLogs logs;
    std::vector<std::pair<QString, EventProperties>> events;
};

TEST_F(DriftStoreOpenTest, FourStoresWriteAheadTheOthersKeepTheRollbackJournal)
{
    for (DriftStore store : allDriftStores()) {
        const QString name = driftStoreName(store);
        SCOPED_TRACE(name.toStdString());
        auto db = open(store, itemsSchema(1));
        auto pragmas =
            run(db->run<std::vector<qint64>>([](Connection& c) -> SqlResult<std::vector<qint64>> {
                std::vector<qint64> values;
                auto mode = c.selectValue(QStringLiteral("PRAGMA journal_mode"));
                values.push_back(mode && mode->toText() == QStringLiteral("wal") ? 1 : 0);
                for (const char* pragma : {"PRAGMA synchronous", "PRAGMA foreign_keys"}) {
                    auto value = c.selectValue(QString::fromUtf8(pragma));
                    if (!value) {
                        return std::unexpected(value.error());
                    }
                    values.push_back(value->toInteger().value_or(-1));
                }
                return values;
            }));
        ASSERT_TRUE(pragmas) << pragmas.error().toString().toStdString();
        const bool wal = store == DriftStore::streamingPackets ||
                         store == DriftStore::pendingMessages || store == DriftStore::messages ||
                         store == DriftStore::conversations;
        const bool normalSync =
            store == DriftStore::streamingPackets || store == DriftStore::pendingMessages;
        const bool foreignKeys = store == DriftStore::aiResponses ||
                                 store == DriftStore::messages ||
                                 store == DriftStore::conversations;
        EXPECT_EQ(pragmas->at(0), wal ? 1 : 0);
        EXPECT_EQ(pragmas->at(1), normalSync ? 1 : 2);
        EXPECT_EQ(pragmas->at(2), foreignKeys ? 1 : 0);
        run(db->close());
    }
}

TEST_F(DriftStoreOpenTest, CacheStoreRebuildsTheTableItCannotRepairAndReportsIt)
{
    writeOldFile(DriftStore::contacts, 0);
    auto db = open(DriftStore::contacts,
                   itemsSchema(1, {{QStringLiteral("rank"), QStringLiteral("INTEGER NOT NULL")}}));
    ASSERT_TRUE(run(db->open()));
    auto counts = run(db->select(QStringLiteral(
        "SELECT (SELECT count(*) FROM items) AS items, (SELECT count(*) FROM notes) AS notes")));
    EXPECT_EQ(counts->at(0).integer(u"items"), 0);
    EXPECT_EQ(counts->at(0).integer(u"notes"), 1);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, QStringLiteral("Drift Store Rebuilt"));
    EXPECT_EQ(property(events[0].second, QStringLiteral("database_name")),
              QStringLiteral("ondrel_contacts_db"));
    EXPECT_EQ(property(events[0].second, QStringLiteral("table_name")), QStringLiteral("items"));
    // The policy's lines reach the named loggers.
    const auto lines = logs.containing(
        QStringLiteral("Could not add rank to items; rebuilding the table empty instead."));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tag, QStringLiteral("DriftSchemaChangePolicy"));
    EXPECT_EQ(lines[0].level, 'e');
    EXPECT_TRUE(lines[0].error.contains(QStringLiteral("NOT NULL")));
    EXPECT_EQ(logs.containing(QStringLiteral("items was missing rank after createAll")).size(), 1u);
}

TEST_F(DriftStoreOpenTest, StoresOfUnsentWorkRefuseInsteadOfDroppingRows)
{
    for (DriftStore store : {DriftStore::pendingMessages, DriftStore::unsentMessages}) {
        const QString name = driftStoreName(store);
        SCOPED_TRACE(name.toStdString());
        logs.clear();
        writeOldFile(store, 0);
        auto db = open(
            store, itemsSchema(1, {{QStringLiteral("rank"), QStringLiteral("INTEGER NOT NULL")}}));
        auto opened = run(db->open());
        ASSERT_FALSE(opened);
        EXPECT_TRUE(opened.error().isSchemaChangeFailure());
        EXPECT_TRUE(opened.error().toString().startsWith(
            QStringLiteral("DriftSchemaChangeFailure(") + name + QStringLiteral(", onCreate): ")))
            << opened.error().toString().toStdString();
        EXPECT_EQ(
            logs.containing(
                    QStringLiteral("Could not add rank to items in ") + name +
                    QStringLiteral(", whose rows must not be dropped. Leaving the store as it is."))
                .size(),
            1u);
        // Every later statement sees the same failure; the file keeps its rows and version.
        auto later = run(db->select(QStringLiteral("SELECT count(*) FROM items")));
        EXPECT_EQ(later.error(), opened.error());
        run(db->close());
        RawConnection raw(driftStorePath(folder.path(), store));
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM items WHERE id = 'kept'"), 1);
        EXPECT_EQ(raw.scalar("PRAGMA user_version"), 0);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(DriftStoreOpenTest, VersionChangesPerStore)
{
    struct Case
    {
        DriftStore store;
        int fileVersion;
        int codeVersion;
        bool opens;
        qint64 itemsAfter;
        QString message; // the start of the refusal, when refused
    };
    const QString newer = QStringLiteral("This file was written by a newer build.");
    const std::vector<Case> cases = {
        // A newer file is refused everywhere, caches included, and keeps its rows.
        {DriftStore::contacts, 5, 4, false, 1, newer},
        {DriftStore::messages, 5, 4, false, 1, newer},
        {DriftStore::streamingPackets, 5, 4, false, 1, newer},
        {DriftStore::pendingMessages, 5, 4, false, 1, newer},
        // Caches rebuild on an upgrade.
        {DriftStore::contacts, 1, 2, true, 0, {}},
        {DriftStore::messages, 1, 2, true, 0, {}},
        // Stores with their own steps refuse an upgrade nobody wrote a step for.
        {DriftStore::bytesPackets, 1, 2, false, 1,
         QStringLiteral("The schema version was raised without an upgrade step")},
        {DriftStore::unsentMessages, 1, 2, false, 1,
         QStringLiteral("The schema version was raised without an upgrade step")},
        {DriftStore::pendingMessages, 3, 4, false, 1,
         QStringLiteral("Its migration handles versions up to v3")},
    };
    for (const auto& c : cases) {
        const QString name = driftStoreName(c.store);
        SCOPED_TRACE(
            QString(name + QStringLiteral(" v%1 -> v%2").arg(c.fileVersion).arg(c.codeVersion))
                .toStdString());
        QFile::remove(driftStorePath(folder.path(), c.store));
        writeOldFile(c.store, c.fileVersion);
        auto db = open(c.store, itemsSchema(c.codeVersion));
        auto opened = run(db->open());
        EXPECT_EQ(bool(opened), c.opens);
        if (!opened) {
            EXPECT_TRUE(opened.error().message.startsWith(
                QStringLiteral("No schema migration for %1 (v%2 -> v%3). ")
                    .arg(name)
                    .arg(c.fileVersion)
                    .arg(c.codeVersion)))
                << opened.error().message.toStdString();
            EXPECT_TRUE(opened.error().message.contains(c.message))
                << opened.error().message.toStdString();
        }
        run(db->close());
        RawConnection raw(driftStorePath(folder.path(), c.store));
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM items"), c.itemsAfter);
        EXPECT_EQ(raw.scalar("PRAGMA user_version"), c.opens ? c.codeVersion : c.fileVersion);
    }
}

} // namespace
