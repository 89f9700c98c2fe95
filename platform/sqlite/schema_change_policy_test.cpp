#include "platform/sqlite/schema_change_policy.h"
#include "platform/sqlite/sqlite_test_fixture.h"

using namespace ondrel;
using namespace ondrel::sqlite;
using namespace ondrel::sqlite::testing;

namespace {

const QString storeName = QStringLiteral("cache_store");

// items(id, name[, extra columns]) and labels(id, item_id), with an index, a trigger and a view.
Schema itemsSchema(int version, std::vector<ColumnDecl> extraItemColumns = {})
{
    TableDecl items{QStringLiteral("items"),
                    {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")},
                     {QStringLiteral("name"), QStringLiteral("TEXT")}},
                    {},
                    false};
    for (auto& column : extraItemColumns) {
        items.columns.push_back(std::move(column));
    }
    TableDecl labels{QStringLiteral("labels"),
                     {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")},
                      {QStringLiteral("item_id"), QStringLiteral("TEXT")}},
                     {},
                     false};
    Schema schema;
    schema.version = version;
    schema.entities = {
        items,
        labels,
        IndexDecl{QStringLiteral("items_by_name"),
                  QStringLiteral("CREATE INDEX items_by_name ON items (name)")},
        TriggerDecl{QStringLiteral("labels_follow_items"),
                    QStringLiteral("CREATE TRIGGER labels_follow_items AFTER DELETE ON items BEGIN "
                                   "DELETE FROM labels WHERE item_id = old.id; END")},
        ViewDecl{QStringLiteral("named_items"),
                 QStringLiteral(
                     "CREATE VIEW named_items AS SELECT id FROM items WHERE name IS NOT NULL")},
    };
    return schema;
}

// The file of an older build: both tables with rows, at `version`.
void writeOldFile(const QString& path, int version)
{
    RawConnection writer(path);
    writer.exec("CREATE TABLE items (id TEXT NOT NULL PRIMARY KEY, name TEXT);"
                "CREATE TABLE labels (id TEXT NOT NULL PRIMARY KEY, item_id TEXT);"
                "CREATE INDEX items_by_name ON items (id);" // an outdated definition
                "INSERT INTO items VALUES ('i1', 'one'), ('i2', 'two');"
                "INSERT INTO labels VALUES ('l1', 'i1');");
    writer.exec(QStringLiteral("PRAGMA user_version = %1").arg(version).toUtf8().constData());
}

class SchemaPolicyTest : public ::testing::Test
{
protected:
    std::shared_ptr<Database> open(Schema schema, MigrationStrategy strategy)
    {
        DatabaseOptions options{.clock = clock};
        options.name = storeName;
        options.path = path();
        options.schema = std::move(schema);
        options.migration = std::move(strategy);
        return Database::create(std::move(options));
    }
    QString path() const { return folder.file(storeName + QStringLiteral(".sqlite")); }

    static QStringList masterDump(RawConnection& raw)
    {
        QStringList dump;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw.handle(), "SELECT type, name, sql FROM sqlite_master ORDER BY name",
                           -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < 3; ++i) {
                const auto* text = sqlite3_column_text(stmt, i);
                row.append(text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                                : QString());
            }
            dump.append(row.join(QLatin1Char('|')));
        }
        sqlite3_finalize(stmt);
        return dump;
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    RecordedDiagnostics diagnostics;
};

MigrationStrategy cacheStrategy()
{
    MigrationStrategy strategy;
    strategy.onCreate = [](Migrator& m) { return createAllIdempotent(m, storeName); };
    strategy.onUpgrade = [](Migrator& m, int from, int to) {
        return rebuildOnSchemaChange(m, storeName, from, to);
    };
    return strategy;
}

MigrationStrategy refusingStrategy()
{
    MigrationStrategy strategy;
    strategy.onCreate = [](Migrator& m) { return createAllIdempotentOrRefuse(m, storeName); };
    strategy.onUpgrade = [](Migrator&, int from, int to) {
        return refuseSchemaChange(storeName, from, to);
    };
    return strategy;
}

TEST_F(SchemaPolicyTest, CreateAllOnANewFileThenAgainChangesNothing)
{
    auto db = open(itemsSchema(1), cacheStrategy());
    ASSERT_TRUE(run(db->open()));
    RawConnection raw(path());
    const QStringList first = masterDump(raw);
    EXPECT_EQ(first.size(), 7)
        << first.join(QLatin1Char('\n')).toStdString(); // with the key indexes
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), 1);

    auto again = run(db->run<void>([](Connection& c) {
        Migrator migrator(c, itemsSchema(1), storeName);
        return createAllIdempotent(migrator);
    }));
    ASSERT_TRUE(again);
    EXPECT_EQ(masterDump(raw), first);
    EXPECT_TRUE(diagnostics.logs.empty());
    EXPECT_TRUE(diagnostics.events.empty());
}

TEST_F(SchemaPolicyTest, MissingColumnThatCanBeAddedKeepsTheRows)
{
    writeOldFile(path(), 0);
    auto db = open(
        itemsSchema(1, {{QStringLiteral("note"), QStringLiteral("TEXT")},
                        {QStringLiteral("rank"), QStringLiteral("INTEGER NOT NULL DEFAULT 0")}}),
        cacheStrategy());
    ASSERT_TRUE(run(db->open()));
    auto rows = run(db->select(QStringLiteral("SELECT id, note, rank FROM items ORDER BY id")));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->at(0).integer(u"rank"), 0);
    const auto warnings =
        diagnostics.linesContaining(QStringLiteral("items was missing note, rank after createAll"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0]->level, LogLevel::Warning);
    EXPECT_EQ(warnings[0]->tag, QStringLiteral("DriftSchemaChangePolicy"));
    EXPECT_EQ(
        warnings[0]->message,
        QStringLiteral("items was missing note, rank after createAll — the file predates them "
                       "and CREATE TABLE IF NOT EXISTS could not add them. Reconciling."));
    EXPECT_TRUE(diagnostics.events.empty());
    // The outdated index was recreated from its current declaration.
    RawConnection raw(path());
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'items_by_name' AND sql "
                         "LIKE '%(name)'"),
              1);
}

TEST_F(SchemaPolicyTest, ColumnThatCannotBeAddedRebuildsACacheTableButRefusesElsewhere)
{
    struct Case
    {
        const char* label;
        MigrationStrategy strategy;
        bool rebuilds;
    };
    for (const auto& c :
         {Case{"cache", cacheStrategy(), true}, Case{"refusing", refusingStrategy(), false}}) {
        SCOPED_TRACE(c.label);
        diagnostics.logs.clear();
        diagnostics.events.clear();
        QFile::remove(path());
        writeOldFile(path(), 0);
        // NOT NULL without a default cannot be added to a table that has rows.
        auto db =
            open(itemsSchema(1, {{QStringLiteral("rank"), QStringLiteral("INTEGER NOT NULL")}}),
                 c.strategy);
        auto opened = run(db->open());
        run(db->close());
        RawConnection raw(path());
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM labels"), 1); // other tables keep their rows
        if (c.rebuilds) {
            ASSERT_TRUE(opened) << opened.error().toString().toStdString();
            EXPECT_EQ(raw.scalar("SELECT count(*) FROM items"), 0);
            EXPECT_EQ(
                raw.scalar("SELECT count(*) FROM pragma_table_info('items') WHERE name = 'rank'"),
                1);
            ASSERT_EQ(diagnostics.events.size(), 1u);
            const auto& [event, properties] = diagnostics.events[0];
            EXPECT_EQ(event, QStringLiteral("Drift Store Rebuilt"));
            EXPECT_EQ(property(properties, QStringLiteral("database_name")), storeName);
            EXPECT_EQ(property(properties, QStringLiteral("table_name")), QStringLiteral("items"));
            EXPECT_EQ(property(properties, QStringLiteral("from_version")), std::nullopt);
            EXPECT_EQ(property(properties, QStringLiteral("to_version")), std::nullopt);
            EXPECT_TRUE(property(properties, QStringLiteral("cause"))
                            ->contains(QStringLiteral("NOT NULL")));
            EXPECT_EQ(diagnostics
                          .linesContaining(QStringLiteral(
                              "Could not add rank to items; rebuilding the table empty instead."))
                          .size(),
                      1u);
            // The index of the rebuilt table is back.
            EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'items_by_name'"),
                      1);
        } else {
            ASSERT_FALSE(opened);
            EXPECT_EQ(opened.error().kind, SqliteError::Kind::SchemaChange);
            EXPECT_TRUE(opened.error().toString().startsWith(
                QStringLiteral("DriftSchemaChangeFailure(cache_store, onCreate): SQLite error 1:")))
                << opened.error().toString().toStdString();
            EXPECT_EQ(raw.scalar("SELECT count(*) FROM items"), 2);
            EXPECT_EQ(raw.scalar("PRAGMA user_version"), 0);
            // The index dropped at the start of the step is back too: nothing of the step stays.
            EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'items_by_name'"),
                      1);
            EXPECT_TRUE(diagnostics.events.empty());
            EXPECT_EQ(diagnostics
                          .linesContaining(QStringLiteral(
                              "Could not add rank to items in cache_store, whose rows must not be "
                              "dropped. Leaving the store as it is."))
                          .size(),
                      1u);
        }
    }
}

TEST_F(SchemaPolicyTest, ColumnAddedMeanwhileIsFoundOnTheSecondLook)
{
    writeOldFile(path(), 0);
    // Declared twice: the second add fails with "duplicate column", as when another connection
    // added it between the read and the add.
    auto db = open(itemsSchema(1, {{QStringLiteral("note"), QStringLiteral("TEXT")},
                                   {QStringLiteral("note"), QStringLiteral("TEXT")}}),
                   refusingStrategy());
    ASSERT_TRUE(run(db->open()));
    EXPECT_TRUE(diagnostics.events.empty());
    for (const auto& record : diagnostics.logs) {
        EXPECT_NE(record.level, LogLevel::Error) << record.message.toStdString();
    }
    auto rows = run(db->select(QStringLiteral("SELECT count(*) AS n FROM items")));
    EXPECT_EQ(rows->at(0).integer(u"n"), 2);
}

TEST_F(SchemaPolicyTest, UpgradeRebuildsACacheFromScratch)
{
    writeOldFile(path(), 1);
    auto db = open(itemsSchema(2), cacheStrategy());
    ASSERT_TRUE(run(db->open()));
    run(db->close());
    RawConnection raw(path());
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM items"), 0);
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM labels"), 0);
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), 2);
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'named_items'"), 1);
    ASSERT_EQ(diagnostics.logs.size(), 1u);
    EXPECT_EQ(diagnostics.logs[0].level, LogLevel::Info);
    EXPECT_EQ(diagnostics.logs[0].message,
              QStringLiteral(
                  "cache_store moved from schema v1 to v2. Rebuilding it — every row refetches."));
}

TEST_F(SchemaPolicyTest, RefusalTexts)
{
    const QString newer = QStringLiteral(
        "No schema migration for s (v5 -> v4). This file was written by a newer build. Run that "
        "build again, or delete s.sqlite with its -wal and -shm files to start empty — its "
        "contents "
        "are not recoverable here.");
    struct Case
    {
        const char* label;
        SqlResult<void> result;
        std::optional<QString> exact;
        QString startsWith;
    };
    const QString s = QStringLiteral("s");
    const std::vector<Case> cases = {
        {"refuse downgrade", refuseSchemaChange(s, 5, 4), newer, {}},
        {"refuse upgrade", refuseSchemaChange(s, 1, 2), std::nullopt,
         QStringLiteral("No schema migration for s (v1 -> v2). The schema version was raised "
                        "without an upgrade step")},
        {"refuse if downgraded: downgrade", refuseIfDowngraded(s, 5, 4), newer, {}},
        {"refuse if downgraded: upgrade", refuseIfDowngraded(s, 1, 2), QString(), {}},
        {"unhandled upgrade to 3", refuseUnhandledUpgrade(s, 1, 3), QString(), {}},
        {"unhandled upgrade to 4", refuseUnhandledUpgrade(s, 3, 4), std::nullopt,
         QStringLiteral(
             "No schema migration for s (v3 -> v4). Its migration handles versions up to v3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.exact && c.exact->isEmpty()) {
            EXPECT_TRUE(c.result);
            continue;
        }
        ASSERT_FALSE(c.result);
        EXPECT_EQ(c.result.error().kind, SqliteError::Kind::State);
        if (c.exact) {
            EXPECT_EQ(c.result.error().message, *c.exact);
        } else {
            EXPECT_TRUE(c.result.error().message.startsWith(c.startsWith))
                << c.result.error().message.toStdString();
        }
    }
}

TEST_F(SchemaPolicyTest, RecoveryRetriesOnceThenRebuilds)
{
    struct Case
    {
        const char* label;
        int schemaFailures; // attempts that fail with result code 1 before one succeeds
        bool otherFailure;  // the first attempt fails with a full disk instead
        bool brokenSchema;  // the rebuild itself cannot succeed
        int attempts;
        bool opens;
        QStringList events;
        qint64 itemsAfter; // rows of the old file left afterwards
    };
    const std::vector<Case> cases = {
        {"succeeds at once", 0, false, false, 1, true, {}, 2},
        {"one schema failure", 1, false, false, 2, true, {}, 2},
        {"two schema failures",
         2,
         false,
         false,
         2,
         true,
         {QStringLiteral("Drift Store Rebuilt")},
         0},
        {"full disk", 0, true, false, 1, false, {}, 2},
        {"rebuild fails too",
         2,
         false,
         true,
         2,
         false,
         {QStringLiteral("Drift Store Rebuilt"), QStringLiteral("Drift Store Rebuild Failed")},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        diagnostics.logs.clear();
        diagnostics.events.clear();
        QFile::remove(path());
        writeOldFile(path(), 1);
        auto attempts = std::make_shared<int>(0);
        Schema schema = itemsSchema(2);
        if (c.brokenSchema) {
            schema.entities.push_back(
                IndexDecl{QStringLiteral("broken"),
                          QStringLiteral("CREATE INDEX broken ON items (no_such_column)")});
        }
        MigrationStrategy strategy;
        strategy.onUpgrade = [c, attempts](Migrator& m, int from, int to) {
            return recoverFromFailedSchemaChange(
                m,
                [&m, c, attempts]() -> SqlResult<void> {
                    ++*attempts;
                    // Writes made before the failure must not survive into the retry.
                    if (auto w = m.execute(QStringLiteral("INSERT INTO labels VALUES (?, NULL)"),
                                           {QStringLiteral("attempt")});
                        !w) {
                        return std::unexpected(w.error());
                    }
                    if (c.otherFailure) {
                        return std::unexpected(SqliteError::fromSqlite(
                            13, QStringLiteral("database or disk is full")));
                    }
                    if (*attempts <= c.schemaFailures) {
                        auto bad = m.select(QStringLiteral("SELECT no_such_column FROM items"));
                        return std::unexpected(bad.error());
                    }
                    return {};
                },
                storeName, from, to);
        };
        auto db = open(schema, strategy);
        auto opened = run(db->open());
        run(db->close());
        EXPECT_EQ(*attempts, c.attempts);
        EXPECT_EQ(bool(opened), c.opens);
        QStringList events;
        for (const auto& [event, properties] : diagnostics.events) {
            events.append(event);
            EXPECT_EQ(property(properties, QStringLiteral("from_version")), QStringLiteral("1"));
            EXPECT_EQ(property(properties, QStringLiteral("to_version")), QStringLiteral("2"));
        }
        EXPECT_EQ(events, c.events);
        RawConnection raw(path());
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM items"), c.itemsAfter);
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM labels WHERE id = 'attempt'"),
                  c.opens && c.itemsAfter > 0 ? 1 : 0);
        if (c.schemaFailures == 1) {
            ASSERT_EQ(diagnostics.logs.size(), 1u);
            EXPECT_EQ(diagnostics.logs[0].message,
                      QStringLiteral("Schema change for cache_store (v1 -> v2) hit a schema error; "
                                     "retrying once before treating the schema as unrecoverable."));
        }
        if (c.otherFailure) {
            EXPECT_EQ(opened.error().primaryCode(), 13);
            EXPECT_EQ(
                diagnostics
                    .linesContaining(QStringLiteral("failed with an error a rebuild cannot fix"))
                    .size(),
                1u);
        }
        if (c.brokenSchema) {
            EXPECT_EQ(opened.error().kind, SqliteError::Kind::SchemaChange);
            EXPECT_TRUE(opened.error().toString().startsWith(
                QStringLiteral("DriftSchemaChangeFailure(cache_store, v1 -> v2): SQLite error 1: "
                               "no such column: no_such_column")))
                << opened.error().toString().toStdString();
            EXPECT_EQ(raw.scalar("PRAGMA user_version"), 1);
        }
    }
}

TEST_F(SchemaPolicyTest, RebuildHappensWithoutAReporter)
{
    Diagnostics::setEventReporter({});
    writeOldFile(path(), 0);
    auto db = open(itemsSchema(1, {{QStringLiteral("rank"), QStringLiteral("INTEGER NOT NULL")}}),
                   cacheStrategy());
    ASSERT_TRUE(run(db->open()));
    auto rows = run(db->select(QStringLiteral("SELECT count(*) AS n FROM items")));
    EXPECT_EQ(rows->at(0).integer(u"n"), 0);
    EXPECT_TRUE(diagnostics.events.empty());
}

} // namespace
