#include "platform/sqlite/companion.h"
#include "platform/sqlite/row.h"
#include "platform/sqlite/sqlite_test_fixture.h"

#include <tuple>

using namespace ondrel;
using namespace ondrel::sqlite;
using namespace ondrel::sqlite::testing;

namespace {

TableDecl packetsTable()
{
    return TableDecl{
        QStringLiteral("pending_packets"),
        {{QStringLiteral("message_id"), QStringLiteral("TEXT NOT NULL")},
         {QStringLiteral("sequence"), QStringLiteral("INTEGER NOT NULL")},
         {QStringLiteral("payload_json"), QStringLiteral("TEXT NOT NULL")},
         {QStringLiteral("attempt_count"), QStringLiteral("INTEGER NOT NULL DEFAULT 0")},
         {QStringLiteral("sent_at"), QStringLiteral("INTEGER")}},
        {QStringLiteral("PRIMARY KEY (message_id, sequence)")},
        false};
}

TEST(CompanionTest, WritesAreCheckedBeforeAnySqlRuns)
{
    const TableDecl table = packetsTable();
    EXPECT_EQ(primaryKey(table),
              (QStringList{QStringLiteral("message_id"), QStringLiteral("sequence")}));
    struct Case
    {
        const char* label;
        Companion row;
        QString error;
    };
    const std::vector<Case> cases = {
        {"missing required",
         Companion()
             .set(QStringLiteral("message_id"), QStringLiteral("m"))
             .set(QStringLiteral("sequence"), 1),
         QStringLiteral("Insert into pending_packets is missing required payloadJson")},
        {"null in not-null",
         Companion()
             .set(QStringLiteral("message_id"), QStringLiteral("m"))
             .set(QStringLiteral("sequence"), 1)
             .set(QStringLiteral("payload_json"), SqlValue()),
         QStringLiteral("pending_packets: payloadJson cannot be null")},
        {"unknown column", Companion().set(QStringLiteral("bogus_field"), 1),
         QStringLiteral("pending_packets has no field bogusField")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto statement = insertStatement(table, c.row);
        ASSERT_FALSE(statement);
        EXPECT_EQ(statement.error().message, c.error);
    }
}

TEST(CompanionTest, UpsertAndPartialUpdateTouchOnlyThePresentColumns)
{
    testkit::TempFolder folder;
    VirtualClock clock;
    DatabaseOptions options{.clock = clock};
    options.name = QStringLiteral("packets");
    options.path = folder.file(QStringLiteral("packets.sqlite"));
    options.schema.entities.push_back(packetsTable());
    auto db = Database::create(options);
    const TableDecl table = packetsTable();

    auto write = [&](const SqlResult<BoundStatement>& statement) {
        ASSERT_TRUE(statement) << statement.error().message.toStdString();
        ASSERT_TRUE(run(db->execute(statement->sql, statement->values, writesTo(table.name))));
    };
    write(insertStatement(table, Companion()
                                     .set(QStringLiteral("message_id"), QStringLiteral("m1"))
                                     .set(QStringLiteral("sequence"), 1)
                                     .set(QStringLiteral("payload_json"), QStringLiteral("{}"))
                                     .set(QStringLiteral("sent_at"), 5)));
    // An upsert without sent_at keeps it; the present payload replaces the stored one.
    write(insertStatement(table,
                          Companion()
                              .set(QStringLiteral("message_id"), QStringLiteral("m1"))
                              .set(QStringLiteral("sequence"), 1)
                              .set(QStringLiteral("payload_json"), QStringLiteral("{\"v\":2}")),
                          InsertMode::Upsert));
    write(updateStatement(table, Companion().set(QStringLiteral("attempt_count"), 3),
                          Companion()
                              .set(QStringLiteral("message_id"), QStringLiteral("m1"))
                              .set(QStringLiteral("sequence"), 1)));
    auto row = run(db->selectOne(QStringLiteral("SELECT * FROM pending_packets")));
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->text(u"payload_json"), QStringLiteral("{\"v\":2}"));
    EXPECT_EQ((*row)->integer(u"sent_at"), 5);
    EXPECT_EQ((*row)->integer(u"attempt_count"), 3);
}

TEST(CompanionTest, PlaceholderListHasOneMarkPerValue)
{
    EXPECT_EQ(placeholderList(0), QString());
    EXPECT_EQ(placeholderList(1), QStringLiteral("?"));
    EXPECT_EQ(placeholderList(3), QStringLiteral("?, ?, ?"));
}

// Texts order as SQLite's BINARY collation orders their UTF-8 bytes, from either side: past
// U+FFFF (surrogates in UTF-16) after U+E000..U+FFFF, a prefix first.
TEST(CompanionTest, TextsOrderAsSqliteOrdersTheirUtf8)
{
    const QStringList texts = {QString(),
                               QStringLiteral("a"),
                               QStringLiteral("ab"),
                               QStringLiteral("b"),
                               QStringLiteral("row-00001"),
                               QStringLiteral("row-00010"),
                               QStringLiteral("\u00e9"),
                               QStringLiteral("\u00e9a"),
                               QStringLiteral("\uD7FF"),
                               QStringLiteral("\uE000"),
                               QStringLiteral("\uFFFD"),
                               QStringLiteral("\U0001F600"),
                               QStringLiteral("\U0001F600a"),
                               QStringLiteral("\U0001F601")};
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            const QByteArray ua = a.toUtf8();
            const QByteArray ub = b.toUtf8();
            const int bytes = ua == ub ? 0 : ua < ub ? -1 : 1; // memcmp order
            EXPECT_EQ(beforeInSqliteOrder(a, b), bytes < 0) << a.toStdString() << b.toStdString();
            EXPECT_EQ(compareInSqliteOrder(a, QUtf8StringView(ub)), bytes)
                << a.toStdString() << " " << b.toStdString();
        }
    }
}

} // namespace

// A row type maps every field in one pass and is refused naming the first required NULL column;
// a flag column's CHECK keeps the text stored schemas were created with.
TEST(CompanionTest, PositionalRowsReportTheFirstMissingRequiredColumn)
{
    const QStringList names{QStringLiteral("id"), QStringLiteral("count"), QStringLiteral("note"),
                            QStringLiteral("done")};
    auto shared = std::make_shared<const QStringList>(names);
    struct Case
    {
        const char* label;
        std::vector<SqlValue> values;
        QString error; // empty: mapped
    };
    const std::vector<Case> cases{
        {"complete", {QStringLiteral("a"), qint64(3), SqlValue(), qint64(1)}, {}},
        {"nullable column NULL", {QStringLiteral("a"), qint64(3), SqlValue(), qint64(0)}, {}},
        {"first of two required NULL",
         {QStringLiteral("a"), SqlValue(), SqlValue(), SqlValue()},
         QStringLiteral("column count of things is NULL")},
        {"too few columns",
         {QStringLiteral("a"), qint64(3)},
         QStringLiteral("a things row needs 4 columns")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Row row(shared, c.values);
        auto columns = PositionalRow::of(row, names, QStringLiteral("things"));
        SqlResult<std::tuple<QString, qint64, std::optional<QString>, bool>> mapped =
            columns ? columns->finish(std::tuple{columns->text(0), columns->integer(1),
                                                 columns->optText(2), columns->flag(3)})
                    : std::unexpected(columns.error());
        if (c.error.isEmpty()) {
            ASSERT_TRUE(mapped.has_value());
            EXPECT_EQ(std::get<0>(*mapped), QStringLiteral("a"));
            EXPECT_EQ(std::get<1>(*mapped), 3);
            EXPECT_FALSE(std::get<2>(*mapped).has_value());
            EXPECT_EQ(std::get<3>(*mapped), c.values[3].toInteger() == 1);
        } else {
            ASSERT_FALSE(mapped.has_value());
            EXPECT_TRUE(mapped.error().message.contains(c.error))
                << mapped.error().message.toStdString();
        }
    }
    EXPECT_EQ(ColumnDecl::flag("done", "INTEGER NOT NULL DEFAULT 0").definition,
              QStringLiteral("INTEGER NOT NULL DEFAULT 0 CHECK (\"done\" IN (0, 1))"));
    EXPECT_EQ(IndexDecl::on("things_id", "things (id)").createStatement,
              QStringLiteral("CREATE INDEX things_id ON things (id)"));
    const Companion whole =
        Companion::ofColumns(names, {QStringLiteral("a"), qint64(3), SqlValue(), qint64(1)});
    EXPECT_EQ(whole.values().size(), 4u);
    EXPECT_TRUE(whole.find(QStringLiteral("note"))->isNull());
}
